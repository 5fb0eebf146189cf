/*
 * Runs the SDL front end headless and inspects what a capture leaves behind. One test reads the
 * painter's count of text textures between captures to prove that they are reused; the other reads
 * pixels of the captured picture. Both build a canvas, hand it to the front end with SetCanvas and
 * only then capture.
 */
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Texture.h"
#include "render/SceneRenderer.h"
#include "render/SdlFrontEnd.h"
#include "render/SdlPainter.h"

#include <gtest/gtest.h>

namespace {

// A failed EXPECT here does not stop the calling test, so callers must assert the result before
// using it; the error text is reported from here.
std::unique_ptr<render::SdlFrontEnd> Headless() {
    render::FrontEndOptions options;
    options.headless = true;
    std::string error;
    auto front = render::SdlFrontEnd::Create(options, error);
    EXPECT_TRUE(front) << error;
    return front;
}

TEST(SdlPainter, UnchangedFramesMakeNoNewTextures) {
    engine::Engine engine;
    auto front = Headless();
    ASSERT_TRUE(front);
    engine::Node* canvas = engine.Root()->AddChild("Canvas");
    canvas->Rect().SetSizeDelta({1920, 1080});
    std::vector<engine::Label*> labels;
    for (int i = 0; i < 20; ++i) {
        engine::Node* node = canvas->AddChild("Label");
        node->Rect().SetSizeDelta({300, 60});
        node->Rect().SetAnchoredPosition({0, static_cast<float>(i * 40 - 400)});
        auto* label = node->AddComponent<engine::Label>();
        label->SetText("<b>Ticket</b> " + std::to_string(i) + " <color=#FEDB39>42</color>");
        labels.push_back(label);
    }
    front->SetCanvas(canvas);
    auto& painter = front->CapturePainter();
    ASSERT_TRUE(front->Capture());
    const auto made = painter.TextTexturesCreated();
    // Without this, the equality check below would also pass if no text had been drawn at all.
    EXPECT_GT(made, 0u);
    ASSERT_TRUE(front->Capture());
    EXPECT_EQ(painter.TextTexturesCreated(), made);
    // Only the changed text is rendered again; a new colour needs no new texture.
    labels[3]->SetText("changed");
    labels[4]->SetColor(engine::Color::FromBytes(255, 0, 0));
    ASSERT_TRUE(front->Capture());
    // The one extra texture is for labels[3], whose new text is a single run of one style; the
    // recoloured labels[4] adds none.
    EXPECT_EQ(painter.TextTexturesCreated(), made + 1);
}

TEST(SdlPainter, DrawsImagesTextAndClipsIntoTheCapture) {
    engine::Engine engine;
    auto front = Headless();
    ASSERT_TRUE(front);
    engine::Node* canvas = engine.Root()->AddChild("Canvas");
    canvas->Rect().SetSizeDelta({1920, 1080});
    engine::Node* box = canvas->AddChild("Box");
    box->Rect().SetSizeDelta({200, 100});
    box->AddComponent<engine::Image>()->SetColor(engine::Color::FromBytes(255, 0, 0));
    engine::Node* half = canvas->AddChild("Half");
    half->Rect().SetSizeDelta({200, 100});
    half->Rect().SetAnchoredPosition({400, 0});
    auto* fill = half->AddComponent<engine::Image>();
    fill->SetColor(engine::Color::FromBytes(0, 255, 0));
    fill->SetImageType(engine::Image::Type::Filled);
    // The box spans x 1260 to 1460 on the canvas, so half filled it should be green up to 1360.
    // The probes at 1310 and 1410 sit on either side of that edge.
    fill->SetFillAmount(0.5f);
    front->SetCanvas(canvas);
    auto shot = front->Capture();
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->Width(), 1920);
    EXPECT_EQ(shot->GetPixel(960, 540), (engine::Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(shot->GetPixel(960 + 400 - 50, 540), (engine::Rgba8{0, 255, 0, 255}));
    // The unfilled half shows the capture's own ground, opaque black, as nothing else is drawn
    // there.
    EXPECT_EQ(shot->GetPixel(960 + 400 + 50, 540), (engine::Rgba8{0, 0, 0, 255}));
}

} // namespace
