#pragma once
// Settings for a whole subtree: opacity, whether its widgets take input and whether it
// catches the pointer. Groups multiply down the tree until one ignores its parents.

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {

class CanvasGroup : public Behaviour {
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = Clamp01(alpha); }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool ignore) { ignoreParentGroups_ = ignore; }

    // The combined effect of the enabled groups on `node` and above it.
    static float GroupAlpha(const Node* node);
    static bool GroupAllowsInteraction(const Node* node);
    static bool GroupBlocksRaycasts(const Node* node);

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

} // namespace engine
