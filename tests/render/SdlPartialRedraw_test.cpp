#include "engine/Image.h"
#include "engine/Texture.h"
#include "render/GridScene.h"
#include "render/SceneRenderer.h"
#include "render/SdlFrontEnd.h"

#include <gtest/gtest.h>

namespace {

// The software front end's partial redraw against a whole frame of the same scene.
TEST(SdlPartialRedraw, ARedrawOfChangesLeavesThePixelsOfAWholeFrame) {
    Grid grid;
    grid.canvas->GetChild(0)->GetComponent<engine::Image>()->SetColor(
        engine::Color::FromBytes(30, 20, 80));
    render::FrontEndOptions options;
    options.headless = true;
    std::string error;
    auto front = render::SdlFrontEnd::Create(options, error);
    ASSERT_TRUE(front) << error;
    front->SetCanvas(grid.canvas);
    ASSERT_TRUE(front->Capture());

    // An overlapping box moves over two numbers; one number changes under another's box.
    engine::Node* box = grid.canvas->AddChild("Box");
    box->Rect().SetSizeDelta({180, 90});
    box->AddComponent<engine::Image>()->SetColor(engine::Color::FromBytes(200, 40, 40, 128));
    ASSERT_TRUE(front->Capture());
    box->Rect().SetAnchoredPosition({-220, -180});
    grid.numbers[7]->SetText("75");
    grid.numbers[11]->SetText("");
    const auto partial = front->Capture();
    ASSERT_TRUE(partial);

    auto& painter = front->CapturePainter();
    painter.BeginFrame(1920, 1080);
    front->Renderer().Render(grid.canvas, painter);
    painter.EndFrame();
    EXPECT_TRUE(front->RenderCapture().empty());
    const auto whole = front->Capture();
    ASSERT_TRUE(whole);
    EXPECT_EQ(partial->Pixels(), whole->Pixels());
}

} // namespace
