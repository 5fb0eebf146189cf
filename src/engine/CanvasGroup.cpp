/*
 * Folds the settings of nested groups into one answer for a node. Each public query walks from the
 * node up through its parents, combining what the enabled groups say, and keeps its starting value
 * when it meets none.
 */
#include "engine/CanvasGroup.h"

#include "engine/Node.h"

namespace engine {
namespace {

// Visits the enabled groups from `node` upwards, stopping after one that ignores its parents.
template <class Visit> void ForEachGroup(const Node* node, Visit visit) {
    for (; node != nullptr; node = node->Parent()) {
        for (CanvasGroup* group : node->GetComponents<CanvasGroup>()) {
            // Only the group's own flag counts here, not whether its node is active.
            if (!group->Enabled()) {
                continue;
            }
            // Visiting before the test below lets a group that ignores its parents still count
            // itself.
            visit(*group);
            if (group->IgnoreParentGroups()) {
                return;
            }
        }
    }
}

} // namespace

float CanvasGroup::GroupAlpha(const Node* node) {
    // Groups of 0.5 and 0.4 on the path give 0.2.
    float alpha = 1;
    ForEachGroup(node, [&](const CanvasGroup& group) { alpha *= group.Alpha(); });
    return alpha;
}

bool CanvasGroup::GroupAllowsInteraction(const Node* node) {
    bool allowed = true;
    ForEachGroup(node,
                 [&](const CanvasGroup& group) { allowed = allowed && group.Interactable(); });
    return allowed;
}

bool CanvasGroup::GroupBlocksRaycasts(const Node* node) {
    bool blocks = true;
    ForEachGroup(node,
                 [&](const CanvasGroup& group) { blocks = blocks && group.BlocksRaycasts(); });
    return blocks;
}

} // namespace engine
