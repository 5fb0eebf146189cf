/*
 * Checks a panel with two flash boards: one slides down at once when the game has no host, the
 * other waits outside and comes in at the tap of a button when it has one. The board without a
 * host takes the place of the top bar's logo, which returns when the panel closes. Number n
 * belongs to the label at index n - 1, and a lit label stays lit until Reset.
 */
#include "lobby/FlashBoardPanel.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "game/DisplayFixture.h"
#include "lobby/FlashBoard.h"
#include "lobby/TopBarPanel.h"
#include "scene/GameDisplayScreens.h"

#include <gtest/gtest.h>

namespace {

class FlashBoardTest : public displaytest::DisplayTest {
protected:
    void SetUp() override {
        panel = GameDisplayScreens::BuildFlashBoardPanel(game);
        // The logo is part of the top bar, and the tests need it visible before the panel opens.
        MyExtension::Open(ui->topBarPanel);
    }
    engine::Vec3 HostAt() const { return panel->flashBoardHostGame->Rect().LocalPosition(); }
    // Computed from the current sizes: for a panel of 1000 by 700 and a board 400 wide, x is 400 +
    // 500 + 300 = 1200 and y is 350 - 322 = 28.
    engine::Vec3 Outside() const {
        const engine::Vec2 size = panel->Rect().Size();
        return {panel->flashBoardHostGame->Rect().Width() + size.x * 0.5f + 300,
                size.y * 0.5f - 322, 0};
    }
    bool Tap(const char* name) {
        engine::Node* node = panel->GetNode()->FindDescendant(name);
        return node != nullptr && node->GetComponent<engine::Button>()->Click();
    }
    bool LogoShown() const { return Shown(ui->topBarPanel->imgGameLogo); }

    FlashBoardPanel* panel = nullptr;
};

TEST_F(FlashBoardTest, WithoutAHostTheBoardSlidesDownIntoPlaceAndTheLogoMakesRoom) {
    ASSERT_TRUE(LogoShown());
    panel->OpenPanel(false);
    FlashBoard* board = panel->flashBoardNonHostGame;
    EXPECT_TRUE(Shown(board));
    EXPECT_FALSE(Shown(panel->flashBoardHostGame));
    EXPECT_FALSE(Shown(panel->btnOpenFlashboard));
    EXPECT_FALSE(LogoShown());
    // Half the panel's height is where the board comes to rest; it starts one full board height
    // above that.
    const float top = panel->Rect().Height() * 0.5f;
    EXPECT_FLOAT_EQ(board->Rect().LocalPosition().y, top + board->Rect().Height());
    Run(0.55);
    EXPECT_EQ(board->Rect().LocalPosition(), (engine::Vec3{0, top, 0}));

    MyExtension::Close(panel);
    EXPECT_TRUE(LogoShown());
}

TEST_F(FlashBoardTest, WithAHostTheBoardWaitsOutsideAndSlidesInAtEveryTap) {
    panel->OpenPanel(true);
    EXPECT_TRUE(Shown(panel->btnOpenFlashboard));
    EXPECT_TRUE(LogoShown());
    EXPECT_EQ(HostAt(), Outside());
    // Only x differs between the two places, so the board slides sideways at a constant height.
    const engine::Vec3 inside{panel->Rect().Width() * 0.5f, Outside().y, 0};
    for (int tap = 0; tap < 2; ++tap) {
        SCOPED_TRACE(tap);
        ASSERT_TRUE(Tap(GameDisplayScreens::OPEN_FLASHBOARD_NAME));
        // From the outside position, even when already in (the first frame's step is taken).
        const float oneFrame = (Outside().x - inside.x) * static_cast<float>(displaytest::FRAME / 0.5);
        // The tolerance is one frame's share of the way, FRAME / 0.5 of it, plus one percent for
        // rounding.
        EXPECT_NEAR(HostAt().x, Outside().x, oneFrame * 1.01f);
        // The slide lasts half a second, so 0.55 runs past its end and the position can be
        // compared exactly.
        Run(0.55);
        EXPECT_EQ(HostAt(), inside);
    }
    ASSERT_TRUE(Tap(GameDisplayScreens::CLOSE_FLASHBOARD_NAME));
    Run(0.55);
    EXPECT_EQ(HostAt(), Outside());
}

TEST_F(FlashBoardTest, DrawnNumbersLightOnRealTimeAndStayLitUntilReset) {
    panel->OpenPanel(false);
    FlashBoard* board = panel->flashBoardNonHostGame;
    ASSERT_EQ(board->txtFlashboardNumberLit.size(), 75u);
    auto alpha = [&](int number) {
        return board->txtFlashboardNumberLit[static_cast<std::size_t>(number - 1)]->FadeAlpha();
    };
    engine::Time::SetTimeScale(0); // a paused game clock does not hold the light back
    // 0 and 76 lie outside the board and must be ignored: as indexes they would be -1 and 75, both
    // beyond the 75 labels.
    panel->AddNumber({Drawn(5), Drawn(75), Drawn(0), Drawn(76)});
    panel->AddNumber(Drawn(33), true);
    Run(0.25);
    for (int n = 1; n <= 75; ++n) {
        // 33 came through the overload for a single number, the other two through the list.
        const bool lit = n == 5 || n == 33 || n == 75;
        EXPECT_FLOAT_EQ(alpha(n), lit ? 1.0f : 0.2f) << n;
    }
    // Replayed after a reconnection: the same labels, unchanged.
    panel->AddNumber({Drawn(5), Drawn(33)});
    Run(0.25);
    EXPECT_FLOAT_EQ(alpha(5), 1);
    EXPECT_FLOAT_EQ(alpha(6), 0.2f);
    // The host board was not touched.
    EXPECT_FLOAT_EQ(panel->flashBoardHostGame->txtFlashboardNumberLit[4]->FadeAlpha(), 0.2f);

    // No time passes before the checks, so Reset must dim the labels at once and not by a fade.
    panel->Reset();
    EXPECT_FLOAT_EQ(alpha(5), 0.2f);
    EXPECT_FLOAT_EQ(alpha(75), 0.2f);
}

} // namespace
