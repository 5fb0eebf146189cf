#pragma once
// The layout pass: before a frame is drawn it sizes nodes with a ContentSizeFitter, places the
// children of layout groups (row, column, grid, with padding, spacing and alignment) and moves
// the content of scroll views to their normalised position. It works on the active nodes
// under the given top node and clears the groups' and fitters' dirty flags.
//
// Sizes a child asks for come from its LayoutElement, else from its own layout group, else
// from its text (a Label), else from its current rectangle.

#include "engine/Math.h"

#include <functional>

namespace engine {
class Node;
class Label;
} // namespace engine

namespace render {

struct AxisSizes {
    float min = 0;
    float preferred = 0;
    float flexible = 0;
};

class LayoutPass {
public:
    // The natural size of a label's text when laid out `width` wide (width for the preferred
    // width is the text's unwrapped width).
    using TextSizer = std::function<engine::Vec2(const engine::Label&, float width)>;

    explicit LayoutPass(TextSizer sizer) : sizer_(std::move(sizer)) {}

    void Run(engine::Node* top);

    // Sizes of a node along one axis (0 horizontal, 1 vertical) as its parent group sees them.
    AxisSizes Measure(const engine::Node& node, int axis) const;

private:
    void Visit(engine::Node& node);
    void Fit(engine::Node& node);
    void PlaceChildren(engine::Node& node);
    void Scroll(engine::Node& node);

    TextSizer sizer_;
};

} // namespace render
