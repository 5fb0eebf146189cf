#pragma once
// The rectangle of a node, in layout units relative to its parent's rectangle.
//
// The node's size is the parent's size times (anchorMax - anchorMin) plus sizeDelta. The
// anchored position is where the node's pivot sits relative to the anchor reference point;
// the local position is the same point relative to the parent's pivot, so the two are two
// views of one stored value. A node without a parent has sizeDelta as its size.

#include "engine/Math.h"

namespace engine {

class Node;

class RectTransform {
public:
    enum class Axis { Horizontal, Vertical };

    explicit RectTransform(Node& node) : node_(node) {}
    RectTransform(const RectTransform&) = delete;
    RectTransform& operator=(const RectTransform&) = delete;

    Vec2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vec2 value) { anchorMin_ = value; }
    Vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vec2 value) { anchorMax_ = value; }
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    Vec2 Pivot() const { return pivot_; }
    void SetPivot(Vec2 value) { pivot_ = value; }
    Vec2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vec2 value) { anchoredPosition_ = value; }
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 value) { sizeDelta_ = value; }

    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 value);
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 value) { localScale_ = value; }
    // Rotation in degrees about each axis; only z turns a flat widget on screen.
    Vec3 LocalEulerAngles() const { return localEulerAngles_; }
    void SetLocalEulerAngles(Vec3 value) { localEulerAngles_ = value; }
    void Rotate(Vec3 degrees) { localEulerAngles_ = localEulerAngles_ + degrees; }

    // Computed from the parent's size and the anchors.
    Vec2 Size() const;
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    // The rectangle in the node's own space: the pivot is at (0, 0).
    Rect LocalRect() const;
    // Changes sizeDelta so that the computed size along the axis becomes `size`.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetSize(Vec2 size);

private:
    Vec2 ParentSize() const;
    Vec2 ParentPivot() const;
    // Where the anchor reference point lies relative to the parent's pivot.
    Vec2 AnchorReference() const;

    Node& node_;
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100, 100};
    float localZ_ = 0;
    Vec3 localScale_{1, 1, 1};
    Vec3 localEulerAngles_{};
};

} // namespace engine
