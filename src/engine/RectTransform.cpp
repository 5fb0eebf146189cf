/*
 * Computes a node's size and position from its parent's current rectangle each time they are asked
 * for. Only anchors, pivot, sizeDelta, anchored position and z are stored, so the setters here
 * convert a wanted result back into those values. A result therefore follows later changes to the
 * parent, and Size climbs the parent chain on each call.
 */
#include "engine/RectTransform.h"

#include "engine/Node.h"

namespace engine {

Vec2 RectTransform::ParentSize() const {
    const Node* parent = node_.Parent();
    return parent != nullptr ? parent->Rect().Size() : Vec2{};
}

Vec2 RectTransform::ParentPivot() const {
    const Node* parent = node_.Parent();
    return parent != nullptr ? parent->Rect().Pivot() : Vec2{};
}

// The node's own pivot picks a point between the anchors, which is then measured from the parent's
// pivot. With a parent 800 wide, its pivot at 0.5 and both anchors at 0.25, x is 800 * (0.25 -
// 0.5) = -200.
Vec2 RectTransform::AnchorReference() const {
    const Vec2 parentSize = ParentSize();
    const Vec2 parentPivot = ParentPivot();
    const float fx = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
    const float fy = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
    return {parentSize.x * (fx - parentPivot.x), parentSize.y * (fy - parentPivot.y)};
}

Vec2 RectTransform::Size() const {
    const Vec2 parentSize = ParentSize();
    return {parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
            parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

Rect RectTransform::LocalRect() const {
    const Vec2 size = Size();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec3 RectTransform::LocalPosition() const {
    const Vec2 reference = AnchorReference();
    return {reference.x + anchoredPosition_.x, reference.y + anchoredPosition_.y, localZ_};
}

void RectTransform::SetLocalPosition(Vec3 value) {
    const Vec2 reference = AnchorReference();
    anchoredPosition_ = {value.x - reference.x, value.y - reference.y};
    localZ_ = value.z;
}

// Inverse of Size for one axis. In a parent 800 wide, a size of 300 stores 300 when the anchors
// coincide, but 300 - 800 = -500 when they span 0 to 1.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Vec2 parentSize = ParentSize();
    if (axis == Axis::Horizontal) {
        sizeDelta_.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
    } else {
        sizeDelta_.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
    }
}

void RectTransform::SetSize(Vec2 size) {
    SetSizeWithCurrentAnchors(Axis::Horizontal, size.x);
    SetSizeWithCurrentAnchors(Axis::Vertical, size.y);
}

} // namespace engine
