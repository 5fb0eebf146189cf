/*
 * Drives the live bingo screen through a scripted server and checks its game rules: subscribing,
 * building tickets, marking numbers, the play options, numbers to go, claims, session end and
 * layout. Tests open the screen, deliver a room state or a broadcast, then compare the panel's
 * state with what it shows and with the requests it sent. The order matters, as a draw or a tap
 * acts on tickets that a room state has put there, and taps and options count only while the game
 * is running. Table-driven tests close and reopen the screen between cases where tickets from one
 * case would disturb the next.
 */
#include "game/bingo/BingoGamePlayPanel.h"
#include "game/LiveGameFixture.h"
#include "game/TicketRowWidth.h"

#include "account/PlayPreferences.h"
#include "engine/LayoutGroup.h"
#include "engine/RectTransform.h"
#include "lobby/GamePlanPanel.h"
#include "lobby/LobbyPanel.h"
#include "shell/UtilityLoaderPanel.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace livetest;
using UnityConstants::GAME_STATUS;

// Adds nothing to the fixture. The separate type gives these tests a suite name of their own.
class BingoGamePlayPanelTest : public LiveGameTest {};

TEST_F(BingoGamePlayPanelTest, OpeningSubscribesTheRoomAndTheContainerNamesTheGame) {
    EXPECT_EQ(container->GameId(), "");
    Open();
    const auto subscribe = Sent("SubscribeRoom");
    ASSERT_TRUE(subscribe);
    // The request must go out on the room's own namespace, with the game named in its first
    // argument.
    EXPECT_EQ(subscribe->nsp, ROOM);
    EXPECT_EQ(subscribe->args[0]["gameId"], GAME_ID);
    EXPECT_TRUE(Shown(loader));
    EXPECT_EQ(container->GameId(), GAME_ID);

    // Closing the container is enough to leave the room: the panel sends the unsubscription
    // itself, naming the same game.
    MyExtension::Close(container);
    EXPECT_EQ(container->GameId(), "");
    const auto leave = Sent("UnSubscribeRoom");
    ASSERT_TRUE(leave);
    EXPECT_EQ(leave->args[0]["gameId"], GAME_ID);
}

TEST_F(BingoGamePlayPanelTest, CountersShowTwoDigitsAndTheStatsHideWithoutAMaximum) {
    Open();
    // Seven numbers are drawn, so the statistic reads 07/75. The five active players come from the
    // fixture's room state.
    Json state = RoomState(Json::array(), {3, 17, 33, 48, 62, 5, 20});
    Room(state);
    EXPECT_EQ(play->txtActivePlayers->Text(), "05");
    EXPECT_EQ(play->txtWithdrawNumberStats->Text(), "07/75");
    EXPECT_TRUE(Shown(play->txtWithdrawNumberStats));

    Push("GameOnlinePlayerCount", {{"activePlayers", 123}});
    Push("PlayerCountNearToWin", {{"remainingPlayerCount", 4}});
    // Two digits is a minimum width for the player count: 5 becomes 05, but 123 is not cut. The
    // near-to-win count is not padded and stays 4.
    EXPECT_EQ(play->txtActivePlayers->Text(), "123");
    EXPECT_EQ(play->txtPlayerCountNearToWin->Text(), "4");

    // A maximum of 0 hides the label, so the player does not see a total out of nothing.
    state["maxWithdrawCount"] = 0;
    Room(state);
    EXPECT_FALSE(Shown(play->txtWithdrawNumberStats));
}

TEST_F(BingoGamePlayPanelTest, TicketsAreBuiltOnePerFrameAndTheLoaderHidesAtTheEnd) {
    Open();
    // Push delivers the state without waiting for the build, so the row can be observed half done.
    Push("SubscribeRoom", RoomState(Json::array({Ticket("a", 0), Ticket("b", 1), Ticket("c", 2)})));
    // The first ticket is built while the message is being handled and the second one a frame
    // later. The loader has to stay up until the build has ended, not just until tickets appear.
    EXPECT_EQ(play->ticketList.size(), 1u);
    EXPECT_TRUE(Shown(loader));
    Frame();
    EXPECT_EQ(play->ticketList.size(), 2u);
    EXPECT_TRUE(Shown(loader));
    Frame(2);
    // The extra parentheses keep the commas inside the braces from being read as separators
    // between macro arguments.
    EXPECT_EQ(Order(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(play->TicketBuildRunning());
    EXPECT_FALSE(Shown(loader));
}

TEST_F(BingoGamePlayPanelTest, ARoomStateWithoutTicketsHidesTheLoaderAtOnce) {
    Open();
    // With nothing to build there is no last ticket to hide the loader, so the handler has to do
    // so itself.
    Push("SubscribeRoom", RoomState(Json::array()));
    EXPECT_FALSE(play->TicketBuildRunning());
    EXPECT_FALSE(Shown(loader));
}

TEST_F(BingoGamePlayPanelTest, ANewRoomStateStopsTheRunningBuild) {
    Open();
    Push("SubscribeRoom", RoomState(Json::array({Ticket("a", 0), Ticket("b", 1), Ticket("c", 2)})));
    // The second state arrives while the first build is still under way. If that build were not
    // stopped, b and c would be mixed in with x and y.
    Room(RoomState(Json::array({Ticket("x", 3), Ticket("y", 4)})));
    // "a" was built before the second state came; "b" and "c" never were.
    EXPECT_EQ(Order(), (std::vector<std::string>{"a", "x", "y"}));
    EXPECT_FALSE(Shown(loader));
}

TEST_F(BingoGamePlayPanelTest, AReconnectionReusesTheTicketsAndKeepsTheirMarks) {
    Open();
    Room(RoomState(Json::array({Ticket("a", 0)}), {1}));
    PrefabBingoGameTicket5x5* ticket = TicketAt(0);
    Draw(16, 2);
    EXPECT_EQ(ticket->GetListOfMarkedNumbers(), (std::vector<int>{1, 16}));

    GameSocketManager::OnSocketReconnected.Invoke();
    // One subscription comes from opening the screen and the other from the reconnection, so two
    // have to be found.
    ASSERT_TRUE(Sent("SubscribeRoom"));
    ASSERT_TRUE(Sent("SubscribeRoom"));
    Room(RoomState(Json::array({Ticket("a", 0)}), {1, 16, 31}));
    ASSERT_EQ(play->ticketList.size(), 1u);
    // The pointer is compared because equal contents would not show whether the ticket was reused
    // or built again.
    EXPECT_EQ(TicketAt(0), ticket);
    EXPECT_EQ(ticket->GetListOfMarkedNumbers(), (std::vector<int>{1, 16, 31}));
    // The history is replaced by the list in the room state. Adding its three numbers to the two
    // already known would give 5.
    EXPECT_EQ(play->withdrawNumberDataHistoryList.size(), 3u);
}

TEST_F(BingoGamePlayPanelTest, InManualModeTheRoomStateShowsTheMarksTheServerKept) {
    Open();
    // The third argument of Ticket lists the marks the server stored. Of the drawn 1, 16 and 31
    // only 16 was marked, and in manual mode the other two must stay open.
    Json state = RoomState(Json::array({Ticket("a", 0, {16})}), {1, 16, 31});
    state["autoModeEnable"] = false;
    Room(state);
    EXPECT_EQ(TicketAt(0)->GetListOfMarkedNumbers(), (std::vector<int>{16}));
    EXPECT_EQ(play->dropdownNumberSelectionMode->Value(), BingoGamePlayPanel::MANUAL_MARKING);
    // Shown, not sent back.
    EXPECT_FALSE(Sent("ChangePlayerGameOptions"));
    EXPECT_TRUE(TicketAt(0)->ManualSelectionAllowed());
}

TEST_F(BingoGamePlayPanelTest, UnreadableBroadcastsAreIgnoredAndMarkNothing) {
    Open();
    Room(RoomState(Json::array({Ticket("a", 0)})));
    struct Case {
        const char* name;
        Json data;
    };
    // Valid numbers are whole numbers from 1 to 75. The table tries the values just outside both
    // ends, a number given as text, a missing number and a payload that is not an object.
    const std::vector<Case> draws = {
        {"number 0", {{"number", 0}}},
        {"number 76", {{"number", 76}}},
        {"number as text", {{"number", "16"}}},
        {"no number", {{"color", "red"}}},
        {"not an object", Json::array({16})},
    };
    for (const Case& c : draws) {
        SCOPED_TRACE(c.name);
        Push("WithdrawBingoBall", c.data);
        EXPECT_TRUE(TicketAt(0)->GetListOfMarkedNumbers().empty());
        // An ignored draw must stay out of the history as well, since automatic marking later uses
        // the numbers drawn so far.
        EXPECT_TRUE(play->withdrawNumberDataHistoryList.empty());
    }
    Push("GameOnlinePlayerCount", {{"activePlayers", "many"}});
    EXPECT_EQ(play->txtActivePlayers->Text(), "05");
    // This broadcast has no ticketId. If it were applied to the ticket at hand, the count would
    // turn into the claimed value instead of staying 0.
    Push("PatternCompleted", {{"gameId", GAME_ID}, {"fullHouse", true}});
    EXPECT_EQ(TicketAt(0)->SelectedNumberCount(), 0);
}

TEST_F(BingoGamePlayPanelTest, AnUnreadableRoomStateLeavesTheScreenAsItWas) {
    Open();
    Room(RoomState(Json::array({Ticket("a", 0)}), {1}));
    Json shortTicket = Ticket("b", 1);
    // Removing the entry at index 0 leaves 24 numbers, one short of the 25 cells of a 5 x 5
    // ticket.
    shortTicket["ticketCellNumberList"].erase(0);
    Json badCell = Ticket("b", 1);
    badCell["ticketCellNumberList"][3] = 80;
    const std::vector<std::pair<const char*, Json>> cases = {
        {"a ticket with 24 numbers", RoomState(Json::array({shortTicket}))},
        {"a cell number of 80", RoomState(Json::array({badCell}))},
        {"a drawn number of 99", RoomState(Json::array(), {99})},
        {"a count of the wrong kind", [] {
             Json s = RoomState(Json::array());
             s["activePlayers"] = "five";
             return s;
         }()},
        {"a ticket without an id", [] {
             Json t = Ticket("c", 2);
             t.erase("id");
             return RoomState(Json::array({t}));
         }()},
    };
    for (const auto& [name, state] : cases) {
        SCOPED_TRACE(name);
        // A state is taken whole or not at all. These states differ from the shown one in their
        // tickets and draws, so a partly applied one would change the row, the mark on 1 or the
        // 01/75.
        Room(state);
        EXPECT_EQ(Order(), (std::vector<std::string>{"a"}));
        EXPECT_EQ(TicketAt(0)->GetListOfMarkedNumbers(), (std::vector<int>{1}));
        EXPECT_EQ(play->txtWithdrawNumberStats->Text(), "01/75");
        EXPECT_FALSE(Shown(loader));
    }
}

TEST_F(BingoGamePlayPanelTest, DrawnNumbersMarkOnlyTheirCellsAndNeverTheFreeCell) {
    Open();
    Room(RoomState(Json::array({Ticket("a", 0), Ticket("b", 5)})));
    Draw(1);
    EXPECT_EQ(TicketAt(0)->GetListOfMarkedNumbers(), (std::vector<int>{1}));
    EXPECT_TRUE(TicketAt(1)->GetListOfMarkedNumbers().empty());
    // 75 is on neither ticket.
    Draw(75, 2);
    // The sum over both tickets is still the single mark from the first draw, so 75 has marked
    // nothing.
    EXPECT_EQ(TicketAt(0)->SelectedNumberCount() + TicketAt(1)->SelectedNumberCount(), 1);
    // The cells are listed from index 0, and the centre of a 5 x 5 ticket is 2 x 5 + 2 = 12.
    EXPECT_FALSE(TicketAt(0)->ticketCellList[12]->isNumberSelected);
    // The statistic counts draws, not marks: it moves to 02 although the second number is on
    // neither ticket.
    EXPECT_EQ(play->txtWithdrawNumberStats->Text(), "02/75");
}

TEST_F(BingoGamePlayPanelTest, ManualTapsCountOnlyForDrawnNumbersWhileRunning) {
    Open();
    Json state = RoomState(Json::array({Ticket("a", 0)}), {}, "Waiting");
    state["autoModeEnable"] = false;
    Room(state);
    BingoTicketSingleCellData* cell = CellWith(TicketAt(0), 16);
    ASSERT_NE(cell, nullptr);
    // The button can be pressed even before the start, so the taps below are turned down by the
    // game's rules and not by a disabled button.
    ASSERT_TRUE(cell->button->IsInteractable());

    cell->button->Click(); // not drawn, not running
    Draw(16);
    cell->button->Click(); // drawn, still waiting
    EXPECT_FALSE(cell->isNumberSelected);
    EXPECT_FALSE(Sent("SelectTicketNumber"));

    // GameStart turns the status from waiting to running, which makes the later taps count.
    Push("GameStart", Json::object());
    CellWith(TicketAt(0), 31)->button->Click(); // running, not drawn
    EXPECT_FALSE(Sent("SelectTicketNumber"));
    // Number 16 was drawn before the game started and still counts as drawn, so the same tap that
    // was ignored above is now accepted and reported.
    cell->button->Click();
    EXPECT_TRUE(cell->isNumberSelected);
    auto sent = Sent("SelectTicketNumber");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->args[0]["ticketId"], "a");
    EXPECT_EQ(sent->args[0]["number"], 16);
    EXPECT_EQ(sent->args[0]["selected"], true);

    // A second tap takes the mark away and is also reported, so the server's copy of the marks
    // follows.
    cell->button->Click();
    EXPECT_FALSE(cell->isNumberSelected);
    sent = Sent("SelectTicketNumber");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->args[0]["selected"], false);
    // The free cell never takes a tap.
    EXPECT_FALSE(TicketAt(0)->ticketCellList[12]->button->IsInteractable());
}

TEST_F(BingoGamePlayPanelTest, OptionsActOnlyWhileRunningAndTellTheServer) {
    Open();
    Room(RoomState(Json::array({Ticket("a", 0)}), {}, "Waiting"));
    // While waiting, a tap must change neither the local switch nor anything on the server, hence
    // both are checked.
    Control(LiveGameScreens::BEST_CARD_BUTTON_NAME)->Click();
    Control(LiveGameScreens::THREE_TO_GO_BUTTON_NAME)->Click();
    EXPECT_FALSE(play->IsBestCardFirstActive());
    EXPECT_FALSE(play->Is3TGActive());
    EXPECT_FALSE(play->dropdownNumberSelectionMode->IsInteractable());
    EXPECT_FALSE(Sent("ChangePlayerGameOptions"));

    Push("GameStart", Json::object());
    EXPECT_TRUE(play->dropdownNumberSelectionMode->IsInteractable());
    Control(LiveGameScreens::BEST_CARD_BUTTON_NAME)->Click();
    EXPECT_TRUE(play->IsBestCardFirstActive());
    EXPECT_EQ(play->imgBestCardFirstIndicator->Color(), (engine::Color{0, 1, 0, 1}));
    auto sent = Sent("ChangePlayerGameOptions");
    ASSERT_TRUE(sent);
    // The whole set of options is sent even when a single one has changed.
    EXPECT_EQ(sent->args[0].size(), 5u);
    EXPECT_EQ(sent->args[0]["bestCardFirstEnable"], true);

    // Three-to-go only switches on; a second tap sends the options again.
    for (int tap = 0; tap < 2; ++tap) {
        Control(LiveGameScreens::THREE_TO_GO_BUTTON_NAME)->Click();
        EXPECT_TRUE(play->Is3TGActive());
        sent = Sent("ChangePlayerGameOptions");
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->args[0]["threeToGoEnable"], true);
    }

    // SetValue acts like a choice by the player here, unlike the value taken over from a room
    // state, so it is reported to the server.
    play->dropdownNumberSelectionMode->SetValue(BingoGamePlayPanel::MANUAL_MARKING);
    EXPECT_FALSE(play->AutoNumberSelectionActive());
    sent = Sent("ChangePlayerGameOptions");
    ASSERT_TRUE(sent);
    // Changing the marking mode sends six fields where best-card-first sent five. The ticketList
    // among them travels as text and not as a JSON array.
    EXPECT_EQ(sent->args[0].size(), 6u);
    EXPECT_EQ(sent->args[0]["autoModeEnable"], false);
    EXPECT_TRUE(sent->args[0]["ticketList"].is_string());
}

TEST_F(BingoGamePlayPanelTest, AutoDaubMarksEveryNumberDrawnSoFar) {
    Open();
    Json state = RoomState(Json::array({Ticket("a", 0)}), {1, 16});
    state["autoModeEnable"] = false;
    Room(state);
    // The numbers are already drawn but unmarked in manual mode, so the marks seen after the tap
    // can only come from the button.
    EXPECT_TRUE(TicketAt(0)->GetListOfMarkedNumbers().empty());
    Control(LiveGameScreens::AUTO_DAUB_BUTTON_NAME)->Click();
    EXPECT_EQ(TicketAt(0)->GetListOfMarkedNumbers(), (std::vector<int>{1, 16}));
    ASSERT_TRUE(Sent("AutoDuab"));
}

TEST_F(BingoGamePlayPanelTest, BestCardFirstIsAStableOrderByMarks) {
    struct Case {
        const char* name;
        // Marks per ticket, or a claim result ("success", "fail").
        std::vector<Json> tickets;
        std::vector<std::string> order;
    };
    // In the first case t0 and t2 tie at 8 marks and keep their order, followed by t1 with 5 and
    // t3 with 2. In the last one the claim results outweigh real marks: success ranks above the 4
    // and fail below it.
    const std::vector<Case> cases = {
        {"8, 5, 8, 2", {8, 5, 8, 2}, {"t0", "t2", "t1", "t3"}},
        {"equal counts keep their order", {3, 3, 3}, {"t0", "t1", "t2"}},
        {"a claimed ticket first, a refused one last", {"fail", 4, "success"}, {"t2", "t1", "t0"}},
    };
    // Forty tickets of two counts, beyond the size where any sort happens to keep ties.
    Case many{"forty tickets, two counts", {}, {}};
    // Even tickets get no mark and odd ones get one, so the expected order is t1, t3 up to t39,
    // then t0, t2 up to t38.
    for (int i = 0; i < 40; ++i) {
        many.tickets.push_back(i % 2 == 0 ? 0 : 1);
    }
    for (int i = 1; i < 40; i += 2) {
        many.order.push_back("t" + std::to_string(i));
    }
    for (int i = 0; i < 40; i += 2) {
        many.order.push_back("t" + std::to_string(i));
    }
    std::vector<Case> all = cases;
    all.push_back(many);
    for (const Case& c : all) {
        SCOPED_TRACE(c.name);
        // The previous case has to be closed first, because tickets left from it would stay in the
        // row and be sorted along with the new ones.
        MyExtension::Close(container);
        Open();
        Json tickets = Json::array();
        for (std::size_t i = 0; i < c.tickets.size(); ++i) {
            // The number sets repeat after ten tickets, so t0 and t10 carry the same numbers. The
            // ids stay different, and the order is checked by id.
            const int k = static_cast<int>(i % 10);
            const auto numbers = TicketNumbers(k);
            if (c.tickets[i].is_string()) {
                tickets.push_back(Ticket("t" + std::to_string(i), k, {}, c.tickets[i]));
            } else {
                const int marks = c.tickets[i].get<int>();
                // The marks are the first numbers of the ticket. A count must stay at 12 or below,
                // since index 12 is the free cell. The largest one here is 8.
                std::vector<int> selected(numbers.begin(), numbers.begin() + marks);
                tickets.push_back(Ticket("t" + std::to_string(i), k, selected));
            }
        }
        Json state = RoomState(tickets);
        // Manual marking keeps the stored marks as the count to sort by. No numbers are drawn, so
        // automatic marking would have nothing to base them on.
        state["autoModeEnable"] = false;
        state["bestCardFirstEnable"] = true;
        Room(state);
        EXPECT_EQ(Order(), c.order);
        for (std::size_t i = 0; i < play->ticketList.size(); ++i) {
            // The nodes have to be moved as well as the list, or the screen would show a different
            // order from the one the panel works with.
            EXPECT_EQ(TicketAt(i)->GetNode()->GetSiblingIndex(), static_cast<int>(i));
        }
    }
}

// Winnings with the named patterns won and the rest open.
Json Winnings(const std::vector<std::string>& won) {
    Json winnings = Json::object();
    // A name in won that is not among these keys has no effect and raises no error, so a misspelt
    // pattern simply stays open.
    for (const char* key : {"firstColumn", "secondColumn", "thirdColumn", "fourthColumn",
                            "fifthColumn", "firstRow", "secondRow", "thirdRow", "fourthRow",
                            "fifthRow", "fourCorners", "nineCenterSquares", "rightDiagonalLine",
                            "leftDiagonalLine", "fullHouse"}) {
        const bool isWon = std::find(won.begin(), won.end(), key) != won.end();
        winnings[key] = {{"prize", 10}, {"status", isWon}};
    }
    return winnings;
}

TEST_F(BingoGamePlayPanelTest, NumbersToGoFollowDrawsWinningsAndManualMarks) {
    Open();
    // Ticket a's first row is 1 16 31 46 61; ticket b shares none of them.
    Room(RoomState(Json::array({Ticket("a", 0), Ticket("b", 7)}), {1, 16, 31}));
    engine::Label* label = TicketAt(0)->txtNumberToGo;
    ASSERT_NE(label, nullptr);
    // Ticket a still needs 46 and 61 for its first row. Ticket b has no drawn number, so its
    // nearest patterns are those through the free cell, with 4 of 5 cells left.
    EXPECT_EQ(TicketAt(0)->NumberToGo(), 2);
    EXPECT_EQ(label->Text(), "2 TO GO");
    EXPECT_TRUE(label->GetNode()->ActiveInHierarchy());
    EXPECT_EQ(TicketAt(1)->NumberToGo(), 4);

    // Number 46 brings ticket a to 1, while ticket b stays at 4. The counters therefore show one
    // ticket at 1TG, one at 4TG and none at 2TG.
    Draw(46, 4);
    EXPECT_EQ(label->Text(), "1 TO GO");
    EXPECT_EQ(play->txt1TGValue->Text(), "1TG: 1");
    EXPECT_EQ(play->txt4TGValue->Text(), "4TG: 1");
    EXPECT_EQ(play->txt2TGValue->Text(), "2TG: 0");
    // Each count has its own colour.
    EXPECT_NE(label->Color(), TicketAt(1)->txtNumberToGo->Color());

    // Once the first row is won, ticket a counts towards the left diagonal (1 and the centre).
    Push("BingoWinnings", Winnings({"firstRow"}));
    EXPECT_EQ(TicketAt(0)->NumberToGo(), 3);
    EXPECT_EQ(play->txt1TGValue->Text(), "1TG: 0");

    // In manual marking a draw changes nothing until the player marks it: 17 is on the diagonal.
    Push("GameStart", Json::object());
    // Switching to manual keeps the marks made so far. Only draws from here on wait for a tap.
    play->SetAutoNumberSelectionActive(false);
    Draw(17, 5);
    EXPECT_EQ(TicketAt(0)->NumberToGo(), 3);
    CellWith(TicketAt(0), 17)->button->Click();
    EXPECT_EQ(TicketAt(0)->NumberToGo(), 2);
    EXPECT_EQ(label->Text(), "2 TO GO");

    // A full house takes the ticket out of the count and hides its label.
    Push("PatternCompleted", {{"gameId", GAME_ID}, {"ticketId", "a"}, {"fullHouse", true},
                              {"patternName", "Full House"}});
    // With the full house won, the ticket has no goal left and returns a special value instead of
    // a number. Ticket b is unaffected and still makes up the one at 4TG.
    EXPECT_EQ(TicketAt(0)->NumberToGo(), NumbersToGo::NO_OPEN_PATTERN);
    EXPECT_FALSE(label->GetNode()->ActiveInHierarchy());
    EXPECT_EQ(play->txt4TGValue->Text(), "4TG: 1");
}

TEST_F(BingoGamePlayPanelTest, ThreeToGoHighlightsTicketsWithThreeNumbersOrFewerLeft) {
    struct Case {
        const char* name;
        int marks;
        std::string result;
        bool highlighted;
    };
    // The limit lies between the first two cases: 24 - 21 = 3 numbers left is highlighted, 24 - 20
    // = 4 is not. The claim results take the place of a count, success counting as close enough
    // and fail as not.
    const std::vector<Case> cases = {
        {"21 of 24 marked", 21, "", true},
        {"20 of 24 marked", 20, "", false},
        {"claimed with success", 0, "success", true},
        {"refused", 0, "fail", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MyExtension::Close(container);
        Open();
        auto numbers = TicketNumbers(0);
        // The free cell is taken out because it cannot be marked as a number. With it in the list,
        // 21 marks would include it and cover only 20 real numbers.
        numbers.erase(numbers.begin() + 12); // the free cell
        const std::vector<int> selected(numbers.begin(), numbers.begin() + c.marks);
        Json state = RoomState(Json::array({Ticket("a", 0, selected, c.result)}));
        state["autoModeEnable"] = false;
        state["threeToGoEnable"] = true;
        Room(state);
        PrefabBingoGameTicket5x5* ticket = TicketAt(0);
        EXPECT_EQ(ticket->TotalTicketNumberCount(), 24);
        bool any = false;
        for (auto* cell : ticket->ticketCellList) {
            any = any || cell->Highlighted();
            // The highlight is for numbers still missing, so a cell that is already marked must
            // not carry it, even on a highlighted ticket.
            EXPECT_FALSE(cell->isNumberSelected && cell->Highlighted());
        }
        EXPECT_EQ(any, c.highlighted);
    }
}

TEST_F(BingoGamePlayPanelTest, ClaimAnswers) {
    struct Case {
        const char* name;
        Json envelope;
        bool buttonShown;
        int count;
        std::string popup;
    };
    // A valid claim changes neither the button nor the three marks, as the win is shown by a later
    // broadcast. A refused claim removes the button and replaces the count with a special value. A
    // failed request leaves the ticket ready for another attempt.
    const std::vector<Case> cases = {
        {"a valid claim waits for the full house",
         Envelope("success", "", {{"ticketResult", true}, {"rank", 1}}), true, 3, ""},
        {"a refused claim", Envelope("success", "", {{"ticketResult", false}}), false,
         BingoTicket::REFUSED_COUNT, ""},
        {"a failed request", Envelope("fail", "Game is over"), true, 3, "Game is over"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MyExtension::Close(container);
        Open();
        Room(RoomState(Json::array({Ticket("a", 0)}), {1, 2, 3}));
        PrefabBingoGameTicket5x5* ticket = TicketAt(0);
        Control(LiveGameScreens::CLAIM_BUTTON_NAME)->Click();
        // The loader covers the screen from the tap until the answer arrives, whatever the answer
        // says.
        EXPECT_TRUE(Shown(loader));
        const auto sent = Sent("SubmitTicket");
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->args[0]["ticketId"], "a");
        // The marked numbers travel as a JSON object written out as text, so the comparison is
        // with the exact string, without spaces.
        EXPECT_EQ(sent->args[0]["listOfMarkedNumber"], "{\"list\":[1,2,3]}");
        Answer(*sent, c.envelope);
        EXPECT_FALSE(Shown(loader));
        EXPECT_EQ(Shown(ticket->btnTicketSubmit), c.buttonShown);
        EXPECT_EQ(ticket->SelectedNumberCount(), c.count);
        EXPECT_EQ(PopupShows(c.popup), !c.popup.empty());
        // An open popup has to be dismissed before the next case, or it would still be there when
        // that case checks for one.
        if (Shown(popup)) {
            popupOk->Click();
        }
    }
}

TEST_F(BingoGamePlayPanelTest, ClaimsAreOnlySentWhileRunning) {
    Open();
    Room(RoomState(Json::array({Ticket("a", 0)}), {}, "Finished"));
    Control(LiveGameScreens::CLAIM_BUTTON_NAME)->Click();
    EXPECT_FALSE(Sent("SubmitTicket"));
}

TEST_F(BingoGamePlayPanelTest, AFullHouseShowsTheClaimAsWonAndOtherGamesAreIgnored) {
    Open();
    Room(RoomState(Json::array({Ticket("a", 0)})));
    PrefabBingoGameTicket5x5* ticket = TicketAt(0);
    // The first broadcast is for a different game and the second for a ticket that is not in the
    // row. Neither may touch ticket a.
    Push("PatternCompleted", {{"gameId", "other"}, {"ticketId", "a"}, {"fullHouse", true}});
    Push("PatternCompleted", {{"gameId", GAME_ID}, {"ticketId", "zzz"}, {"fullHouse", true}});
    EXPECT_TRUE(Shown(ticket->btnTicketSubmit));

    Push("PatternCompleted",
         {{"gameId", GAME_ID}, {"ticketId", "a"}, {"fullHouse", true}, {"patternName", "Full House"}});
    EXPECT_FALSE(Shown(ticket->btnTicketSubmit));
    // A won ticket takes a special count in place of its marks, which is what lets best-card-first
    // put it ahead of the others.
    EXPECT_EQ(ticket->SelectedNumberCount(), BingoTicket::CLAIMED_COUNT);
    EXPECT_TRUE(Shown(ticket->gameObjectTicketSumbitPositive));
    EXPECT_FALSE(Shown(ticket->gameObjectTicketSumbitNegative));
    EXPECT_TRUE(Shown(ticket->PatternMessageContainer()));
    EXPECT_EQ(ticket->txtPatternWinningNotification->Text(),
              "Congratulations! You have won <color=\"yellow\">Full House</color>");
}

TEST_F(BingoGamePlayPanelTest, ThePatternMessageStaysFiveSecondsAfterTheLastWin) {
    Open();
    Room(RoomState(Json::array({Ticket("a", 0)})));
    PrefabBingoGameTicket5x5* ticket = TicketAt(0);
    const Json win{{"gameId", GAME_ID}, {"ticketId", "a"}, {"patternName", "First Row"}};
    Push("PatternCompleted", win);
    Run(3);
    Push("PatternCompleted", win);
    // By now 7.5 seconds have passed since the first win but 4.5 since the second, so the message
    // is visible only if the second win restarted the five seconds. One more second makes it 5.5.
    Run(4.5);
    EXPECT_TRUE(Shown(ticket->PatternMessageContainer()));
    Run(1);
    EXPECT_FALSE(Shown(ticket->PatternMessageContainer()));
}

TEST_F(BingoGamePlayPanelTest, StoredClaimsShowTheirResultWithoutAClaimButton) {
    Open();
    // Results stored with the room state must look settled from the start. A refused ticket shows
    // its negative sign, while for a won one the result object stays hidden.
    Room(RoomState(Json::array({Ticket("won", 0, {}, "success"), Ticket("lost", 1, {}, "fail")})));
    PrefabBingoGameTicket5x5* won = TicketAt(0);
    PrefabBingoGameTicket5x5* lost = TicketAt(1);
    EXPECT_FALSE(Shown(won->btnTicketSubmit));
    EXPECT_FALSE(Shown(won->gameObjectTicketResult));
    EXPECT_FALSE(Shown(lost->btnTicketSubmit));
    EXPECT_TRUE(Shown(lost->gameObjectTicketSumbitNegative));
}

TEST_F(BingoGamePlayPanelTest, AFinishedGameWithoutAHostEndsTheSessionAfterTwentySeconds) {
    Open();
    Room(RoomState(Json::array(), {}, "Finished"));
    // The two checks enclose the limit: nothing has appeared after 19.5 seconds, and the message
    // is there after 20.5.
    Run(19.5);
    EXPECT_FALSE(Shown(popup));
    Run(1);
    EXPECT_TRUE(PopupShows(BingoGamePlayPanel::SESSION_END_MESSAGE));
    EXPECT_EQ(popup->txtTitle->Text(), BingoGamePlayPanel::SESSION_END_TITLE);
    popupOk->Click();
    EXPECT_FALSE(Shown(play));
    EXPECT_TRUE(Shown(lobby));
}

TEST_F(BingoGamePlayPanelTest, AGameWithAHostWaitsForTheServersSessionEnd) {
    // This has to be set before the screen opens, so that the game is treated as hosted from the
    // first message on.
    game->videoHostGame = true;
    Open();
    Room(RoomState(Json::array(), {}, "Finished"));
    Push("GameFinish", {{"winnerList", Json::array()}});
    EXPECT_TRUE(PopupShows("No one won any pattern"));
    popupOk->Click();
    // More than the twenty seconds of a game without a host go by, and still no session end may
    // appear.
    Run(25);
    EXPECT_FALSE(Shown(popup));

    Push("GameSessionEnd", {{"title", "Bye"}, {"message", "The hall closes"}});
    EXPECT_TRUE(PopupShows("The hall closes"));
    popupOk->Click();
    EXPECT_FALSE(Shown(play));
}

TEST_F(BingoGamePlayPanelTest, AnEmptySessionEndShowsTheDefaultTexts) {
    game->videoHostGame = true;
    Open();
    Push("GameSessionEnd", {{"title", ""}, {"message", ""}});
    EXPECT_TRUE(PopupShows(BingoGamePlayPanel::SESSION_END_MESSAGE));
}

TEST_F(BingoGamePlayPanelTest, TwoSessionEndsMayWaitAtOnceAndLeavingDropsThem) {
    Open();
    Room(RoomState(Json::array()));
    // The finish starts the twenty-second wait, and the session end that follows shows its own
    // message at once without cancelling that wait. The default message therefore still arrives
    // after 20.5 seconds.
    Push("GameFinish", {{"winnerList", Json::array({{{"playerName", "Ann"}, {"wonAmount", 5}}})}});
    Push("GameSessionEnd", {{"message", "Now"}});
    EXPECT_TRUE(PopupShows("Now"));
    Run(20.5);
    EXPECT_TRUE(PopupShows(BingoGamePlayPanel::SESSION_END_MESSAGE));
    popupOk->Click();

    Open();
    Room(RoomState(Json::array(), {}, "Finished"));
    // The pending end must be dropped on leaving, or its popup would appear 20 seconds later over
    // whatever screen is then shown.
    MyExtension::Close(container);
    Run(25);
    EXPECT_FALSE(Shown(popup));
}

TEST_F(BingoGamePlayPanelTest, ASecondGameStartsWithoutTheFirstGamesTicketsAndOptions) {
    Open();
    Json state = RoomState(Json::array({Ticket("a", 0)}));
    state["bestCardFirstEnable"] = true;
    state["threeToGoEnable"] = true;
    Room(state);
    MyExtension::Close(container);
    Open();
    Frame();
    // No room state has arrived since reopening, so the values checked here come from the reset
    // and not from new data.
    EXPECT_TRUE(play->ticketList.empty());
    EXPECT_EQ(play->transformNormalTicketContainer->ChildCount(), 0);
    EXPECT_FALSE(play->IsBestCardFirstActive());
    EXPECT_FALSE(play->Is3TGActive());
    EXPECT_TRUE(play->AutoNumberSelectionActive());
}

TEST_F(BingoGamePlayPanelTest, TheBonusButtonShowsOnlyWithBonusLines) {
    Open();
    Json state = RoomState(Json::array());
    state["bonusList"] = Json::array({"Line bonus"});
    Room(state);
    EXPECT_TRUE(Shown(play->btnBonus));
    // The second state must hide the button again, so showing it cannot be a one-way step.
    state["bonusList"] = Json::array();
    Room(state);
    EXPECT_FALSE(Shown(play->btnBonus));
}

TEST_F(BingoGamePlayPanelTest, AnUnknownStatusCountsAsWaiting) {
    Open();
    Room(RoomState(Json::array(), {}, "Paused"));
    EXPECT_EQ(play->GameStatus(), GAME_STATUS::Waiting);
}

TEST_F(BingoGamePlayPanelTest, TheTicketsGoSideBySideOnlyWhenTheyFit) {
    Open();
    engine::Node* frame = canvas->AddChild("Width");
    frame->Rect().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The panel measures this node instead of its own, which lets the test set the width exactly.
    // Both anchors lie on one point, so the size delta is the size itself.
    play->rectTransform = &frame->Rect();
    frame->Rect().SetSizeDelta({1300, 100});
    // 4 x (300 + 30) - 30 = 1290 is not below 1300 - 10.
    EXPECT_EQ(play->GetTicketContainerTransform(4), play->transformTicketContainer);
    // One unit wider makes the limit 1291, and 1290 is below it.
    frame->Rect().SetSizeDelta({1301, 100});
    EXPECT_EQ(play->GetTicketContainerTransform(4), play->transformNormalTicketContainer);
}

// Four tickets need 4 x (300 + 30) - 30 = 1290 side by side in the normal template and
// 4 x (410 + 30) - 30 = 1730 in the large-number one, below the width less 10.
TEST_F(BingoGamePlayPanelTest, TheWidthTestTakesTheTicketTemplateInForce) {
    Open();
    // The entries hold the width, whether large numbers are on, and whether the row fits side by
    // side. For the large template, 1740 - 10 = 1730 is not above the needed 1730, while 1741
    // leaves 1731.
    livetest::ExpectTicketContainers(canvas, play, 4,
                                     {{1301, false, true}, {1301, true, false},
                                      {1740, true, false}, {1741, true, true}});
}

// Five tickets fit the screen side by side in the normal template, not in the large one. The
// switch moves and resizes the row shown at once, in its order and with its marks, even while
// the row is being built.
TEST_F(BingoGamePlayPanelTest, TheLargeNumberSwitchMovesAndResizesTheTicketsShown) {
    Open();
    Json tickets = Json::array();
    for (int k = 0; k < 5; ++k) {
        tickets.push_back(Ticket("t" + std::to_string(k), k));
    }
    // Two frames after the state arrives the five tickets cannot all be there, so the switch below
    // catches the build midway.
    Push("SubscribeRoom", RoomState(tickets, {1, 2}));
    Frame(2);
    ASSERT_TRUE(play->TicketBuildRunning());
    ASSERT_FALSE(play->ticketList.empty());
    EXPECT_EQ(play->ticketList[0]->GetNode()->Parent(), play->transformNormalTicketContainer);

    // The parameter hides the fixture's member of the same name inside the lambda. A failed ASSERT
    // here ends the lambda and not the whole test.
    auto expectRow = [this](engine::Node* container, float rowHeight, float ticketWidth) {
        ASSERT_EQ(play->ticketList.size(), 5u);
        EXPECT_FLOAT_EQ(play->transformTicketArea->Rect().Height(), rowHeight);
        for (std::size_t i = 0; i < play->ticketList.size(); ++i) {
            SCOPED_TRACE(i);
            engine::Node* node = TicketAt(i)->GetNode();
            EXPECT_EQ(node->Parent(), container);
            // The place under the parent is checked apart from the list, as moving tickets one at
            // a time could leave the nodes in a different order.
            EXPECT_EQ(container->GetChild(static_cast<int>(i)), node);
            EXPECT_FLOAT_EQ(node->Rect().Width(), ticketWidth);
        }
        EXPECT_EQ(TicketAt(0)->GetListOfMarkedNumbers(), (std::vector<int>{1, 2}));
    };
    // Five tickets need 5 x (410 + 30) - 30 = 2170 in the large template against 1620 in the
    // normal one. Tickets already built have to move to the other container, and those still to
    // come must be built there.
    PlayPreferences::SetLargeTicketNumbers(true);
    Frame(5);
    ASSERT_FALSE(play->TicketBuildRunning());
    {
        SCOPED_TRACE("large");
        expectRow(play->transformTicketContainer, LiveGameScreens::LARGE_TICKET_HEIGHT + 20,
                  LiveGameScreens::LARGE_TICKET_WIDTH);
    }
    // No frame runs between this call and the check, so moving and resizing have to be finished
    // when the setter returns.
    PlayPreferences::SetLargeTicketNumbers(false);
    {
        SCOPED_TRACE("normal");
        expectRow(play->transformNormalTicketContainer, LiveGameScreens::TICKET_HEIGHT + 20,
                  LiveGameScreens::TICKET_WIDTH);
    }
}

TEST_F(BingoGamePlayPanelTest, TheOpenChatWidensTheTicketRowsRightPadding) {
    Open();
    auto* row = play->horLayGrpTicketContainer;
    const int left = row->Padding().left;
    play->ChatPanelOpenCloseAction(true);
    // The right padding is worked out from the left one, so opening and closing the chat
    // repeatedly does not add up.
    EXPECT_EQ(row->Padding().right, left + BingoGamePlayPanel::CHAT_PADDING);
    play->ChatPanelOpenCloseAction(false);
    EXPECT_EQ(row->Padding().right, left);
}

TEST_F(BingoGamePlayPanelTest, ARefusedNamespaceReturnsToTheGamePlanWithTheServersMessage) {
    // The refusal must be in place before the screen opens, because opening is what connects to
    // the room's namespace.
    peer.RefuseNamespace(ROOM, "No such game");
    Open();
    Frame();
    EXPECT_TRUE(PopupShows("No such game"));
    EXPECT_FALSE(Shown(play));
    EXPECT_TRUE(Shown(lobby->gamePlanPanel));
    // The loader now waits for the plan's list, which answers.
    EXPECT_TRUE(Sent("GamePlanList"));
}

} // namespace
