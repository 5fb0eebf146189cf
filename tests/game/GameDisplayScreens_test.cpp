/*
 * Builds the bingo displays, fills them with sample data and saves pictures of them under the test
 * output directory. SetUp puts a headless front end on the fixture's canvas, Show advances the
 * fixture frame by frame with a layout pass after each, and Shot writes the picture. The order
 * matters: data goes in first, Show lets it settle, and Shot comes last. A few expectations check
 * the state behind the pictures.
 */
#include "scene/GameDisplayScreens.h"

#include "engine/Label.h"
#include "game/DisplayFixture.h"
#include "game/bingo/BingoBallPanelManager.h"
#include "game/bingo/BingoGameWinningList.h"
#include "game/bingo/BingoNumberBalls.h"
#include "game/bingo/ChangeMarkerBackgroundPanel.h"
#include "game/bingo/GameBonusDetailPanel.h"
#include "game/bingo/PrefabBingoBallPanel.h"
#include "game/bingo/StringToPatern.h"
#include "game/bingo/WinnerAnnouncementPanel.h"
#include "lobby/FlashBoardPanel.h"
#include "lobby/GameScoreCardPanel.h"
#include "lobby/PrefabScoreCardPlayerData.h"
#include "lobby/TopBarPanel.h"
#include "render/SceneRenderer.h"
#include "render/SdlFrontEnd.h"
#include "support/HeadlessFrontEnd.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

const std::filesystem::path OUTPUT = BINGO_TEST_OUTPUT;

// The designed displays drawn by the headless front end, with the layout run every frame as
// the program's loop runs it.
class DisplayScreenshots : public displaytest::DisplayTest {
protected:
    // A fatal assertion here makes gtest skip the test body, so Show and Shot can use the front
    // end without a null check.
    void SetUp() override {
        std::string error;
        front = testsupport::HeadlessFrontEnd(error);
        ASSERT_TRUE(front) << error;
        front->SetCanvas(canvas);
        std::filesystem::create_directories(OUTPUT);
    }
    void Show(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame, because the quotient can fall just short
        // of it. With a frame of 0.1, for example, 0.7 / 0.1 is slightly below 7 in doubles, and
        // the cast alone would run 6 frames.
        for (int i = 0; i < static_cast<int>(seconds / displaytest::FRAME + 0.5); ++i) {
            Frame();
            front->Renderer().Prepare(canvas);
        }
    }
    void Shot(const std::string& name) {
        std::string error;
        EXPECT_TRUE(front->Screenshot(OUTPUT / name, error)) << error;
    }
    static void MoveTo(engine::Component* part, engine::Vec2 position) {
        part->GetNode()->Rect().SetAnchoredPosition(position);
    }

    std::unique_ptr<render::SdlFrontEnd> front;
};

TEST_F(DisplayScreenshots, TheDisplaysOfARunningGame) {
    MyExtension::Open(ui->topBarPanel);
    ui->topBarPanel->SetGameType("BINGO");
    BingoBallPanelManager* strip = GameDisplayScreens::BuildBallStrip(game);
    strip->GetNode()->Parent()->Rect().SetAnchoredPosition({40, -12});
    const char* colors[] = {"blue", "red", "white", "green", "gold"};
    std::vector<WithdrawNumberData> drawn;
    for (int n = 1; n <= 12; ++n) {
        // Gives twelve distinct numbers, 6 to 61 in steps of 5, with the colours repeating every
        // five balls: n = 1 is 6 in red, n = 12 is 61 in white.
        drawn.push_back(Drawn(n * 5 + 1, colors[n % 5]));
    }
    strip->WithdrawList(drawn);
    // Comes after the list so that 73 is the current ball, as expected further down.
    strip->NewWithdraw(Drawn(73, "red"), true);

    StringToPatern* patterns =
        GameDisplayScreens::BuildPatternDisplay(game, GameDisplayScreens::BingoPatternTexts());
    MoveTo(patterns, {1160, -56});

    WinnerAnnouncementPanel* winners = GameDisplayScreens::BuildWinnerAnnouncementPanel(game);
    MoveTo(winners, {1320, -600});
    winners->AddNewWinnerAnnouncement({"<color=#FEDB39>Ann</color> won 1st Row: 12.5"});
    winners->AddNewWinnerAnnouncement({"Bo won Four Corners: 40", "Cy won Four Corners: 40"});

    BingoNumberBalls* tube = GameDisplayScreens::BuildBallTube(game, MoveDirection::Vertical);
    MoveTo(tube, {40, -220});
    for (int n = 1; n <= 6; ++n) {
        // The type index runs 1, 2, 3, 4, 0, 1, so the tube must have at least five ball types.
        // The numbers are 11 to 66, and each ball gets 0.4 s before the next one enters.
        tube->GenerateBall(tube->ballTypes[static_cast<std::size_t>(n) % 5].typeKey, n * 11);
        Show(0.4);
    }

    // The flashboard's area: the game screen under the strip.
    engine::Node* area = SceneNodes::Stretch(game, "FlashboardArea", {180, 0, 200, 0});
    FlashBoardPanel* flashboard = GameDisplayScreens::BuildFlashBoardPanel(area);
    flashboard->OpenPanel(false);
    flashboard->AddNumber(drawn);
    flashboard->AddNumber(Drawn(73), false);
    Show(1.2);
    EXPECT_FALSE(Shown(ui->topBarPanel->imgGameLogo));
    EXPECT_EQ(strip->panelCurrentBingoBall->txtNumber->Text(), "73");
    Shot("game-displays.png");

    MyExtension::Close(flashboard);
    // Opened in the other mode after a close, and given the twelve listed numbers again but not
    // 73.
    flashboard->OpenPanel(true);
    flashboard->AddNumber(drawn);
    flashboard->OnFlashboardButtonTap();
    Show(0.7);
    Shot("flashboard-host.png");
}

TEST_F(DisplayScreenshots, TheOverlaysOfTheRegistryAndTheThemePanel) {
    BingoGamePatternWinnings winnings;
    winnings.firstRow = {12.5, true};
    winnings.fourCorners = {40, true};
    winnings.secondColumn = {7.25, false};
    winnings.fullHouse = {100, false};
    ui->bingoGameWinningList->SetDataAndOpen(winnings);
    Show(0.1);
    Shot("winnings-list.png");
    ui->bingoGameWinningList->OnCloseButtonTap();

    ui->gameBonusDetailPanel->OpenPanel(
        {"Full house within 40 numbers pays $500 extra", "Every 4th row win adds $5",
         "Players with 10 tickets get a free ticket"});
    Show(0.1);
    Shot("bonus-panel.png");
    ui->gameBonusDetailPanel->OnCloseButtonTap();

    ChangeMarkerBackgroundPanel* theme = GameDisplayScreens::BuildThemePanel(game);
    MyExtension::Open(theme);
    theme->OnBackgroundButtonTap();
    Show(0.1);
    Shot("theme-panel.png");
    theme->ClosePanel();

    WinnerPlayerData first{1, "Ann", "Row 1", 12.5};
    WinnerPlayerData second{1, "<b>Bo</b>", "Four corners, the nine centre squares and a full house", 100};
    WinnerPlayerData third{2, "Cy", "Full House", 0.5};
    ui->gameScoreCardPanel->SetDataAndOpenPanel({first, second, third});
    // Rows measure their label only 0.2 s after they are shown, so a shorter wait would picture
    // the wrapped row at its template height.
    Show(0.6);
    Shot("score-card.png");
    // With the real layout, the row whose winning type wraps is taller than the others.
    engine::Node* rows = ui->gameScoreCardPanel->transformContainer;
    // Fatal, because the two height checks index into the rows.
    ASSERT_EQ(rows->ChildCount(), 3);
    EXPECT_FLOAT_EQ(rows->GetChild(0)->Rect().Height(), GameDisplayScreens::SCORE_ROW_HEIGHT);
    EXPECT_GT(rows->GetChild(1)->Rect().Height(), GameDisplayScreens::SCORE_ROW_HEIGHT);
}

} // namespace
