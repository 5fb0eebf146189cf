/*
 * Clamps a requested scroll position before storing it, and supplies the fallback viewport.
 */
#include "engine/ScrollRect.h"

#include "engine/Node.h"

namespace engine {

Node* ScrollRect::Viewport() const {
    Node* viewport = viewport_.Get();
    return viewport != nullptr ? viewport : GetNode();
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    const Vec2 clamped{Clamp01(position.x), Clamp01(position.y)};
    // Compared after clamping: at y = 1, a request for 1.5 changes nothing and raises no event.
    if (clamped == position_) {
        return;
    }
    position_ = clamped;
    onValueChanged.Invoke(position_);
}

} // namespace engine
