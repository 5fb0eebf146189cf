/*
 * Drives the pongo play panel through a live room as the server would: a test opens the panel,
 * answers with a room state, pushes events, and then reads the tickets, texts and sent requests. A
 * room state builds the tickets that later draws, taps and wins act on, so it has to come before
 * them. In manual mode a draw by itself marks nothing, but a room state marks what has been drawn
 * so far. Sent takes requests off a queue one at a time, so a request left unread can satisfy a
 * later check.
 */
#include "game/pongo/PongoGamePlayPanel.h"

#include "game/LiveGameFixture.h"
#include "game/TicketRowWidth.h"

#include "account/PlayPreferences.h"

#include "engine/Button.h"
#include "engine/Dropdown.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "game/bingo/BingoGameWinningList.h"
#include "game/bingo/BingoTicketSingleCellData.h"
#include "game/bingo/PrefabPongoGameTicket4x4.h"
#include "game/bingo/PrefabPongoWinningPatternPanel.h"
#include "game/pongo/PongoGamePanel.h"
#include "lobby/GamePlanPanel.h"
#include "lobby/LobbyPanel.h"
#include "net/LobbyRecords.h"
#include "platform/DropEffect.h"
#include "scene/LiveGameScreens.h"
#include "shell/UtilityLoaderPanel.h"
#include "support/HeadlessFrontEnd.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using livetest::Json;
using UnityConstants::GAME_STATUS;

constexpr const char* GAME_ID = "pongo-game-1";
constexpr const char* NAMESPACE = "pongo1";
constexpr const char* ROOM = "/pongo1";

// Ticket `k`: row r, column c holds 15c + 1 + r + k.
std::vector<int> TicketNumbers(int k) {
    // The 16 numbers run row by row. For k = 0 the first row is 1, 16, 31, 46, and i = 5 is row 1,
    // column 1, which gives 15 + 1 + 1 + 0 = 17.
    std::vector<int> numbers;
    for (int i = 0; i < 16; ++i) {
        numbers.push_back(15 * (i % 4) + 1 + i / 4 + k);
    }
    return numbers;
}

// The selected list holds the marks the server kept for the ticket, which need not agree with the
// numbers drawn.
Json Ticket(const std::string& id, int k, std::vector<int> selected = {}) {
    return Json{{"id", id},
                {"ticketNumber", "T" + id},
                {"ticketCellNumberList", TicketNumbers(k)},
                {"selectedNumber", selected}};
}

Json RoomState(Json tickets, const std::vector<int>& drawn = {},
               const std::string& status = "Running", bool automatic = true) {
    // The withdraw count is taken from the drawn list, so the two agree: two drawn numbers show as
    // 02/60 on the panel.
    return Json{{"activePlayers", 3},
                {"totalWithdrawCount", static_cast<int>(drawn.size())},
                {"maxWithdrawCount", 60},
                {"withdrawNumberList", livetest::Drawn(drawn)},
                {"ticketList", std::move(tickets)},
                {"gameStatus", status},
                {"autoModeEnable", automatic}};
}

class PongoGamePlayPanelTest : public livetest::LiveRoomTest<PongoGamePanel, PongoGamePlayPanel> {
protected:
    PongoGamePlayPanelTest() : LiveRoomTest(GAME_ID, NAMESPACE, ROOM) {}

    void SetUp() override {
        // The base set-up has to run first, because the panels are looked up through the ui it
        // provides.
        LiveRoomTest::SetUp();
        container = ui->pongoGamePanel;
        play = container->pongoGamePlayPanel;
    }

    // Play on the game's pongo card, which chose the pongo namespace first.
    void Open() {
        GameSocketManager::SetSocketPongoGameNamespace(NAMESPACE);
        OpenPlay();
    }

    // The marks come back in ticket order, row by row, not in the order drawn. Marking 1, 2 and
    // then 16 gives 1, 16, 2, since 16 sits in the first row and 2 in the second.
    static std::vector<int> Marked(const BingoTicket* ticket) {
        return ticket->GetListOfMarkedNumbers();
    }
};

TEST_F(PongoGamePlayPanelTest, TheRoomIsFollowedOnThePongoNamespaceWith4x4Tickets) {
    Open();
    const auto subscribe = Sent("SubscribeRoom");
    ASSERT_TRUE(subscribe);
    EXPECT_EQ(subscribe->nsp, ROOM);
    // The loader covers the wait between the subscription and the room state, and goes away once
    // that state arrives.
    EXPECT_TRUE(Shown(ui->loaderPanel));
    EXPECT_EQ(container->GameId(), GAME_ID);

    Room(RoomState(Json::array({Ticket("a", 0), Ticket("b", 1)}), {1, 2}));
    ASSERT_EQ(play->ticketList.size(), 2u);
    EXPECT_EQ(play->ticketList[0]->ticketCellList.size(), 16u);
    EXPECT_EQ(Marked(play->ticketList[0]), (std::vector<int>{1, 2}));
    EXPECT_EQ(play->txtActivePlayers->Text(), "03");
    EXPECT_EQ(play->txtWithdrawNumberStats->Text(), "02/60");
    EXPECT_FALSE(Shown(ui->loaderPanel));
    // Pongo tickets offer no claim.
    EXPECT_EQ(play->ticketList[0]->btnTicketSubmit, nullptr);

    // The second argument is the total number of draws so far, which the statistics text shows as
    // 03. In automatic mode the draw marks the ticket without a tap.
    Draw(16, 3);
    EXPECT_EQ(Marked(play->ticketList[0]), (std::vector<int>{1, 16, 2}));
    EXPECT_EQ(play->txtWithdrawNumberStats->Text(), "03/60");
}

TEST_F(PongoGamePlayPanelTest, FourTickets200WideFitSideBySideFromAPanel871Wide) {
    Open();
    engine::Node* frame = canvas->AddChild("Width");
    // Both anchors sit on one point, so the size delta set below is the frame's full width and
    // does not depend on the canvas.
    frame->Rect().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    play->rectTransform = &frame->Rect();
    play->prefabPongoGameTicket4X4.width = 200;
    // 4 x (200 + 20) - 20 = 860 must be below the width less 10.
    const struct {
        float width;
        // The comparison is strict: 870 - 10 = 860 is not below 860, so the tickets do not fit,
        // while 871 - 10 = 861 leaves room.
        bool fits;
    } cases[] = {{870, false}, {871, true}, {1200, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        frame->Rect().SetSizeDelta({c.width, 100});
        EXPECT_EQ(play->GetTicketContainerTransform(4), c.fits ? play->transformNormalTicketContainer
                                                               : play->transformTicketContainer);
    }
}

// The designed widths: four tickets need 4 x (300 + 20) - 20 = 1260 side by side in the normal
// template and 4 x (410 + 20) - 20 = 1700 in the large-number one, below the width less 10.
TEST_F(PongoGamePlayPanelTest, TheWidthTestTakesTheTicketTemplateInForce) {
    Open();
    // Each case gives the panel width, whether large numbers are on, and whether four tickets fit.
    // 1271 - 10 = 1261 exceeds 1260 but not 1700. For large numbers 1710 - 10 = 1700 just fails
    // and 1711 passes.
    livetest::ExpectTicketContainers(canvas, play, 4,
                                     {{1271, false, true}, {1271, true, false},
                                      {1710, true, false}, {1711, true, true}});
}

// For the eye: a running pongo game switched to large numbers while it is shown, one ticket
// three numbers from its win with the three-to-go rings.
TEST_F(PongoGamePlayPanelTest, ScreenshotOfLargeNumbersSwitchedOnDuringAGame) {
    Open();
    // The 13 drawn numbers fill three columns of ticket a and the top of the fourth, which leaves
    // 47, 48 and 49. That is why the cell with 47 must be highlighted below.
    Room(RoomState(Json::array({Ticket("a", 0), Ticket("b", 1), Ticket("c", 5)}),
                   {1, 2, 3, 4, 16, 17, 18, 19, 31, 32, 33, 34, 46}));
    ASSERT_TRUE(Control(LiveGameScreens::THREE_TO_GO_BUTTON_NAME)->Click());
    // The preference changes after the tickets are built, so the panel has to carry the new size
    // over to tickets already on show.
    PlayPreferences::SetLargeTicketNumbers(true);
    Run(1.5);
    ASSERT_EQ(play->ticketList.size(), 3u);
    EXPECT_TRUE(CellWith(play->ticketList[0], 47)->Highlighted());
    EXPECT_EQ(play->ticketList[0]->GetNode()->Parent(), play->transformNormalTicketContainer);
    EXPECT_FLOAT_EQ(play->ticketList[0]->GetNode()->Rect().Width(),
                    LiveGameScreens::LARGE_TICKET_WIDTH);
    const std::string error = testsupport::SaveScreenshot(
        canvas, std::filesystem::path(BINGO_TEST_OUTPUT) / "live-pongo-large-numbers.png");
    EXPECT_EQ(error, "");
}

TEST_F(PongoGamePlayPanelTest, TheOptionsActWhileTheGameWaitsOrHasFinished) {
    for (const char* status : {"Waiting", "Finished"}) {
        SCOPED_TRACE(status);
        Open();
        Room(RoomState(Json::array({Ticket("a", 0)}), {1, 2}, status, false));
        // Requests sent while the panel opened are emptied out, so that each check below sees the
        // request made by its own control.
        while (Sent("ChangePlayerGameOptions")) {
        }
        EXPECT_TRUE(play->dropdownNumberSelectionMode->IsInteractable());

        Control(LiveGameScreens::BEST_CARD_BUTTON_NAME)->Click();
        EXPECT_TRUE(play->IsBestCardFirstActive());
        // The request is read at once, because the same event name is used by the next two options
        // as well.
        auto sent = Sent("ChangePlayerGameOptions");
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->nsp, ROOM);
        EXPECT_EQ(sent->args[0]["bestCardFirstEnable"], true);

        Control(LiveGameScreens::THREE_TO_GO_BUTTON_NAME)->Click();
        EXPECT_TRUE(play->Is3TGActive());
        EXPECT_TRUE(Sent("ChangePlayerGameOptions"));

        // The room started in manual mode, so this choice is a real change of mode and has to be
        // reported to the server.
        play->dropdownNumberSelectionMode->SetValue(PongoGamePlayPanel::AUTOMATIC_MARKING);
        EXPECT_TRUE(play->AutoNumberSelectionActive());
        sent = Sent("ChangePlayerGameOptions");
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->args[0].size(), 6u);

        Control(LiveGameScreens::AUTO_DAUB_BUTTON_NAME)->Click();
        EXPECT_TRUE(Sent("AutoDuab"));
        // The panel is closed so that the second status starts from a newly opened room rather
        // than from the options set in this round.
        MyExtension::Close(container);
    }
}

TEST_F(PongoGamePlayPanelTest, AReconnectionInManualModeMarksEveryDrawnNumberOnEveryTicket) {
    Open();
    // The server kept a mark of 3, which was never drawn: the drawn numbers are what shows.
    Room(RoomState(Json::array({Ticket("a", 0, {3}), Ticket("b", 1)}), {2, 17}, "Running", false));
    // Ticket a does hold 3, in its third row, so the missing mark comes from the draw list and not
    // from the ticket's layout.
    EXPECT_EQ(Marked(play->ticketList[0]), (std::vector<int>{2, 17}));
    EXPECT_EQ(Marked(play->ticketList[1]), (std::vector<int>{2, 17}));

    // Drawn while the connection was lost; in manual mode nothing marks them until the room
    // state that answers the reconnection.
    play->Reconnect();
    EXPECT_TRUE(Sent("SubscribeRoom"));
    Room(RoomState(Json::array({Ticket("a", 0), Ticket("b", 1)}), {2, 17, 32, 4}, "Running",
                   false));
    ASSERT_EQ(play->ticketList.size(), 2u);
    // Both tickets carry all four numbers: ticket b has 2, 17 and 32 in its first row and 4 in its
    // third, so the expected order is the same for both.
    EXPECT_EQ(Marked(play->ticketList[0]), (std::vector<int>{2, 17, 32, 4}));
    EXPECT_EQ(Marked(play->ticketList[1]), (std::vector<int>{2, 17, 32, 4}));
    // The player in manual mode can mark the next number by touch.
    EXPECT_TRUE(CellWith(play->ticketList[0], 47)->button->IsInteractable());
}

TEST_F(PongoGamePlayPanelTest, AFullHouseShowsTheWinAndLeavesTheTicketUnclaimed) {
    Open();
    Room(RoomState(Json::array({Ticket("a", 0)}), {1, 2}));
    PrefabPongoGameTicket4x4* ticket = play->ticketList[0];
    // The ticket id matches but the game id does not, and that is enough for the message to be
    // ignored.
    Push("PatternCompleted", {{"gameId", "other"}, {"ticketId", "a"}, {"fullHouse", true}});
    EXPECT_FALSE(Shown(ticket->PatternMessageContainer()));

    Push("PatternCompleted",
         {{"gameId", GAME_ID}, {"ticketId", "a"}, {"fullHouse", true}, {"patternName", "Full House"}});
    EXPECT_TRUE(Shown(ui->Animations));
    EXPECT_TRUE(Shown(ticket->PatternMessageContainer()));
    EXPECT_EQ(ticket->txtPatternWinningNotification->Text(),
              "Congratulations! You have won <color=\"yellow\">Full House</color>");
    EXPECT_FALSE(ticket->gameTicketData.ticketSubmitted);
    // The win is announced by the server and is not worked out from the marks. The ticket keeps
    // the two marks it had, although a full house covers 16 cells.
    EXPECT_EQ(ticket->SelectedNumberCount(), 2);
    EXPECT_EQ(ticket->gameObjectTicketResult, nullptr);
}

TEST_F(PongoGamePlayPanelTest, ManualTapsAreCheckedAndReportedOnThePongoNamespace) {
    Open();
    Room(RoomState(Json::array({Ticket("a", 0)}), {}, "Waiting", false));
    BingoTicketSingleCellData* cell = CellWith(play->ticketList[0], 16);
    // The cell accepts touches while the game still waits. The tap itself is refused later, by the
    // check on the game's state.
    ASSERT_TRUE(cell->button->IsInteractable());
    Draw(16, 1);
    cell->button->Click(); // drawn, but the game waits
    EXPECT_FALSE(cell->isNumberSelected);

    // The start changes the state of the room in place. The cell fetched earlier is used again
    // below, so the tickets must not be rebuilt here.
    Push("GameStart", Json::object());
    CellWith(play->ticketList[0], 31)->button->Click(); // not drawn
    // A refused tap sends nothing. This also confirms that the queue holds no earlier selection
    // before the accepted tap.
    EXPECT_FALSE(Sent("SelectTicketNumber"));
    cell->button->Click();
    EXPECT_TRUE(cell->isNumberSelected);
    const auto sent = Sent("SelectTicketNumber");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->nsp, ROOM);
    EXPECT_EQ(sent->args[0]["number"], 16);
}

TEST_F(PongoGamePlayPanelTest, PongoWinningsAreKeptAndShownInTheWinningsList) {
    Open();
    Room(RoomState(Json::array({Ticket("a", 0)})));
    BingoGameWinningList* list = ui->bingoGameWinningList;
    Control(LiveGameScreens::MY_WINNINGS_BUTTON_NAME)->Click();
    EXPECT_FALSE(Shown(list)); // nothing won yet

    Json winnings = Json::object();
    for (const char* name : {"firstColumn", "secondColumn", "thirdColumn", "fourthColumn",
                             "firstRow", "secondRow", "thirdRow", "fourthRow", "fourCorners",
                             "fourCenterSquares", "rightDiagonalLine", "leftDiagonalLine",
                             "fullHouse"}) {
        winnings[name] = {{"prize", 2.5}, {"status", false}};
    }
    // One pattern is won, with a prize of 7 that differs from the 2.5 of the others, so finding a
    // 7 in its text shows that the right entry was read.
    winnings["fourCenterSquares"] = {{"prize", 7}, {"status", true}};
    Push("PongoWinnings", winnings);
    // The winnings are stored when they arrive, with the list closed, and the button shows them
    // from there.
    ASSERT_TRUE(play->gameHistory->pongoGamePatternWinnings);
    Control(LiveGameScreens::MY_WINNINGS_BUTTON_NAME)->Click();
    ASSERT_TRUE(Shown(list));
    // The list is shared with bingo: the four centre squares of pongo take the place of bingo's
    // nine, and the fifth column and row are hidden because a pongo ticket is 4x4.
    EXPECT_NE(list->nineCenterSquare->txtPrize->Text().find('7'), std::string::npos);
    EXPECT_FALSE(Shown(list->fifthColumn));
    EXPECT_FALSE(Shown(list->fifthRow));

    // While the list is open, new winnings rewrite it.
    winnings["fullHouse"] = {{"prize", 40}, {"status", true}};
    Push("PongoWinnings", winnings);
    EXPECT_NE(list->fullHouse->txtPrize->Text().find("40"), std::string::npos);
}

TEST_F(PongoGamePlayPanelTest, TheBackButtonShowsTheGamePlanAndLeavesTheRoom) {
    Open();
    Room(RoomState(Json::array({Ticket("a", 0)})));
    Control(LiveGameScreens::BACK_BUTTON_NAME)->Click();
    Frame();
    EXPECT_TRUE(Shown(lobby->gamePlanPanel));
    EXPECT_FALSE(Shown(play));
    EXPECT_EQ(container->GameId(), "");
    const auto leave = Sent("UnSubscribeRoom");
    ASSERT_TRUE(leave);
    // The panel has already cleared its own game id by now, so the id in this request must have
    // been read before the clearing.
    EXPECT_EQ(leave->args[0]["gameId"], GAME_ID);
}

TEST_F(PongoGamePlayPanelTest, AFinishedGameWithoutAHostEndsTheSessionAtTheGamePlan) {
    Open();
    Room(RoomState(Json::array({Ticket("a", 0)}), {1}, "Finished"));
    // This stops one second short of the limit, where no message may show yet. The next 1.5
    // seconds pass the limit by half a second.
    Run(PongoGamePlayPanel::SESSION_END_SECONDS - 1);
    EXPECT_FALSE(Shown(popup));
    Run(1.5);
    ASSERT_TRUE(PopupShows(PongoGamePlayPanel::SESSION_END_MESSAGE));
    popup->btnOk->Click();
    Frame();
    EXPECT_TRUE(Shown(lobby->gamePlanPanel));
    EXPECT_FALSE(Shown(play));
}

TEST_F(PongoGamePlayPanelTest, TheDemonstrationBuildsItsRoomAndDrawsTwentyNumbers) {
    Open();
    // No room state is answered here: the demonstration fills the tickets, marks and draw history
    // by itself.
    play->OnSubscribeDummy();
    ASSERT_EQ(play->ticketList.size(), 2u);
    EXPECT_EQ(Marked(play->ticketList[0]), (std::vector<int>{5, 22}));
    EXPECT_EQ(play->withdrawNumberDataHistoryList.size(), 3u);

    play->StartRoutine(play->DummyGamePlay());
    // The wait covers the opening delay and twenty draws, with one second to spare for the closing
    // message.
    Run(PongoGamePlayPanel::DUMMY_START_SECONDS + 20 * PongoGamePlayPanel::DUMMY_DRAW_SECONDS + 1);
    // The three draws of the demonstration's room stay in the history, so twenty more make 23,
    // while the list of demonstration balls holds just the twenty new ones.
    EXPECT_EQ(play->withdrawNumberDataHistoryList.size(), 23u);
    ASSERT_EQ(play->dummyBingoNumberList.size(), 20u);
    for (const auto& ball : play->dummyBingoNumberList) {
        EXPECT_TRUE(ball.number >= 1 && ball.number <= 90);
        // The colours change after each 18 numbers, with the upper bound included: 18 is blue, 19
        // is green, 54 is red, 55 is yellow and 73 is purple.
        EXPECT_EQ(ball.color, ball.number <= 18 ? "blue" : ball.number <= 36 ? "green"
                              : ball.number <= 54 ? "red" : ball.number <= 72 ? "yellow"
                                                                               : "purple");
    }
    ASSERT_TRUE(PopupShows(PongoGamePlayPanel::DUMMY_FINISH_MESSAGE));
    popup->btnOk->Click();
    EXPECT_TRUE(Shown(ui->gameScoreCardPanel));
}

} // namespace
