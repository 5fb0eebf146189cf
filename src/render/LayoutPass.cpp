/*
 * Sizes and places the nodes below a given one from their layout components. The walk goes
 * downwards: a node is fitted to its contents, places its children inside the resulting size, and
 * then its active children are visited in the same way; its scroll position is applied last, when
 * the content has its final size. Measure looks ahead of that walk by asking the children
 * recursively for their sizes, so a parent can be sized before they are visited. Sizes already
 * written to the nodes feed later measurements, which is why widths are settled before heights.
 */
#include "render/LayoutPass.h"

#include "engine/ContentSizeFitter.h"
#include "engine/GridLayoutGroup.h"
#include "engine/Label.h"
#include "engine/LayoutElement.h"
#include "engine/LayoutGroup.h"
#include "engine/Node.h"
#include "engine/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace render {
namespace {

using engine::Alignment;
using engine::Node;

// Called for every node of every frame: a walk over the components, no list made.
template <class T> T* Enabled(const Node& node) {
    // The first enabled component of the type wins; a disabled one does not hide an enabled one
    // after it.
    for (int i = 0; i < node.ComponentCount(); ++i) {
        T* component = engine::ComponentCast<T>(node.GetComponentAt(i));
        if (component != nullptr && component->Enabled()) {
            return component;
        }
    }
    return nullptr;
}

// 0 for left/top, 0.5 for centre, 1 for right/bottom.
float HorizontalFraction(Alignment alignment) {
    switch (alignment) {
    case Alignment::UpperCenter:
    case Alignment::MiddleCenter:
    case Alignment::LowerCenter:
        return 0.5f;
    case Alignment::UpperRight:
    case Alignment::MiddleRight:
    case Alignment::LowerRight:
        return 1;
    default:
        return 0;
    }
}
float VerticalFraction(Alignment alignment) {
    switch (alignment) {
    case Alignment::MiddleLeft:
    case Alignment::MiddleCenter:
    case Alignment::MiddleRight:
        return 0.5f;
    case Alignment::LowerLeft:
    case Alignment::LowerCenter:
    case Alignment::LowerRight:
        return 1;
    default:
        return 0;
    }
}

// Lists the children that take up room in a group. Inactive ones and those whose layout element
// opts out leave no gap, and the group does not touch their rectangles.
std::vector<Node*> LayoutChildren(const Node& node) {
    std::vector<Node*> children;
    for (int i = 0; i < node.ChildCount(); ++i) {
        Node* child = node.GetChild(i);
        if (!child->ActiveSelf()) {
            continue;
        }
        const auto* element = Enabled<engine::LayoutElement>(*child);
        if (element != nullptr && element->IgnoreLayout()) {
            continue;
        }
        children.push_back(child);
    }
    return children;
}

float Axis(engine::Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Places `child` with its top-left corner at (left, top) from the parent's top-left corner
// and the given size; the child is anchored to the parent's top-left.
void SetChildRect(Node& child, float left, float top, float width, float height) {
    auto& rect = child.Rect();
    // With both anchors on one point the size delta is the size itself, independent of the
    // parent's size.
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetSizeDelta({width, height});
    const engine::Vec2 pivot = rect.Pivot();
    // The position is that of the pivot, with y pointing up. A child of 100 by 40 with its pivot
    // in the middle, placed at left 10 and top 20, gets (60, -40).
    rect.SetAnchoredPosition({left + pivot.x * width, -(top + (1 - pivot.y) * height)});
}

struct GridShape {
    int columns = 1;
    int rows = 1;
};

GridShape ShapeOf(const engine::GridLayoutGroup& grid, int count, engine::Vec2 inner) {
    const engine::Vec2 cell = grid.CellSize();
    const engine::Vec2 spacing = grid.Spacing();
    GridShape shape;
    // An empty grid is shaped as if it had one cell, so the flexible branches never arrive at zero
    // columns or rows to divide by.
    const int n = std::max(count, 1);
    switch (grid.GetConstraint()) {
    case engine::GridLayoutGroup::Constraint::FixedColumnCount:
        shape.columns = grid.ConstraintCount();
        // Division rounded up: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows.
        shape.rows = (n + shape.columns - 1) / shape.columns;
        break;
    case engine::GridLayoutGroup::Constraint::FixedRowCount:
        shape.rows = grid.ConstraintCount();
        shape.columns = (n + shape.rows - 1) / shape.rows;
        break;
    case engine::GridLayoutGroup::Constraint::Flexible:
        if (grid.StartAxis() == engine::GridLayoutGroup::Axis::Horizontal) {
            // The last cell has no gap after it, so one spacing is added to the width before
            // dividing: 320 wide with cells of 100 and gaps of 10 gives 330 / 110 = 3 columns. The
            // small 0.001 keeps rounding from losing an exact fit, and the lower bound on the
            // divisor prevents a division by zero. At least one column remains even when nothing
            // fits.
            shape.columns =
                std::max(1, static_cast<int>(std::floor((inner.x + spacing.x + 0.001f) /
                                                        std::max(cell.x + spacing.x, 0.001f))));
            // Room for more columns than there are cells does not count, so the shape describes
            // cells that are really filled.
            shape.columns = std::min(shape.columns, n);
            shape.rows = (n + shape.columns - 1) / shape.columns;
        } else {
            shape.rows =
                std::max(1, static_cast<int>(std::floor((inner.y + spacing.y + 0.001f) /
                                                        std::max(cell.y + spacing.y, 0.001f))));
            shape.rows = std::min(shape.rows, n);
            shape.columns = (n + shape.rows - 1) / shape.rows;
        }
        break;
    }
    return shape;
}

// The room left inside the padding. It is not clamped, so padding larger than the node gives a
// negative size.
engine::Vec2 InnerSize(const Node& node, const engine::LayoutGroup& group) {
    const engine::Padding padding = group.Padding();
    const engine::Vec2 size = node.Rect().Size();
    return {size.x - static_cast<float>(padding.left + padding.right),
            size.y - static_cast<float>(padding.top + padding.bottom)};
}

} // namespace

void LayoutPass::Run(Node* top) {
    // Here the whole chain of ancestors has to be active; further down Visit needs to check only
    // each child's own flag.
    if (top != nullptr && top->ActiveInHierarchy()) {
        Visit(*top);
    }
}

void LayoutPass::Visit(Node& node) {
    // The order matters: children are placed within the size that Fit gives, and Scroll needs the
    // content's size, which the visits to the children may still change.
    Fit(node);
    PlaceChildren(node);
    for (int i = 0; i < node.ChildCount(); ++i) {
        Node* child = node.GetChild(i);
        if (child->ActiveSelf()) {
            Visit(*child);
        }
    }
    Scroll(node);
}

// Works out a node's sizes along one axis, 0 for width and 1 for height, without changing any
// node. A group derives them from its children, a label from its text, and other nodes from their
// present size; a layout element then overrides single values.
AxisSizes LayoutPass::Measure(const Node& node, int axis) const {
    AxisSizes sizes;
    bool known = false;
    if (const auto* group = Enabled<engine::LayoutGroup>(node)) {
        known = true;
        const engine::Padding padding = group->Padding();
        const float pad = axis == 0 ? static_cast<float>(padding.left + padding.right)
                                    : static_cast<float>(padding.top + padding.bottom);
        const std::vector<Node*> children = LayoutChildren(node);
        if (const auto* grid = engine::ComponentCast<engine::GridLayoutGroup>(group)) {
            const int count = static_cast<int>(children.size());
            GridShape shape;
            // A flexible grid takes its columns from its width, which is the very thing being
            // asked for. A roughly square shape breaks the circle: 7 cells give ceil(2.65) = 3
            // columns.
            if (axis == 0 &&
                grid->GetConstraint() == engine::GridLayoutGroup::Constraint::Flexible) {
                shape.columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(count))));
            } else {
                // The rows of a flexible grid follow from the node's present width, so that width
                // has to be set before the height is measured.
                shape = ShapeOf(*grid, count, InnerSize(node, *grid));
            }
            const int cells = axis == 0 ? shape.columns : shape.rows;
            // Three columns of 100 with gaps of 10 need 3 * 100 + 2 * 10 = 320. An empty grid
            // needs its padding only.
            const float content = count == 0 ? 0
                                             : cells * Axis(grid->CellSize(), axis) +
                                                   (cells - 1) * Axis(grid->Spacing(), axis);
            // Cells have a fixed size, so a grid cannot shrink below what it prefers.
            sizes.min = sizes.preferred = pad + content;
        } else if (const auto* line =
                       engine::ComponentCast<engine::HorizontalOrVerticalLayoutGroup>(group)) {
            // True when the measured axis is the one the children are lined up on. There their
            // sizes add up; across it the largest child decides.
            const bool along =
                (axis == 0) ==
                (engine::ComponentCast<engine::HorizontalLayoutGroup>(group) != nullptr);
            float minimum = 0;
            float preferred = 0;
            float flexible = 0;
            for (const Node* child : children) {
                const AxisSizes c = Measure(*child, axis);
                if (along) {
                    minimum += c.min;
                    preferred += c.preferred;
                    flexible += c.flexible;
                } else {
                    minimum = std::max(minimum, c.min);
                    preferred = std::max(preferred, c.preferred);
                    flexible = std::max(flexible, c.flexible);
                }
            }
            // The empty check also keeps the unsigned size() - 1 from wrapping round to a huge
            // number of gaps.
            if (along && !children.empty()) {
                const float gaps = line->Spacing() * static_cast<float>(children.size() - 1);
                minimum += gaps;
                preferred += gaps;
            }
            sizes = {pad + minimum, pad + preferred, flexible};
        }
    } else if (const auto* label = Enabled<engine::Label>(node); label && sizer_) {
        known = true;
        // The height of a text depends on the width it is given, so the height is asked for at the
        // node's present width; for the width itself 0 is passed.
        const float width = axis == 0 ? 0 : node.Rect().Width();
        const engine::Vec2 text = sizer_(*label, width);
        sizes.preferred = Axis(text, axis);
    }
    // Reached by plain nodes, and by labels when no sizer is set: what they have now is what they
    // prefer.
    if (!known) {
        sizes.preferred = Axis(node.Rect().Size(), axis);
    }
    // A negative value means that the element leaves that size alone. It comes last, so it wins
    // over what the contents asked for.
    if (const auto* element = Enabled<engine::LayoutElement>(node)) {
        const float minimum = axis == 0 ? element->MinWidth() : element->MinHeight();
        const float preferred = axis == 0 ? element->PreferredWidth() : element->PreferredHeight();
        const float flexible = axis == 0 ? element->FlexibleWidth() : element->FlexibleHeight();
        if (minimum >= 0) {
            sizes.min = minimum;
        }
        if (preferred >= 0) {
            sizes.preferred = preferred;
        }
        if (flexible >= 0) {
            sizes.flexible = flexible;
        }
    }
    // Keeps preferred from falling below the minimum, for instance when an element sets a minimum
    // of 80 on a text that prefers 50.
    sizes.preferred = std::max(sizes.preferred, sizes.min);
    return sizes;
}

void LayoutPass::Fit(Node& node) {
    auto* fitter = Enabled<engine::ContentSizeFitter>(node);
    if (fitter == nullptr) {
        return;
    }
    using Mode = engine::ContentSizeFitter::FitMode;
    auto apply = [&](Mode mode, int axis) {
        if (mode == Mode::Unconstrained) {
            return;
        }
        const AxisSizes sizes = Measure(node, axis);
        const float size = mode == Mode::MinSize ? sizes.min : sizes.preferred;
        node.Rect().SetSizeWithCurrentAnchors(axis == 0 ? engine::RectTransform::Axis::Horizontal
                                                        : engine::RectTransform::Axis::Vertical,
                                              size);
    };
    // Width first: the second call measures again, and a label or flexible grid then finds its
    // height at the new width.
    apply(fitter->HorizontalFit(), 0);
    apply(fitter->VerticalFit(), 1);
    fitter->ClearNeedsMeasure();
}

void LayoutPass::PlaceChildren(Node& node) {
    auto* group = Enabled<engine::LayoutGroup>(node);
    if (group == nullptr) {
        return;
    }
    const std::vector<Node*> children = LayoutChildren(node);
    const engine::Padding padding = group->Padding();
    const engine::Vec2 inner = InnerSize(node, *group);
    const Alignment alignment = group->ChildAlignment();

    if (auto* grid = engine::ComponentCast<engine::GridLayoutGroup>(group)) {
        const int count = static_cast<int>(children.size());
        const GridShape shape = ShapeOf(*grid, count, inner);
        const engine::Vec2 cell = grid->CellSize();
        const engine::Vec2 spacing = grid->Spacing();
        // A fixed count may exceed the number of children. Two cells in a grid of five columns
        // fill two, and it is this smaller block that gets aligned.
        const int usedColumns = std::min(shape.columns, std::max(count, 1));
        const int usedRows = std::min(shape.rows, std::max(count, 1));
        const float blockWidth = usedColumns * cell.x + (usedColumns - 1) * spacing.x;
        const float blockHeight = usedRows * cell.y + (usedRows - 1) * spacing.y;
        // The space left over is shared out by the alignment: a block of 320 in an inner width of
        // 500 starts 90 past the padding when centred.
        const float startX = static_cast<float>(padding.left) +
                             (inner.x - blockWidth) * HorizontalFraction(alignment);
        const float startY =
            static_cast<float>(padding.top) + (inner.y - blockHeight) * VerticalFraction(alignment);
        using Corner = engine::GridLayoutGroup::Corner;
        const bool fromRight =
            grid->StartCorner() == Corner::UpperRight || grid->StartCorner() == Corner::LowerRight;
        const bool fromBottom =
            grid->StartCorner() == Corner::LowerLeft || grid->StartCorner() == Corner::LowerRight;
        for (int i = 0; i < count; ++i) {
            int column = 0;
            int row = 0;
            // Filling along rows with 3 columns puts child 4 in column 1 of row 1. Filling along
            // columns swaps the two roles.
            if (grid->StartAxis() == engine::GridLayoutGroup::Axis::Horizontal) {
                column = i % shape.columns;
                row = i / shape.columns;
            } else {
                row = i % shape.rows;
                column = i / shape.rows;
            }
            if (fromRight) {
                // Mirrors within the columns in use, so a grid that starts on the right still
                // stays inside the aligned block.
                column = usedColumns - 1 - column;
            }
            if (fromBottom) {
                row = usedRows - 1 - row;
            }
            SetChildRect(*children[static_cast<std::size_t>(i)],
                         startX + column * (cell.x + spacing.x),
                         startY + row * (cell.y + spacing.y), cell.x, cell.y);
        }
        group->ClearNeedsLayout();
        return;
    }

    auto* line = engine::ComponentCast<engine::HorizontalOrVerticalLayoutGroup>(group);
    if (line == nullptr) {
        // A group of no known kind leaves its children where they are, but its request for layout
        // is still cleared.
        group->ClearNeedsLayout();
        return;
    }
    const bool horizontal = engine::ComponentCast<engine::HorizontalLayoutGroup>(group) != nullptr;
    // From here on sizes are named along the line and across it, so one piece of code serves both
    // rows and columns.
    const int along = horizontal ? 0 : 1;
    const int across = 1 - along;
    const bool controlAlong = horizontal ? line->ChildControlWidth() : line->ChildControlHeight();
    const bool controlAcross = horizontal ? line->ChildControlHeight() : line->ChildControlWidth();
    const bool expandAlong =
        horizontal ? line->ChildForceExpandWidth() : line->ChildForceExpandHeight();
    const bool expandAcross =
        horizontal ? line->ChildForceExpandHeight() : line->ChildForceExpandWidth();
    const bool scaleAlong = horizontal ? line->ChildScaleWidth() : line->ChildScaleHeight();
    const bool scaleAcross = horizontal ? line->ChildScaleHeight() : line->ChildScaleWidth();

    std::vector<Node*> ordered = children;
    // Only the order of placement is reversed; the children keep their order in the node.
    if (line->ReverseArrangement()) {
        std::reverse(ordered.begin(), ordered.end());
    }
    const float innerAlong = Axis(inner, along);
    const float innerAcross = Axis(inner, across);

    struct Slot {
        float size = 0;
        float flexible = 0;
        float scale = 1;
    };
    std::vector<Slot> slots;
    float total = 0;
    float totalFlexible = 0;
    for (Node* child : ordered) {
        const engine::Vec3 localScale = child->Rect().LocalScale();
        Slot slot;
        // Scale counts only when the group asks for it; at 1 the size is used as it stands.
        slot.scale = scaleAlong ? (horizontal ? localScale.x : localScale.y) : 1.0f;
        const AxisSizes sizes = Measure(*child, along);
        // A group that does not control the size measures with the child's present one, whatever
        // the child would prefer.
        slot.size = controlAlong ? sizes.preferred : Axis(child->Rect().Size(), along);
        // Forced expansion gives every child a weight of at least 1, so children with no flexible
        // size of their own share the free space too.
        slot.flexible = expandAlong ? std::max(sizes.flexible, 1.0f) : sizes.flexible;
        // Sums what each child covers in the parent, after scaling, since that is what has to fit
        // in the inner size.
        total += slot.size * slot.scale;
        totalFlexible += slot.flexible;
        slots.push_back(slot);
    }
    if (!ordered.empty()) {
        total += line->Spacing() * static_cast<float>(ordered.size() - 1);
    }
    // Negative when the children need more than there is. Nothing is shrunk then: they start at
    // the padding and run past the far edge.
    float free = innerAlong - total;
    float offset = 0;
    // Free space goes to the flexible children; a group that does not set its children's
    // size leaves them as they are and only aligns them.
    if (free > 0 && totalFlexible > 0 && controlAlong) {
        for (Slot& slot : slots) {
            // Each child gets its share by weight: 100 free with weights 1 and 3 gives 25 and 75.
            // Dividing by the scale turns the share into the child's own units, so a child at half
            // scale grows by 50 to cover 25 more.
            slot.size += free * slot.flexible / totalFlexible / slot.scale;
        }
        // All of it has been given away, so the alignment below has nothing left to shift.
        free = 0;
    }
    if (free > 0) {
        offset = free * (horizontal ? HorizontalFraction(alignment) : VerticalFraction(alignment));
    }
    float position = static_cast<float>(horizontal ? padding.left : padding.top) + offset;
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        Node* child = ordered[i];
        const Slot& slot = slots[i];
        const engine::Vec3 localScale = child->Rect().LocalScale();
        const float crossScale = scaleAcross ? (horizontal ? localScale.y : localScale.x) : 1.0f;
        const AxisSizes crossSizes = Measure(*child, across);
        float crossSize = Axis(child->Rect().Size(), across);
        if (controlAcross) {
            // A child fills the line's width across when the group forces it or when the child is
            // flexible in that direction.
            const bool fill = expandAcross || crossSizes.flexible > 0;
            // The inner size is divided by the scale so that the scaled child spans it exactly. A
            // child that does not fill keeps its preferred size within limits: with 200 available
            // and a minimum of 50, a preferred 300 becomes 200. The minimum wins over the
            // available room, which also keeps the upper limit from falling below the lower one,
            // as std::clamp requires.
            crossSize = fill ? std::max(innerAcross / crossScale, crossSizes.min)
                             : std::clamp(crossSizes.preferred, crossSizes.min,
                                          std::max(innerAcross / crossScale, crossSizes.min));
        }
        // May be negative for a child larger than the group; centred, it then sticks out equally
        // on both sides.
        const float crossFree = innerAcross - crossSize * crossScale;
        const float crossOffset =
            crossFree * (horizontal ? VerticalFraction(alignment) : HorizontalFraction(alignment));
        const float crossStart =
            static_cast<float>(horizontal ? padding.top : padding.left) + crossOffset;
        const float width = horizontal ? slot.size : crossSize;
        const float height = horizontal ? crossSize : slot.size;
        if (horizontal) {
            SetChildRect(*child, position, crossStart, width, height);
        } else {
            SetChildRect(*child, crossStart, position, width, height);
        }
        // Moves on by the space covered in the parent, not by the child's unscaled size.
        position += slot.size * slot.scale + line->Spacing();
    }
    group->ClearNeedsLayout();
}

void LayoutPass::Scroll(Node& node) {
    auto* scroll = Enabled<engine::ScrollRect>(node);
    if (scroll == nullptr) {
        return;
    }
    Node* content = scroll->Content();
    Node* viewport = scroll->Viewport();
    // The sums below compare the content's local position with the viewport's own edges, which
    // holds only when the content is its direct child.
    if (content == nullptr || viewport == nullptr || content->Parent() != viewport) {
        return;
    }
    const engine::Vec2 position = scroll->NormalizedPosition();
    const engine::Vec2 contentSize = content->Rect().Size();
    const engine::Vec2 viewportSize = viewport->Rect().Size();
    const engine::Vec2 viewportPivot = viewport->Rect().Pivot();
    const engine::Vec2 contentPivot = content->Rect().Pivot();
    const engine::Vec3 local = content->Rect().LocalPosition();
    engine::Vec3 moved = local;
    if (scroll->Vertical()) {
        // Content smaller than the viewport has no range, so it stays at the top whatever the
        // position says.
        const float range = std::max(0.0f, contentSize.y - viewportSize.y);
        const float viewportTop = (1 - viewportPivot.y) * viewportSize.y;
        // Position 1 puts the two top edges together and 0 the two bottom edges. With content 1000
        // high in a viewport of 400, position 0.25 lifts the content's top 0.75 * 600 = 450 above
        // the viewport's.
        const float wantedTop = viewportTop + (1 - position.y) * range;
        const float top = local.y + (1 - contentPivot.y) * contentSize.y;
        // Shifting by the difference between the edges keeps the result right for any pivot of the
        // content.
        moved.y += wantedTop - top;
    }
    if (scroll->Horizontal()) {
        const float range = std::max(0.0f, contentSize.x - viewportSize.x);
        const float viewportLeft = -viewportPivot.x * viewportSize.x;
        // Here 0 is the left end, and growing values push the content to the left, up to the full
        // range at 1.
        const float wantedLeft = viewportLeft - position.x * range;
        const float left = local.x - contentPivot.x * contentSize.x;
        moved.x += wantedLeft - left;
    }
    // A view at rest is not written to, so running the pass again changes nothing.
    if (!(moved == local)) {
        content->Rect().SetLocalPosition(moved);
    }
}

} // namespace render
