#pragma once
// The base of the widgets a player operates (button, toggle, input field, dropdown). Such a
// widget reacts only while it is active and enabled, its own interactable flag is set and no
// enclosing CanvasGroup forbids interaction.

#include "engine/Behaviour.h"

namespace engine {

class Selectable : public Behaviour {
public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }

    // Whether the widget takes input now (see above).
    bool IsInteractable() const;

protected:
    Selectable() = default;

private:
    bool interactable_ = true;
};

} // namespace engine
