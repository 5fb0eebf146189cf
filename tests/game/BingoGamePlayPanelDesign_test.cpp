/*
 * Feeds room states and broadcasts to the live bingo screen and reads back what its displays show:
 * the ball strip, the flashboard, the winner announcements, the winnings and bonus panels, the
 * score card and the chosen background. The screen is opened before anything is sent to it, since
 * the panels are filled from what arrives afterwards. Results are read from the labels, lists and
 * sprites of the panels, reached through the fixture's shared play, ui and container. Two tests
 * also save a picture of the canvas once the screen has had time to settle.
 */
#include "game/bingo/BingoGamePlayPanel.h"

#include "account/PlayPreferences.h"

#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/RectTransform.h"
#include "game/LiveGameFixture.h"
#include "game/bingo/BingoBallPanelManager.h"
#include "game/bingo/BingoGameWinningList.h"
#include "game/bingo/GameBonusDetailPanel.h"
#include "game/bingo/PrefabBingoBallPanel.h"
#include "game/bingo/PrefabPongoWinningPatternPanel.h"
#include "game/bingo/WinnerAnnouncementPanel.h"
#include "lobby/FlashBoard.h"
#include "lobby/FlashBoardPanel.h"
#include "lobby/GameScoreCardPanel.h"
#include "lobby/TopBarPanel.h"
#include "scene/GameDisplayScreens.h"
#include "scene/LiveGameScreens.h"
#include "scene/Pictures.h"
#include "render/SceneRenderer.h"
#include "support/HeadlessFrontEnd.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using livetest::Json;

// The displays of the designed live screen, fed by the room's broadcasts.
class LiveDisplaysTest : public livetest::LiveGameTest {
protected:
    // The labels are stored from index 0, so bingo number n sits at n - 1, and passing 0 would
    // index out of range. The result is an alpha rather than a yes or no: the tests expect 1 for a
    // drawn number and 0.2 for one not drawn.
    float Lit(int number) const {
        return play->flashBoardPanel->flashBoardNonHostGame
            ->txtFlashboardNumberLit[static_cast<std::size_t>(number - 1)]
            ->FadeAlpha();
    }
    std::string BigBall() const {
        return play->bingoBallPanelManager->panelCurrentBingoBall->txtNumber->Text();
    }
    // False covers both a control that was not found and a click that was not accepted, so one
    // ASSERT_TRUE on the result checks both.
    bool TapOption(const char* name) {
        engine::Button* button = Control(name);
        return button != nullptr && button->Click();
    }
    // Both ends are included: Numbers(1, 12) gives twelve values ending in 12. If from is above
    // to, the list is empty.
    static std::vector<int> Numbers(int from, int to) {
        std::vector<int> numbers;
        for (int n = from; n <= to; ++n) {
            numbers.push_back(n);
        }
        return numbers;
    }
};

TEST_F(LiveDisplaysTest, TheRoomStateAndEachDrawReachTheStripAndTheFlashboard) {
    Open();
    EXPECT_TRUE(Shown(play->flashBoardPanel));
    EXPECT_FALSE(Shown(ui->topBarPanel->imgGameLogo)); // room for the board without a host
    // With 1 to 12 drawn, the last entry counts as the newest draw. That is why the big ball and
    // the back of the strip both read 12, while 13 stays dim.
    Room(livetest::RoomState(Json::array({livetest::Ticket("t1", 0)}), Numbers(1, 12)));
    Run(0.3);
    EXPECT_EQ(BigBall(), "12");
    BingoBallPanelManager* strip = play->bingoBallPanelManager;
    // The strip is filled exactly up to its showcase count, with the newest ball at the back.
    ASSERT_EQ(static_cast<int>(strip->bingoBallInUsedList.size()), strip->bingoBallShowcaseCount);
    EXPECT_EQ(strip->bingoBallInUsedList.back()->txtNumber->Text(), "12");
    EXPECT_FLOAT_EQ(Lit(12), 1);
    EXPECT_FLOAT_EQ(Lit(13), 0.2f);

    // The second argument is the running total of draws: twelve came with the room state, so 40 is
    // the thirteenth.
    Draw(40, 13);
    Run(0.3);
    EXPECT_EQ(BigBall(), "40");
    EXPECT_EQ(strip->bingoBallInUsedList.back()->txtNumber->Text(), "40");
    EXPECT_FLOAT_EQ(Lit(40), 1);

    // A new room state starts both again from its own list.
    Room(livetest::RoomState(Json::array({livetest::Ticket("t1", 0)}), {7}));
    Run(0.3);
    EXPECT_EQ(BigBall(), "7");
    // One ball proves that the strip was rebuilt from the new list. Had 7 been added to the old
    // row, the strip would still hold the balls from the earlier draws.
    EXPECT_EQ(strip->bingoBallInUsedList.size(), 1u);
    EXPECT_FLOAT_EQ(Lit(40), 0.2f);

    // Leaving has to undo what opening did to the shared top bar, or the logo would stay hidden on
    // the screens that follow.
    play->OnBackButtonTap();
    EXPECT_FALSE(Shown(play->flashBoardPanel));
    EXPECT_TRUE(Shown(ui->topBarPanel->imgGameLogo));
}

TEST_F(LiveDisplaysTest, AnnouncementsFollowThisGamesBroadcastsAndTheRoomState) {
    Open();
    Room(livetest::RoomState(Json::array()));
    WinnerAnnouncementPanel* winners = play->winnerAnnouncementPanel;
    EXPECT_FALSE(Shown(winners));
    // The broadcast names its game, and one for a different gameId must not bring the panel up.
    Push("GameWinnerAnnouncement", {{"gameId", "another"}, {"winnerAnnouncementList", {"x"}}});
    EXPECT_FALSE(Shown(winners));
    Push("GameWinnerAnnouncement",
         {{"gameId", livetest::GAME_ID}, {"winnerAnnouncementList", {"Ann won Row 1", "Bo won Row 1"}}});
    EXPECT_TRUE(Shown(winners));
    EXPECT_EQ(winners->listWinnerMessage.size(), 2u);
    // One broadcast carrying two messages leaves this count at 1, whereas the room state below,
    // with three messages, takes it to 3. It therefore differs from the size of the message list.
    EXPECT_EQ(winners->historyMessageCount, 1);

    Json state = livetest::RoomState(Json::array());
    state["winnerAnnouncementList"] = {"Ann won Row 1", "Bo won Row 1", "Cy won Full House"};
    Room(state);
    // The room state replaces the messages already shown. Adding its three to the two from the
    // broadcast would give 5.
    EXPECT_EQ(winners->listWinnerMessage.size(), 3u);
    EXPECT_EQ(winners->historyMessageCount, 3);
}

TEST_F(LiveDisplaysTest, TheWinningsAndBonusButtonsShowTheHistory) {
    Open();
    Json state = livetest::RoomState(Json::array());
    state["bingoGamePatternWinnings"] = {{"firstRow", {{"prize", 12.5}, {"status", true}}},
                                         {"fullHouse", {{"prize", 100}, {"status", false}}}};
    state["bonusList"] = {"Full house pays $50 extra"};
    Room(state);

    ASSERT_TRUE(TapOption(LiveGameScreens::MY_WINNINGS_BUTTON_NAME));
    BingoGameWinningList* list = ui->bingoGameWinningList;
    EXPECT_TRUE(Shown(list));
    // Prizes are written without padding: 12.5 keeps its one decimal and 100 has none.
    EXPECT_EQ(list->firstRow->txtPrize->Text(), "12.5");
    EXPECT_EQ(list->fullHouse->txtPrize->Text(), "100");
    // New winnings refresh the open list.
    Push("BingoWinnings", {{"fullHouse", {{"prize", 150}, {"status", true}}}});
    EXPECT_EQ(list->fullHouse->txtPrize->Text(), "150");

    // The winnings list has not been closed at this point, so the back button below has two panels
    // to take down.
    ASSERT_TRUE(TapOption(LiveGameScreens::BONUS_BUTTON_NAME));
    GameBonusDetailPanel* bonus = ui->gameBonusDetailPanel;
    EXPECT_TRUE(Shown(bonus));
    EXPECT_EQ(bonus->transformContainer->ChildCount(), 1);

    play->OnBackButtonTap();
    EXPECT_FALSE(Shown(list));
    EXPECT_FALSE(Shown(bonus));
}

TEST_F(LiveDisplaysTest, AFinishedGameWithWinnersOpensTheScoreCard) {
    Open();
    Room(livetest::RoomState(Json::array()));
    // The extra pair of braces makes winnerList an array holding one object, which is why the
    // score card is expected to have one row.
    Push("GameFinish", {{"winnerList",
                         {{{"rank", 1}, {"playerName", "Ann"}, {"lineTypeDisplay", "Row 1"},
                           {"wonAmount", 12.5}}}}});
    EXPECT_TRUE(Shown(ui->gameScoreCardPanel));
    EXPECT_EQ(ui->gameScoreCardPanel->transformContainer->ChildCount(), 1);
}

TEST_F(LiveDisplaysTest, TheThemeButtonOpensThePanelAndABackgroundReachesTheContainer) {
    Open();
    ASSERT_TRUE(TapOption(LiveGameScreens::THEMES_BUTTON_NAME));
    engine::Node* theme = container->GetNode()->FindDescendant(GameDisplayScreens::THEME_PANEL_NAME);
    ASSERT_TRUE(Shown(theme));
    engine::Node* choice =
        theme->FindDescendant(GameDisplayScreens::BackgroundChoiceName(3));
    ASSERT_NE(choice, nullptr);
    // The background tab is tapped before the choice is, and the choice then closes the panel by
    // itself.
    ASSERT_TRUE(theme->FindDescendant(GameDisplayScreens::BACKGROUND_TAB_NAME)
                    ->GetComponent<engine::Button>()
                    ->Click());
    ASSERT_TRUE(choice->GetComponent<engine::Button>()->Click());
    EXPECT_FALSE(Shown(theme));
    EXPECT_EQ(container->imgBackground->Sprite(), Pictures::Get().Background(3));
}

// The play aids on the designed screen, drawn for the eye: each ticket's numbers to go in its
// colour.
TEST_F(LiveDisplaysTest, ScreenshotOfTheNumbersToGo) {
    Open();
    // The first row of t1 is 1 16 31 46 61. The draws contain the first four, so only 61 is
    // missing and the label reads 1 TO GO.
    Room(livetest::RoomState(Json::array({livetest::Ticket("t1", 0), livetest::Ticket("t2", 1),
                                          livetest::Ticket("t3", 3), livetest::Ticket("t4", 9)}),
                             {1, 16, 31, 46, 2, 17, 33, 49, 64, 5}));
    // Tickets are built one per frame, so time has to pass before the row is counted and drawn.
    Run(1.5);
    ASSERT_EQ(play->ticketList.size(), 4u);
    EXPECT_EQ(play->ticketList[0]->txtNumberToGo->Text(), "1 TO GO");
    const std::string error = testsupport::SaveScreenshot(
        canvas, std::filesystem::path(BINGO_TEST_OUTPUT) / "live-numbers-to-go.png");
    EXPECT_EQ(error, "");
}

// For the eye: the colour-blind-safe balls and the large ticket numbers, with the winner
// announcements moved clear of the taller tickets.
TEST_F(LiveDisplaysTest, ScreenshotOfTheColourSafeBallsAndLargeNumbers) {
    // Both lists are filled in the same colour order, so an index picks the same colour from the
    // normal and the safe set.
    for (const auto color :
         {Pictures::BallColor::Blue, Pictures::BallColor::Red, Pictures::BallColor::White,
          Pictures::BallColor::Green, Pictures::BallColor::Other}) {
        utility->spriteListGame2Balls.push_back(Pictures::Get().Ball(color));
        utility->spriteListGame2SafeBalls.push_back(Pictures::Get().Ball(color, true));
    }
    // Both preferences are set before the screen opens, so the tickets and balls are built with
    // them from the start.
    PlayPreferences::SetColourSafeBalls(true);
    PlayPreferences::SetLargeTicketNumbers(true);
    Open();
    Json state = livetest::RoomState(
        Json::array({livetest::Ticket("t1", 0), livetest::Ticket("t2", 2), livetest::Ticket("t3", 6)}));
    const char* colors[] = {"blue", "red", "white", "green", "gold"};
    const int numbers[] = {3, 19, 35, 50, 66, 8, 24, 40, 55, 71};
    // The colour repeats after five balls while the count runs from 1 to 10. The last ball is i =
    // 9, number 71: 9 % 5 = 4 selects gold, which is expected to show as the safe ball of
    // BallColor::Other.
    for (std::size_t i = 0; i < std::size(numbers); ++i) {
        state["withdrawNumberList"].push_back({{"number", numbers[i]},
                                               {"color", colors[i % 5]},
                                               {"totalWithdrawCount", i + 1}});
    }
    state["winnerAnnouncementList"] = Json::array({"Ann won 1st Row: 12.5"});
    Room(state);
    Run(1.5);
    EXPECT_EQ(play->bingoBallPanelManager->panelCurrentBingoBall->imgBall->Sprite(),
              Pictures::Get().Ball(Pictures::BallColor::Other, true));
    ASSERT_EQ(play->ticketList.size(), 3u);
    EXPECT_FLOAT_EQ(play->ticketList[0]->GetNode()->Rect().Width(),
                    LiveGameScreens::LARGE_TICKET_WIDTH);
    EXPECT_TRUE(Shown(play->winnerAnnouncementPanel));
    // Both are the screen's children: the announcements lie above the row, clear of it.
    auto bottom = [](const engine::RectTransform& rect) {
        return rect.LocalPosition().y + rect.LocalRect().y;
    };
    const engine::RectTransform& row = play->transformTicketArea->Rect();
    // The row's lower edge plus its height is its upper edge, and the lower edge of the
    // announcements must not fall below it.
    EXPECT_GE(bottom(play->winnerAnnouncementPanel->Rect()), bottom(row) + row.Height());
    const std::string error = testsupport::SaveScreenshot(
        canvas, std::filesystem::path(BINGO_TEST_OUTPUT) / "live-colour-safe-large-numbers.png");
    EXPECT_EQ(error, "");
    // The picture shows the announcement whole, one line under the title: the list holds it
    // without scrolling it half out of view.
    const WinnerAnnouncementPanel& winners = *play->winnerAnnouncementPanel;
    EXPECT_LE(winners.transformContainer->Rect().Height(),
              winners.scrollRectPanel->GetNode()->Rect().Height());
}

} // namespace
