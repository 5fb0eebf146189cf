/*
 * Checks that large pictures stay unpainted until a capture draws them, by showing one background
 * on a headless front end and looking at the others afterwards. The pictures are shared through
 * Pictures::Get, so the first checks need a process in which nothing has drawn them yet.
 */
#include "scene/Pictures.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "render/SdlFrontEnd.h"
#include "scene/SceneNodes.h"
#include "scene/ShellScene.h"

#include <gtest/gtest.h>

namespace {

TEST(Pictures, LargePicturesArePaintedWhenFirstShownAndOnlyThose) {
    const Pictures& pictures = Pictures::Get();
    // The width is known while the painting is still pending, so a layout can use it without
    // causing the work.
    for (int id = 1; id <= 5; ++id) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(pictures.Background(id)->texture);
        EXPECT_TRUE(pictures.Background(id)->texture->PaintPending());
        EXPECT_EQ(pictures.Background(id)->texture->Width(), 960);
    }
    EXPECT_TRUE(pictures.Ball(Pictures::BallColor::Red)->texture->PaintPending());
    EXPECT_TRUE(pictures.Emojis().front()->texture->PaintPending());
    // Small pictures are ready at once.
    EXPECT_FALSE(pictures.Find("panel")->texture->PaintPending());

    engine::Engine engine;
    render::FrontEndOptions options;
    options.headless = true;
    std::string error;
    auto front = render::SdlFrontEnd::Create(options, error);
    ASSERT_TRUE(front) << error;
    engine::Node* canvas = ShellScene::BuildCanvas(engine.Root());
    // Background 3 is the one large picture on the canvas; the capture must paint it and leave
    // background 1 pending.
    SceneNodes::AddImage(canvas, pictures.Background(3));
    front->SetCanvas(canvas);
    const auto shot = front->Capture();
    ASSERT_TRUE(shot);

    EXPECT_FALSE(pictures.Background(3)->texture->PaintPending());
    EXPECT_TRUE(pictures.Background(1)->texture->PaintPending());
    // The painted picture is the sunset one, not a blank: a warm middle.
    const engine::Rgba8 middle = shot->GetPixel(960, 540);
    EXPECT_GT(middle.r, middle.b);
    // The sum of the three channels rules out a middle that is nearly black yet slightly warm.
    EXPECT_GT(static_cast<int>(middle.r) + middle.g + middle.b, 60);
}

} // namespace
