#pragma once
// A scroll view: its content node moves inside the viewport. The position is normalised:
// (0, 1) is the top left, (0, 0) the bottom; each part stays within 0..1.

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Weak.h"

namespace engine {

class ScrollRect : public Behaviour {
public:
    Node* Content() const { return content_.Get(); }
    void SetContent(Node* content) { content_ = content; }
    // The clipping area; the scroll view's own node when none is set.
    Node* Viewport() const;
    void SetViewport(Node* viewport) { viewport_ = viewport; }

    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool horizontal) { horizontal_ = horizontal; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool vertical) { vertical_ = vertical; }

    Vec2 NormalizedPosition() const { return position_; }
    // Raises onValueChanged when the position changes.
    void SetNormalizedPosition(Vec2 position);
    float HorizontalNormalizedPosition() const { return position_.x; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, position_.y}); }
    float VerticalNormalizedPosition() const { return position_.y; }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({position_.x, y}); }

    // Layout units moved per wheel step.
    float ScrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float sensitivity) { scrollSensitivity_ = sensitivity; }

    Event<Vec2> onValueChanged;

private:
    Weak<Node> content_;
    Weak<Node> viewport_;
    bool horizontal_ = false;
    bool vertical_ = true;
    Vec2 position_{0, 1};
    float scrollSensitivity_ = 30;
};

} // namespace engine
