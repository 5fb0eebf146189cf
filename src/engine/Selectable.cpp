/*
 * Combines the widget's own flag, active state and enclosing groups, stopping at the first
 * refusal.
 */
#include "engine/Selectable.h"

#include "engine/CanvasGroup.h"
#include "engine/Node.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable_ && IsActiveAndEnabled() && CanvasGroup::GroupAllowsInteraction(GetNode());
}

} // namespace engine
