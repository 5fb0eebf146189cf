/*
 * Checks the layout pass against boxes worked out by hand. Each test builds a small tree under a
 * 1000x500 root, runs the pass on that root and compares the resulting rectangles. Later steps
 * change a setting and run the pass again on the same tree, so they depend on what the earlier
 * steps left. Text size comes from a stub, so no font is needed.
 */
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Widgets.h"
#include "render/LayoutPass.h"

#include <gtest/gtest.h>

namespace {

using engine::Node;
using engine::Vec2;

// The child's rectangle in the parent's top-left space (x right, y down).
struct Box {
    float left, top, width, height;
};

// The local position counts from the parent's pivot with y up, the local rectangle from the
// child's own pivot. Adding pivot.x times the parent's width moves the origin to the left edge;
// subtracting the child's top edge from the parent's flips the vertical axis. In a 500 high parent
// with pivot 0.5, a top edge at y = 250 gives 0. The node must have a parent.
Box BoxOf(const Node& child) {
    const engine::Vec3 p = child.Rect().LocalPosition();
    const engine::Rect r = child.Rect().LocalRect();
    const Vec2 parent = child.Parent()->Rect().Size();
    const Vec2 pivot = child.Parent()->Rect().Pivot();
    const float left = p.x + r.x + pivot.x * parent.x;
    const float top = (1 - pivot.y) * parent.y - (p.y + r.y + r.height);
    return {left, top, r.width, r.height};
}

void ExpectBox(const Node& node, Box expected) {
    const Box b = BoxOf(node);
    EXPECT_NEAR(b.left, expected.left, 0.01f) << node.Name();
    EXPECT_NEAR(b.top, expected.top, 0.01f) << node.Name();
    EXPECT_NEAR(b.width, expected.width, 0.01f) << node.Name();
    EXPECT_NEAR(b.height, expected.height, 0.01f) << node.Name();
}

// The measurer ignores its float argument, so a label stays one line whatever its box: "abc" is
// 30x20. engine is declared before root because root's initializer uses it.
class LayoutTest : public ::testing::Test {
protected:
    engine::Engine engine;
    render::LayoutPass pass{[](const engine::Label& label, float) {
        // Ten units a character, one line of 20.
        return Vec2{10.0f * static_cast<float>(label.Text().size()), 20};
    }};
    Node* root = engine.Root()->AddChild("Top");

    void SetUp() override { root->Rect().SetSizeDelta({1000, 500}); }

    // The preferred size goes into a LayoutElement and not into the rectangle, which is the
    // group's to set.
    Node* Sized(Node* parent, const char* name, Vec2 preferred) {
        Node* node = parent->AddChild(name);
        auto* element = node->AddComponent<engine::LayoutElement>();
        element->SetPreferredWidth(preferred.x);
        element->SetPreferredHeight(preferred.y);
        return node;
    }
};

TEST_F(LayoutTest, RowPlacesChildrenWithPaddingSpacingAndAlignment) {
    Node* row = root->AddChild("Row");
    row->Rect().SetSizeDelta({500, 100});
    auto* group = row->AddComponent<engine::HorizontalLayoutGroup>();
    group->SetPadding({10, 20, 5, 15});
    group->SetSpacing(8);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    group->SetChildAlignment(engine::Alignment::MiddleCenter);
    Node* a = Sized(row, "A", {100, 40});
    Node* b = Sized(row, "B", {50, 200});
    // If inactive children counted, this one would add 300 and another gap of 8 to the content.
    Node* hidden = Sized(row, "Hidden", {300, 10});
    hidden->SetActive(false);
    pass.Run(root);
    // Inner 470 x 80; content 158 wide, centred: starts at 10 + (470 - 158) / 2 = 166.
    ExpectBox(*a, {166, 5 + 20, 100, 40});
    ExpectBox(*b, {274, 5, 50, 80}); // taller than the inner height: clamped
    EXPECT_FALSE(group->NeedsLayout());

    // Expanding children share the free width evenly.
    group->SetChildForceExpandWidth(true);
    pass.Run(root);
    // The 312 left over gives 156 to each: A becomes 256 wide, B 206, and B ends at 480, the inner
    // right edge.
    const float extra = (470.0f - 158.0f) / 2;
    ExpectBox(*a, {10, 25, 100 + extra, 40});
    ExpectBox(*b, {10 + 100 + extra + 8, 5, 50 + extra, 80});
}

TEST_F(LayoutTest, ColumnAndFitterSizeToContent) {
    Node* column = root->AddChild("Column");
    column->Rect().SetSizeDelta({300, 10});
    auto* group = column->AddComponent<engine::VerticalLayoutGroup>();
    group->SetPadding({0, 0, 10, 10});
    group->SetSpacing(5);
    group->SetChildForceExpandHeight(false);
    auto* fitter = column->AddComponent<engine::ContentSizeFitter>();
    fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    Sized(column, "A", {10, 30});
    Node* text = column->AddChild("Text");
    text->AddComponent<engine::Label>()->SetText("abc");
    pass.Run(root);
    EXPECT_FLOAT_EQ(column->Rect().Height(), 10 + 30 + 5 + 20 + 10);
    // The text measures only 30 wide but is stretched to the column's 300, since only height
    // expansion was turned off.
    ExpectBox(*text, {0, 45, 300, 20});
    EXPECT_FALSE(fitter->NeedsMeasure());

    // Off, the fitter keeps the size; on again, it measures anew.
    fitter->SetEnabled(false);
    // B raises the content to 180, yet the height must stay 75 while the fitter is off.
    Sized(column, "B", {10, 100});
    pass.Run(root);
    EXPECT_FLOAT_EQ(column->Rect().Height(), 75);
    fitter->SetEnabled(true);
    EXPECT_TRUE(fitter->NeedsMeasure());
    pass.Run(root);
    EXPECT_FLOAT_EQ(column->Rect().Height(), 75 + 5 + 100);
}

TEST_F(LayoutTest, GridFillsRowsByConstraintAndCorner) {
    Node* grid = root->AddChild("Grid");
    grid->Rect().SetSizeDelta({330, 300});
    auto* group = grid->AddComponent<engine::GridLayoutGroup>();
    group->SetCellSize({100, 50});
    group->SetSpacing({10, 20});
    group->SetPadding({5, 5, 5, 5});
    std::vector<Node*> cells;
    for (int i = 0; i < 5; ++i) {
        cells.push_back(grid->AddChild("Cell" + std::to_string(i)));
    }
    // Flexible: (320 + 10) / 110 = 3 columns.
    pass.Run(root);
    ExpectBox(*cells[0], {5, 5, 100, 50});
    ExpectBox(*cells[2], {225, 5, 100, 50});
    ExpectBox(*cells[3], {5, 75, 100, 50});

    group->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    group->SetConstraintCount(2);
    group->SetStartCorner(engine::GridLayoutGroup::Corner::UpperRight);
    pass.Run(root);
    // Two columns with their gap span 5 to 215; starting from the right puts the first cell at 115
    // and the second at 5.
    ExpectBox(*cells[0], {115, 5, 100, 50});
    ExpectBox(*cells[1], {5, 5, 100, 50});
    ExpectBox(*cells[4], {115, 145, 100, 50});
    // Axis 1 is the vertical one: five cells in two columns make three rows, 200 in all.
    EXPECT_FLOAT_EQ(pass.Measure(*grid, 1).preferred, 5 + 3 * 50 + 2 * 20 + 5);
}

TEST_F(LayoutTest, ScrollViewMovesContentToItsPosition) {
    Node* view = root->AddChild("View");
    view->Rect().SetSizeDelta({200, 100});
    Node* content = view->AddChild("Content");
    content->Rect().SetAnchors({0, 1}, {1, 1});
    content->Rect().SetPivot({0.5f, 1});
    // With the anchors stretched across, a width of 0 means as wide as the view. 400 in a view of
    // 100 leaves 300 to scroll, hence -300 at position 0 and -150 at 0.5.
    content->Rect().SetSizeDelta({0, 400});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->SetContent(content);
    pass.Run(root);
    EXPECT_NEAR(BoxOf(*content).top, 0, 0.01f); // (0, 1): the top
    scroll->SetVerticalNormalizedPosition(0);
    pass.Run(root);
    EXPECT_NEAR(BoxOf(*content).top, -300, 0.01f); // the bottom in view
    scroll->SetVerticalNormalizedPosition(0.5f);
    pass.Run(root);
    EXPECT_NEAR(BoxOf(*content).top, -150, 0.01f);
}

} // namespace
