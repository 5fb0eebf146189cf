/*
 * Builds single prefabs on an empty canvas and checks where they end up and which of them takes a
 * click. Layout and hit tests run through the real renderer and input router, while a fake
 * measurer stands in for the font, so no front end is needed. Both helpers prepare the canvas
 * again before they measure or click, so nodes may be added between calls.
 */
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Widgets.h"
#include "render/FakeMeasurer.h"
#include "render/InputRouter.h"
#include "render/SceneRenderer.h"
#include "scene/Pictures.h"
#include "scene/Prefabs.h"
#include "scene/SceneNodes.h"
#include "scene/ShellScene.h"
#include "scene/Theme.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

class PrefabsTest : public ::testing::Test {
protected:
    // Prepares on each call, so the rectangle reflects changes made since the last one. A node
    // without bounds fails the test but still returns a default rectangle.
    render::CanvasRect Bounds(const engine::Node* node) {
        renderer.Prepare(canvas);
        render::CanvasRect bounds;
        EXPECT_TRUE(renderer.BoundsOf(node, bounds)) << node->Name();
        return bounds;
    }
    // Sends the press and the release to the same point, where centred and stretched nodes
    // overlap, so the order of the nodes and their hit rules decide who gets the click.
    void ClickMiddle() {
        renderer.Prepare(canvas);
        const engine::Vec2 middle{Theme::CANVAS_WIDTH / 2, Theme::CANVAS_HEIGHT / 2};
        input.PointerDown(middle);
        input.PointerUp(middle);
    }

    // The order of these members counts: the renderer is built from the font, the router from the
    // renderer, and the canvas from the engine.
    engine::Engine engine;
    FakeMeasurer font;
    render::SceneRenderer renderer{font};
    render::InputRouter input{renderer};
    engine::Node* canvas = ShellScene::BuildCanvas(engine.Root());
};

TEST_F(PrefabsTest, ADecorationOverAButtonLetsTheClickThroughWhereAnImageWouldNot) {
    int clicks = 0;
    engine::Button* button = PrefabPrimaryButton(canvas, "Button", "PLAY");
    button->onClick.AddListener([&clicks] { ++clicks; });

    // Added after the button and so lies in front of it; the click still has to reach the button.
    PrefabDecoration(canvas, "Glow", Pictures::Get()["glow"], Theme::ACCENT);
    ClickMiddle();
    EXPECT_EQ(clicks, 1);

    // The same picture as a plain image takes the click for itself.
    SceneNodes::AddImage(SceneNodes::Stretch(canvas, "Cover"), Pictures::Get()["glow"]);
    // The count stays at 1, since the stretched image in front now receives the click.
    ClickMiddle();
    EXPECT_EQ(clicks, 1);
}

TEST_F(PrefabsTest, RowsAndColumnsKeepTheirSpacing) {
    engine::Node* row = SceneNodes::Place(canvas, "Row", {0.5f, 0.5f}, {}, {400, 100});
    PrefabRow(row, 20, engine::Alignment::MiddleLeft);
    engine::Node* column = SceneNodes::Place(canvas, "Column", {0.5f, 0.5f}, {}, {300, 600});
    // The padding adds up to 20 across and 16 down. With fitHeight the given height of 600 is
    // replaced by what the lines need.
    PrefabColumn(column, 12, {10, 10, 8, 8}, /*fitHeight=*/true);
    std::vector<engine::Node*> cells;
    std::vector<engine::Node*> rows;
    for (int i = 0; i < 3; ++i) {
        cells.push_back(SceneNodes::Place(row, "Cell", {0.5f, 0.5f}, {}, {80, 80}));
        engine::Node* line = column->AddChild("Line");
        line->AddComponent<engine::LayoutElement>()->SetPreferredHeight(50);
        rows.push_back(line);
    }

    // Starts at 1 because each item is compared with the one before: 80 + 20 = 100 across for the
    // cells and 50 + 12 = 62 down for the lines. The width left for a line is 300 - 20 = 280.
    for (int i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Each cell keeps its own size, 20 after the one before.
        EXPECT_FLOAT_EQ(Bounds(cells[i]).x - Bounds(cells[i - 1]).x, 100);
        EXPECT_FLOAT_EQ(Bounds(cells[i]).width, 80);
        // Each line is as wide as the column inside its padding, 12 under the one before.
        EXPECT_FLOAT_EQ(Bounds(rows[i]).y - Bounds(rows[i - 1]).y, 62);
        EXPECT_FLOAT_EQ(Bounds(rows[i]).width, 280);
    }
    // The column grows to fit its lines and its padding.
    EXPECT_FLOAT_EQ(Bounds(column).height, 3 * 50 + 2 * 12 + 16);
}

TEST_F(PrefabsTest, AFormFieldHasItsCaptionAboveItLeftAligned) {
    engine::Node* card = PrefabCard(canvas, "Card", {Theme::FORM_CARD_WIDTH, 600})->GetNode();
    engine::InputField* field = PrefabFormField(card, "Input - Email", "E-mail", "", 100);
    engine::Node* caption = card->FindChild("Caption - E-mail");
    ASSERT_NE(caption, nullptr);

    const render::CanvasRect fieldBounds = Bounds(field->GetNode());
    const render::CanvasRect captionBounds = Bounds(caption);
    EXPECT_FLOAT_EQ(captionBounds.x, fieldBounds.x);
    EXPECT_FLOAT_EQ(captionBounds.width, fieldBounds.width);
    // y grows downwards, so the bottom edge of the caption meets the top edge of the field without
    // a gap.
    EXPECT_FLOAT_EQ(captionBounds.y + captionBounds.height, fieldBounds.y);
}

} // namespace
