/*
 * Checks that redrawing is limited to what changed between two frames. A painter that records
 * calls stands in for the output, while one FrameMemory is passed to every RenderChanges call of a
 * test and carries the previous frame over to the next. Each step changes the number grid, resets
 * the painter, renders, and compares the returned areas and the recorded texts with what the
 * change should cost.
 */
#include "render/SceneRenderer.h"

#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Texture.h"
#include "render/FakeMeasurer.h"
#include "render/GridScene.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using render::CanvasRect;

// Counts what reaches the output: every call, and the texts drawn.
class CountingPainter : public FakeMeasurer {
public:
    // Forwarding to the base keeps its fills counter going, as DrawText does for texts.
    void FillRect(const CanvasRect& rect, const engine::Color& color) override {
        ++calls;
        filled.push_back(rect);
        FakeMeasurer::FillRect(rect, color);
    }
    void DrawText(const render::FontStyle& font, std::string_view utf8, float x, float y,
                  const engine::Color& color) override {
        ++calls;
        FakeMeasurer::DrawText(font, utf8, x, y, color);
    }
    // Clips count as well, so an unchanged frame may not even push and pop one and still pass the
    // zero-call checks.
    void PushClip(const CanvasRect&) override { ++calls; }
    void PopClip() override { ++calls; }
    // The base's fills, images and angles run on; the tests here read only calls, filled and
    // texts.
    void Reset() {
        calls = 0;
        filled.clear();
        texts.clear();
    }

    int calls = 0;
    std::vector<CanvasRect> filled;
};

// Touching edges are allowed, so a rectangle lies inside itself.
bool Inside(const CanvasRect& inner, const CanvasRect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

TEST(SceneRenderer, AnUnchangedFrameDrawsNothingAndAChangedNumberOnlyItsArea) {
    Grid grid;
    CountingPainter painter;
    render::SceneRenderer renderer(painter);
    render::FrameMemory memory;

    // The memory is still empty, so the whole canvas comes back as one area.
    const auto& first = renderer.RenderChanges(grid.canvas, painter, memory);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0], (CanvasRect{0, 0, 1920, 1080}));
    EXPECT_EQ(painter.texts.size(), 25u);

    painter.Reset();
    EXPECT_TRUE(renderer.RenderChanges(grid.canvas, painter, memory).empty());
    EXPECT_EQ(painter.calls, 0);

    painter.Reset();
    grid.numbers[7]->SetText("42");
    const auto damage = renderer.RenderChanges(grid.canvas, painter, memory);
    CanvasRect cell;
    ASSERT_TRUE(renderer.BoundsOf(grid.numbers[7]->GetNode(), cell));
    ASSERT_EQ(damage.size(), 1u);
    // The number's own box with a small margin, not its neighbours' (50 units away).
    EXPECT_TRUE(Inside(damage[0], {cell.x - 4, cell.y - 4, cell.width + 8, cell.height + 8}))
        << damage[0].x << "," << damage[0].y << " " << damage[0].width << "x" << damage[0].height;
    // Exactly one text: the neighbouring numbers must not be drawn again.
    EXPECT_EQ(painter.texts, std::vector<std::string>{"42"});
    // The area cleared, then the background under it: both within the area.
    ASSERT_EQ(painter.filled.size(), 2u);
    for (const auto& fill : painter.filled) {
        EXPECT_TRUE(Inside(Intersect(fill, damage[0]), damage[0]));
    }

    painter.Reset();
    EXPECT_TRUE(renderer.RenderChanges(grid.canvas, painter, memory).empty());
    EXPECT_EQ(painter.calls, 0);
}

TEST(SceneRenderer, WhatMovesOrGoesRedrawsWhereItWasAndWhereItIs) {
    Grid grid;
    CountingPainter painter;
    render::SceneRenderer renderer(painter);
    render::FrameMemory memory;
    renderer.RenderChanges(grid.canvas, painter, memory);

    struct Case {
        const char* what;
        std::function<void()> change;
        // Two when the old and new places lie apart, one when the change stays in place, zero when
        // nothing visible changed.
        std::size_t areas;
        // In drawing order, so of two stacked numbers the last is on top.
        std::vector<std::string> texts;
    };
    // The cases share one scene and one memory and must run in this order: the swap shows only
    // because the case before it moved number 7 onto number 1. The background is child 0, so
    // sibling index 1 puts number 7 just above it and below number 1.
    const std::vector<Case> cases = {
        {"a number hidden", [&] { grid.numbers[0]->GetNode()->SetActive(false); }, 1, {}},
        {"a number shown again", [&] { grid.numbers[0]->GetNode()->SetActive(true); }, 1, {"1"}},
        {"a number moved far", [&] { grid.numbers[24]->Rect().SetAnchoredPosition({800, 450}); },
         2, {"25"}},
        {"a colour changed",
         [&] { grid.numbers[12]->SetColor(engine::Color::FromBytes(255, 0, 0)); }, 1, {"13"}},
        {"the same text set again", [&] { grid.numbers[3]->SetText("4"); }, 0, {}},
        // Two numbers on the same place: the one drawn last is on top, so a swap shows.
        {"numbers stacked", [&] { grid.numbers[6]->Rect().SetAnchoredPosition({-300, -200}); },
         2, {"1", "7"}},
        {"their order swapped", [&] { grid.numbers[6]->GetNode()->SetSiblingIndex(1); }, 1,
         {"7", "1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        // Clears the previous case's records, so the texts compared below come from this frame
        // alone.
        painter.Reset();
        EXPECT_EQ(renderer.RenderChanges(grid.canvas, painter, memory).size(), c.areas);
        EXPECT_EQ(painter.texts, c.texts);
    }
    // A forgotten memory (a new output) draws everything again.
    memory.Forget();
    painter.Reset();
    renderer.RenderChanges(grid.canvas, painter, memory);
    // All 25 again, because the number hidden in the first case was shown again in the second.
    EXPECT_EQ(painter.texts.size(), 25u);
}

} // namespace
