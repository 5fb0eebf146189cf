/*
 * Renders the shell's screens without a window and checks them by state, by clicks and by pixels.
 * The fixture joins a built shell scene to a headless front end; ClickOn sends presses through the
 * same hit test a player's pointer would meet, so a covered button does not react. Screens are
 * written as pictures to the output folder, and the splash is also compared with a stored
 * reference by the share of pixels that differ. Capture and Screenshot draw the state as it
 * stands, so tests run the frames or set the values they need beforehand.
 */
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "lobby/BackgroundPanel.h"
#include "render/InputRouter.h"
#include "render/SceneRenderer.h"
#include "render/SdlFrontEnd.h"
#include "scene/Gallery.h"
#include "scene/Pictures.h"
#include "scene/ShellScene.h"
#include "shell/GameAssetData.h"
#include "shell/UIManager.h"
#include "shell/UtilityLoaderPanel.h"
#include "shell/UtilityMessagePanel.h"
#include "startup/SplashScreenPanel.h"
#include "support/HeadlessFrontEnd.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

// Both folders come from macros set by the build. Pictures are written to the first; the second is
// only read.
const std::filesystem::path OUTPUT = BINGO_TEST_OUTPUT;
const std::filesystem::path GOLDEN = BINGO_GOLDEN_DIR;

// Records the failure but still returns the empty pointer, so the callers assert on it before use.
std::unique_ptr<render::SdlFrontEnd> Headless() {
    std::string error;
    auto front = testsupport::HeadlessFrontEnd(error);
    EXPECT_TRUE(front) << error;
    return front;
}

// A file that cannot be opened gives no bytes. The caller tests the optional and names the missing
// picture.
std::optional<engine::Texture> ReadPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The extra brackets around the first iterator are needed: without them the line would declare
    // a function instead of a vector.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    return engine::Texture::DecodePng(bytes);
}

// Share of pixels whose channels differ by more than `tolerance`.
double DifferentShare(const engine::Texture& a, const engine::Texture& b, int tolerance) {
    std::size_t different = 0;
    const auto& pa = a.Pixels();
    const auto& pb = b.Pixels();
    // Steps over four bytes per pixel and uses one index for both pictures, so they must have the
    // same size; the caller checks that first.
    for (std::size_t i = 0; i < pa.size(); i += 4) {
        // Compares red, green and blue and leaves alpha out. With a tolerance of 24, 100 against
        // 124 counts as equal and 100 against 125 as different.
        for (std::size_t c = 0; c < 3; ++c) {
            if (std::abs(static_cast<int>(pa[i + c]) - static_cast<int>(pb[i + c])) > tolerance) {
                ++different;
                // One channel is enough; leaving the loop here keeps a pixel from being counted up
                // to three times.
                break;
            }
        }
    }
    return static_cast<double>(different) / static_cast<double>(pa.size() / 4);
}

TEST(Pictures, EveryKindIsMadeWithContent) {
    Pictures& pictures = Pictures::Get();
    EXPECT_GE(pictures.Emojis().size(), 20u);
    for (const char* name : {"icon-dollar", "icon-host", "icon-chip", "button-primary", "panel",
                             "marker-dot", "marker-ring", "loader-ring", "progress-fill"}) {
        const auto sprite = pictures.Find(name);
        // The sprite is tested before its texture, so an unknown name fails with its name instead
        // of reading through a null pointer.
        ASSERT_TRUE(sprite && sprite->texture) << name;
        // Something is drawn: the centre row holds opaque pixels.
        const auto& t = *sprite->texture;
        bool opaque = false;
        for (int x = 0; x < t.Width(); ++x) {
            // One pixel with alpha above 200 is enough, and earlier hits are kept while the row is
            // walked.
            opaque = opaque || t.GetPixel(x, t.Height() / 2).a > 200;
        }
        EXPECT_TRUE(opaque) << name;
    }
    // Each ball colour has its own picture, and the safe set differs from the plain one.
    EXPECT_NE(pictures.Ball(Pictures::BallColor::Red), pictures.Ball(Pictures::BallColor::Blue));
    // A name that is not a known ball colour falls back to Other.
    EXPECT_EQ(Pictures::BallColorOf("gold"), Pictures::BallColor::Other);
    // Compares the pixel bytes and not the sprites, as two separate sprites could still look the
    // same.
    EXPECT_NE(pictures.Ball(Pictures::BallColor::Red, true)->texture->Pixels(),
              pictures.Ball(Pictures::BallColor::Red)->texture->Pixels());
    // Backgrounds count from 1, and 0 gives the first one instead of nothing.
    EXPECT_EQ(pictures.Background(0), pictures.Background(1));
}

class ShellScreens : public ::testing::Test {
protected:
    engine::Engine engine;
    GameAssetData data;
    std::unique_ptr<render::SdlFrontEnd> front = Headless();
    ShellScene::Result scene = ShellScene::Build(engine.Root(), &data);

    // A fatal failure here keeps the test body from running, so the tests can use front without
    // checking it again.
    void SetUp() override {
        ASSERT_TRUE(front);
        front->SetCanvas(scene.canvas);
    }
    // Clicks the middle of a node as the player would.
    void ClickOn(engine::Node* node) {
        front->Renderer().Prepare(scene.canvas);
        render::CanvasRect bounds;
        ASSERT_TRUE(front->Renderer().BoundsOf(node, bounds)) << node->Name();
        // The centre of the node's rectangle; if something else lies in front at that point, it
        // gets the press.
        const engine::Vec2 point{bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
        front->Input().PointerDown(point);
        front->Input().PointerUp(point);
    }
};

TEST_F(ShellScreens, RegistryHoldsTheThemeAndStartsOnTheSplash) {
    UIManager* ui = scene.uiManager;
    EXPECT_TRUE(ui->backgroundPanel->GetNode()->ActiveSelf());
    EXPECT_TRUE(ui->splashScreenPanel->GetNode()->ActiveSelf());
    EXPECT_FALSE(ui->messagePopup->GetNode()->ActiveSelf());
    EXPECT_EQ(ui->EmojiCount(), Pictures::EMOJI_COUNT);
    EXPECT_EQ(ui->GetBackgroundSprite(3), Pictures::Get().Background(3));
    EXPECT_TRUE(ui->GetTicketMarker());
}

TEST_F(ShellScreens, PopupButtonsCloseItAndRunTheirActions) {
    UIManager* ui = scene.uiManager;
    // Starts as false so that the check after the click can tell a yes from a callback that never
    // ran.
    bool yes = false;
    ui->messagePopup->DisplayConfirmationPopup("Leave game", "Do you want to leave?",
                                               [&](bool answer) { yes = answer; });
    engine.Tick(0.016);
    // The veil and card cover the splash: its bar cannot be clicked through them.
    EXPECT_EQ(front->Renderer().HitTest({960, 540}).control, nullptr);
    ClickOn(ui->messagePopup->btnPositiveAction->GetNode());
    EXPECT_TRUE(yes);
    EXPECT_FALSE(ui->messagePopup->GetNode()->ActiveSelf());

    ui->messagePopup->DisplayMessagePopup("", "Internet connection not found");
    // The confirmation before it had shown this button, so a plain message has to hide it again.
    // That is why the two popups are opened in this order.
    EXPECT_FALSE(ui->messagePopup->btnNegativeAction->GetNode()->ActiveSelf());
    ClickOn(ui->messagePopup->btnOk->GetNode());
    EXPECT_FALSE(ui->messagePopup->GetNode()->ActiveSelf());
}

TEST_F(ShellScreens, LoaderAndPopupScreenshots) {
    UIManager* ui = scene.uiManager;
    ui->loaderPanel->ShowLoader("Internet issue.\nTrying to reconnect with server");
    // Fifteen frames make a quarter of a second, time enough for the icon to have turned away from
    // zero.
    for (int i = 0; i < 15; ++i) {
        engine.Tick(1.0 / 60);
    }
    EXPECT_NE(ui->loaderPanel->transformRotationIcon->Rect().LocalEulerAngles().z, 0);
    std::string error;
    ASSERT_TRUE(front->Screenshot(OUTPUT / "loader.png", error)) << error;
    // Hidden before the popup opens, so the second picture shows the popup without the loader.
    ui->loaderPanel->HideLoader();
    ui->messagePopup->DisplayMessagePopup("Network Issue", "Internet connection not found");
    ui->DisplayNotificationUpperTray("Game 12 starts in 5 minutes");
    // Half a second passes between opening the popup and the tray and taking the picture.
    for (int i = 0; i < 30; ++i) {
        engine.Tick(1.0 / 60);
    }
    ASSERT_TRUE(front->Screenshot(OUTPUT / "popup.png", error)) << error;
    // The title bar shows the title in capitals, above the message.
    EXPECT_EQ(ui->messagePopup->txtTitle->Text(), "NETWORK ISSUE");
    render::CanvasRect title, message, card;
    front->Renderer().Prepare(scene.canvas);
    ASSERT_TRUE(front->Renderer().BoundsOf(ui->messagePopup->titleContainer, title));
    ASSERT_TRUE(front->Renderer().BoundsOf(ui->messagePopup->txtMessage->GetNode(), message));
    // y grows downwards, so the smaller value is the higher one.
    EXPECT_LT(title.y, message.y);
    ASSERT_TRUE(front->Renderer().BoundsOf(ui->messagePopup->GetNode()->FindChild("Card"), card));
    EXPECT_FLOAT_EQ(card.width, 900);
    EXPECT_GT(card.height, 96 + 128); // title, message and buttons
}

TEST_F(ShellScreens, SplashMatchesItsReferencePicture) {
    SplashScreenPanel* splash = scene.uiManager->splashScreenPanel;
    // The version text and the bar are set by hand and no frame is run before the capture, so the
    // picture does not depend on the build's version or on how far loading has come.
    splash->txtVersion->SetText("v0.1.0");
    splash->versionContainer->SetActive(true);
    splash->imgLoader->SetFillAmount(0.4f);
    auto shot = front->Capture();
    ASSERT_TRUE(shot);
    std::filesystem::create_directories(OUTPUT);
    // Saved before the comparison, so that a failed run leaves the picture behind to look at.
    ASSERT_TRUE(shot->SavePng(OUTPUT / "splash.png"));
    auto golden = ReadPng(GOLDEN / "splash.png");
    ASSERT_TRUE(golden) << "missing reference picture " << (GOLDEN / "splash.png");
    // The sizes have to match before DifferentShare may walk both pictures with one index.
    ASSERT_EQ(golden->Width(), shot->Width());
    ASSERT_EQ(golden->Height(), shot->Height());
    // Font hinting and rounding may move a few edge pixels, nothing more.
    EXPECT_LT(DifferentShare(*shot, *golden, 24), 0.001);

    // The comparison does see a change: an empty bar differs.
    splash->imgLoader->SetFillAmount(0);
    auto empty = front->Capture();
    ASSERT_TRUE(empty);
    // Held against the same limit as above. At 1920 by 1080 a share of 0.001 is about 2073 pixels,
    // which the missing two fifths of the bar must exceed.
    EXPECT_GT(DifferentShare(*empty, *golden, 24), 0.001);
}

TEST(Gallery, ShowsEveryWidgetKind) {
    engine::Engine engine;
    auto front = Headless();
    ASSERT_TRUE(front);
    engine::Node* canvas = ShellScene::BuildCanvas(engine.Root());
    BuildGallery(canvas);
    front->SetCanvas(canvas);
    engine.Tick(1.0 / 60);
    std::string error;
    ASSERT_TRUE(front->Screenshot(OUTPUT / "gallery.png", error)) << error;
    EXPECT_FALSE(canvas->GetComponentsInChildren<engine::Button>().empty());
    // Each emoji is looked up by its own name under the grid, so one that was left out is named in
    // the failure.
    for (const auto& emoji : Pictures::Get().Emojis()) {
        EXPECT_NE(canvas->Find("Gallery/Emojis/Grid/" + emoji->name), nullptr) << emoji->name;
    }
}

} // namespace
