/*
 * Drives the game plan list from both ends: the tests act as the player on the cards and as the
 * server on the in-memory peer, while Run and Frame advance the time. A plan asks for its list,
 * the test answers it, and the cards, the loader, the popup and the next requests are then
 * checked. Sent and Count use up the requests they report, so each check sees only what went out
 * since the last one. Much of the timing rests on one rule: the next reload is due ten seconds
 * after the last answer, not after the last request.
 */
#include "lobby/GamePlanPanel.h"
#include "engine/Input.h"
#include "game/PlanFixture.h"
#include "scene/LobbyScreens.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using plantest::Json;

class GamePlanPanelTest : public plantest::PlanTest {
protected:
    // Opens the plan and answers its first request; the loader is gone afterwards.
    void OpenWith(const std::vector<Json>& games) {
        OpenPlan();
        ASSERT_TRUE(Shown(plan));
        EXPECT_TRUE(Loading());
        AnswerList(games);
        EXPECT_FALSE(Loading());
    }
};

TEST_F(GamePlanPanelTest, ReloadsKeepTheCardsByGameIdAndAChangedCountRebuildsThem) {
    OpenWith({Game("a"), Game("b")});
    // Weak handles copied out of the plan's own list, so the test can tell later whether the same
    // cards were kept or destroyed.
    const std::vector<engine::Weak<GamePlanTicket>> first(plan->gamePlanList);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]->GameId(), "a");
    EXPECT_EQ(first[0]->txtGameNumber->Text(), "G-a");

    // Ten seconds after the answer the list is asked again, without the loader.
    Run(9.9);
    EXPECT_FALSE(Sent("GamePlanList").has_value());
    Run(0.2);
    Json b = Game("b");
    b["gameNumber"] = "renamed";
    b["playButton"] = true;
    Json a = Game("a");
    // Answered in the reverse order with the same two ids. The cards stay in their places and each
    // takes the data of its own id, so the rename and the Play button must reach the second card,
    // not the first.
    AnswerList({b, a});
    EXPECT_FALSE(Loading());
    ASSERT_EQ(plan->gamePlanList.size(), 2u);
    EXPECT_EQ(plan->gamePlanList[0].Get(), first[0].Get());
    EXPECT_EQ(plan->gamePlanList[1].Get(), first[1].Get());
    EXPECT_EQ(first[1]->txtGameNumber->Text(), "renamed");
    EXPECT_TRUE(Shown(first[1]->btnPlay));

    // A third game: every card goes and the list is made anew in the answer's order.
    Run(10);
    AnswerList({Game("c"), Game("a"), Game("b")});
    // The old cards are checked only after another frame, once their removal has gone through.
    Frame();
    EXPECT_FALSE(first[0]);
    EXPECT_FALSE(first[1]);
    const auto cards = Cards();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0]->GameId(), "c");
    EXPECT_EQ(plan->transformContainer->ChildCount(), 3);
    EXPECT_EQ(plan->transformContainer->GetChild(0), cards[0]->GetNode());

    // An empty list says so and shows no card.
    Run(10);
    AnswerList({});
    Frame();
    EXPECT_TRUE(plan->gamePlanList.empty());
    EXPECT_TRUE(Shown(plan->txtRecordsNotFound));
    EXPECT_EQ(plan->transformContainer->ChildCount(), 0);
}

TEST_F(GamePlanPanelTest, ACardShowsTheButtonsTheServerOffersAndHighlightsHeldGames) {
    // Each case is a set of changes to the default game record, and a null value means that the
    // key is removed. In the table a card is highlighted when Play is offered or when Buy is not.
    struct Case {
        const char* name;
        Json changes;
        bool buy, cancel, play, highlighted;
    };
    const std::vector<Case> cases = {
        {"buy only", Json::object(), true, false, false, false},
        {"no buyButton key", Json{{"buyButton", nullptr}}, true, false, false, false},
        {"buy and play", Json{{"playButton", true}}, true, false, true, true},
        {"cancel", Json{{"buyButton", false}, {"cancelButton", true}}, false, true, false, true},
        {"nothing to buy", Json{{"buyButton", false}}, false, false, false, true},
    };
    OpenPlan();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The id stays the same, so reloads update one card instead of making new ones. Whatever
        // one case showed must therefore be hidden again by the next, such as Play between the
        // third and fourth cases.
        Json game = Game("g");
        for (const auto& [key, value] : c.changes.items()) {
            if (value.is_null()) {
                game.erase(key);
            } else {
                game[key] = value;
            }
        }
        plan->RefreshList();
        AnswerList({game});
        ASSERT_EQ(plan->gamePlanList.size(), 1u);
        const GamePlanTicket* card = plan->gamePlanList[0].Get();
        EXPECT_EQ(Shown(card->btnBuy), c.buy);
        EXPECT_EQ(Shown(card->btnCancel), c.cancel);
        EXPECT_EQ(Shown(card->btnPlay), c.play);
        EXPECT_EQ(Shown(card->imgShadow), c.highlighted);
        EXPECT_EQ(card->imgTicketBackground->Sprite(),
                  c.highlighted ? card->spriteTicketHighlighted : card->spriteTicketNormal);
    }
}

TEST_F(GamePlanPanelTest, ReleasingPShowsPlayOnEveryCardOnlyInLogMode) {
    OpenWith({Game("a", 600), Game("b", 600)});
    // Log mode comes second, because the Play buttons it brings up would spoil the check that none
    // are shown.
    for (const bool logMode : {false, true}) {
        SCOPED_TRACE(logMode ? "log mode" : "no log mode");
        utility->LogEnable = logMode;
        engine::Input::PressKey(engine::Key::P);
        // The press and the release each get a frame of their own, so the release is seen as a
        // separate event.
        Frame(1);
        engine::Input::ReleaseKey(engine::Key::P);
        Frame(1);
        for (const GamePlanTicket* card : Cards()) {
            EXPECT_EQ(Shown(card->btnPlay), logMode);
        }
    }
}

TEST_F(GamePlanPanelTest, StartTimesShowInLocalTimeAndAnUnreadableOneKeepsTheOldText) {
    // POSIX counts the offset westwards, so CET-1 means one hour ahead of universal time. It has
    // to be set before the list is answered, since the card's text is made from that answer.
    setenv("TZ", "CET-1", 1);
    Json game = Game("a", 6 * 3600 + 5 * 60); // 18:05 universal time, 19:05 here
    OpenWith({game});
    GamePlanTicket* card = plan->gamePlanList[0].Get();
    // The hour stays on the 24-hour clock and the suffix is merely added: AM below 12, PM from 12
    // on. Midnight is therefore 00:00 AM, not 12:00 AM.
    EXPECT_EQ(card->txtGameStartTime->Text(), "19:05 PM");
    EXPECT_EQ(GamePlanTicket::StartTimeText(9, 7), "09:07 AM");
    EXPECT_EQ(GamePlanTicket::StartTimeText(0, 0), "00:00 AM");
    EXPECT_EQ(GamePlanTicket::StartTimeText(12, 30), "12:30 PM");

    std::vector<std::string> lines;
    engine::Log::SetEnabled(true);
    // The sink holds a reference to the local list of lines, so it must be removed before the test
    // returns.
    const int sink = engine::Log::AddSink(
        [&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    game["startingTime"] = "not a date";
    plan->RefreshList();
    AnswerList({game});
    engine::Log::RemoveSink(sink);
    engine::Log::SetEnabled(false);
    // The failed parse leaves the card as the first answer made it, with the countdown still
    // showing, and is reported only in the log.
    EXPECT_EQ(card->txtGameStartTime->Text(), "19:05 PM");
    EXPECT_TRUE(Shown(card->panelTimeRemaining));
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) {
                               return l.starts_with("GamePlanTicket.SetData(): ");
                           }),
              lines.end());
}

TEST_F(GamePlanPanelTest, TheCountdownRunsToZeroThenReloadsThePlanAndTheBalanceOnce) {
    Json passed = Game("old", -30);
    Json running = Game("run", 2.5);
    running["gameStatus"] = "Running";
    OpenWith({Game("a", 3725), Game("b", 26 * 3600 + 30), passed, running});
    const auto cards = Cards();
    Frame();
    // Called for its side effect: it clears the polls sent so far, so the count after the
    // countdown covers only the request that the countdown causes.
    Count("PlayerUpdateInterval"); // the poll of the logged-in player
    // A frame has already passed, so slightly less than 3725 s (1 h 2 min 5 s) is left, and the
    // fraction is cut off to give 04s. In the next line the hours run past 24 instead of turning
    // into days.
    EXPECT_EQ(cards[0]->txtRemainingTime->Text(), "01h 02m 04s");
    EXPECT_EQ(cards[1]->txtRemainingTime->Text(), "26h 00m 29s");
    EXPECT_EQ(cards[2]->txtRemainingTime->Text(), "00h 00m 00s");
    EXPECT_TRUE(Shown(cards[0]->panelTimeRemaining));
    EXPECT_FALSE(Shown(cards[3]->panelTimeRemaining));
    // A start that already lies in the past shows zero and is inactive from the outset, so it does
    // not set off a reload of its own.
    EXPECT_FALSE(cards[2]->gameActive);

    // The running game's countdown, hidden, still reaches its start: one reload with the
    // loader, one balance request, and the cards go with the reset.
    Run(2.6);
    EXPECT_TRUE(Loading());
    EXPECT_EQ(Count("GamePlanList"), 1);
    EXPECT_EQ(Count("PlayerUpdateInterval"), 1);
    EXPECT_EQ(plan->gamePlanList.size(), 0u);
    // The next reload is scheduled only by an answer, and this request is still open.
    EXPECT_FALSE(plan->RefreshScheduled());
}

TEST_F(GamePlanPanelTest, ACardWithoutAReadableStartNeverCountsDownOrReloads) {
    Json game = Game("a");
    game["startingTime"] = "24-12-2026";
    OpenWith({game});
    const GamePlanTicket* card = plan->gamePlanList[0].Get();
    EXPECT_FALSE(card->gameStartedTime.has_value());
    EXPECT_FALSE(Shown(card->panelTimeRemaining));
    EXPECT_TRUE(card->txtGameStartTime->Text().empty());
    // Past the two hours a made-up start would have counted: no reload, no balance poll.
    plan->eventRefreshIntervalTime = 3 * 3600;
    plan->RefreshList();
    AnswerList({game});
    Run(2 * 3600 + 5);
    EXPECT_FALSE(Sent("GamePlanList").has_value());
    EXPECT_FALSE(Loading());
}

TEST_F(GamePlanPanelTest, TwoCardsReachingZeroInOneFrameLeaveOneScheduledReload) {
    OpenWith({Game("a", 1), Game("b", 1)});
    Run(1.1);
    // Every reload that went out is answered; the plan still waits for just one.
    int answered = 0;
    // Each pass takes one request off the peer, and the loop ends when none is left, so the test
    // accepts one request or several. The answers start in 600 s, which keeps new countdowns from
    // ending during the rest of the test.
    while (auto sent = Sent("GamePlanList")) {
        Answer(*sent, Envelope("success", "", Json::array({Game("a", 600)})));
        ++answered;
    }
    EXPECT_GE(answered, 1);
    EXPECT_TRUE(plan->RefreshScheduled());
    Run(10.1);
    // Had each answer left its own timer behind, more than one request would be counted here.
    EXPECT_EQ(Count("GamePlanList"), 1);
}

TEST_F(GamePlanPanelTest, TheRefreshBroadcastReloadsOnlyForTheKindShown) {
    OpenWith({Game("a")});
    // The broadcast arrives on the root namespace and names its kind of game. The open plan shows
    // bingo, so a pongo refresh must not send anything.
    peer.Emit("/", "GameListRefresh", Json::array({Json{{"gameType", "pongo"}}}));
    EXPECT_FALSE(Sent("GamePlanList").has_value());
    peer.Emit("/", "GameListRefresh", Json::array({Json{{"gameType", "bingo"}}}));
    auto sent = Sent("GamePlanList");
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->args.at(0).at("game"), "bingo");
    EXPECT_FALSE(Loading());

    // A closed plan hears nothing.
    MyExtension::Close(plan);
    peer.Emit("/", "GameListRefresh", Json::array({Json{{"gameType", "bingo"}}}));
    EXPECT_FALSE(Sent("GamePlanList").has_value());
}

TEST_F(GamePlanPanelTest, AReconnectionReloadsAtOnceAndTheNextReloadFollowsItsAnswer) {
    OpenWith({Game("a")});
    Run(5);
    GameSocketManager::OnSocketReconnected.Invoke();
    EXPECT_FALSE(Loading());
    Run(3);
    // Counted from the first answer, the reconnection comes at 5 s and its answer at 8 s. The old
    // reload would fall due at 10 s, inside the next run, while the new one is due at 18 s:
    // nothing by 17.9 s, one request by 18.1 s.
    AnswerList({Game("a")});
    // The reload scheduled by the first answer was replaced: nothing at its old time.
    Run(9.9);
    EXPECT_FALSE(Sent("GamePlanList").has_value());
    Run(0.2);
    EXPECT_EQ(Count("GamePlanList"), 1);
}

TEST_F(GamePlanPanelTest, LeavingThePlanStopsTheReloadsAndComingBackStartsThem) {
    OpenWith({Game("a")});
    lobby->OpenWalletPanel();
    // Twice the reload interval, so a timer that survived leaving the plan would show up as a
    // request.
    Run(20);
    EXPECT_FALSE(Sent("GamePlanList").has_value());
    GameSocketManager::OnSocketReconnected.Invoke();
    EXPECT_FALSE(Sent("GamePlanList").has_value());

    lobby->OpenGamePlanPanel();
    AnswerList({Game("a")});
    Run(10.1);
    EXPECT_EQ(Count("GamePlanList"), 1);
}

TEST_F(GamePlanPanelTest, ARefusedListShowsTheMessageKeepsTheCardsAndStillReloads) {
    OpenWith({Game("a")});
    GamePlanTicket* card = plan->gamePlanList[0].Get();
    plan->RefreshList();
    auto sent = Sent("GamePlanList");
    ASSERT_TRUE(sent.has_value());
    // A failed answer brings no list, so it must neither clear the cards nor break the chain of
    // reloads, which goes on ten seconds later.
    Answer(*sent, Envelope("fail", "Plan unavailable"));
    EXPECT_TRUE(PopupShows("Plan unavailable"));
    ASSERT_EQ(plan->gamePlanList.size(), 1u);
    EXPECT_EQ(plan->gamePlanList[0].Get(), card);
    Run(10.1);
    EXPECT_EQ(Count("GamePlanList"), 1);
}

TEST_F(GamePlanPanelTest, CancellingAsksFirstThenRefundsAndReloads) {
    Json held = Game("a");
    held["buyButton"] = false;
    held["cancelButton"] = true;
    OpenWith({held});
    GamePlanTicket* card = plan->gamePlanList[0].Get();

    ASSERT_TRUE(Tap(card, GameScreens::CANCEL_BUTTON_NAME));
    EXPECT_EQ(popup->txtTitle->Text(), "CANCEL TICKET");
    EXPECT_TRUE(PopupShows("Are you sure you want to cancel this ticket?"));
    // Declining must send nothing; the request goes out only from the positive button.
    popup->btnNegativeAction->Click();
    EXPECT_FALSE(Sent("CancelGameTickets").has_value());

    // Refused: the message, and the plan as it was.
    ASSERT_TRUE(Tap(card, GameScreens::CANCEL_BUTTON_NAME));
    popup->btnPositiveAction->Click();
    EXPECT_TRUE(Loading());
    auto refused = Sent("CancelGameTickets");
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->args.at(0).at("gameId"), "a");
    Answer(*refused, Envelope("fail", "Too late to cancel"));
    EXPECT_TRUE(PopupShows("Too late to cancel"));
    // A refusal changes no balance, so the player is not polled and the same card stays. Only the
    // accepted cancellation below triggers the poll and the reload.
    EXPECT_EQ(Count("PlayerUpdateInterval"), 0);
    EXPECT_EQ(plan->gamePlanList[0].Get(), card);

    ASSERT_TRUE(Tap(card, GameScreens::CANCEL_BUTTON_NAME));
    popup->btnPositiveAction->Click();
    auto accepted = Sent("CancelGameTickets");
    ASSERT_TRUE(accepted.has_value());
    Answer(*accepted, Envelope("success", "Tickets cancelled"));
    EXPECT_TRUE(PopupShows("Tickets cancelled"));
    EXPECT_TRUE(Loading()); // the plan loads anew
    EXPECT_EQ(Count("PlayerUpdateInterval"), 1);
    // The new record no longer has the cancel flags, so the card offers Buy again.
    AnswerList({Game("a")});
    Frame();
    ASSERT_EQ(plan->gamePlanList.size(), 1u);
    EXPECT_TRUE(Shown(plan->gamePlanList[0]->btnBuy));
}

TEST_F(GamePlanPanelTest, BuyAndPlayHandTheCardsOwnRecordToTheContainer) {
    Json game = Game("a");
    game["playButton"] = true;
    OpenWith({game});
    GamePlanTicket* card = plan->gamePlanList[0].Get();
    // The shared pointer is kept to compare identity: the container and the purchase panel must
    // hold this very record, not an equal copy.
    const std::shared_ptr<GameData> record = card->GetGameData();

    ASSERT_TRUE(Tap(card, GameScreens::BUY_BUTTON_NAME));
    EXPECT_FALSE(Shown(lobby));
    EXPECT_TRUE(Shown(bingo->bingoGameTicketPurchasePanel));
    EXPECT_EQ(bingo->gameData, record);
    EXPECT_EQ(bingo->bingoGameTicketPurchasePanel->gameData, record);
    EXPECT_EQ(GameSocketManager::SocketBingo()->Namespace(), "/nsa");
    EXPECT_EQ(bingo->GameId(), "a");
    auto terms = Sent("GamePurchaseData");
    ASSERT_TRUE(terms.has_value());
    EXPECT_EQ(terms->args.at(0).at("gameId"), "a");

    lobby->OpenGamePlanPanel();
    AnswerList({game});
    // Fetched again because the plan was left and reopened, so the earlier pointer may no longer
    // be valid.
    card = plan->gamePlanList[0].Get();
    ASSERT_TRUE(Tap(card, GameScreens::PLAY_BUTTON_NAME));
    EXPECT_FALSE(Shown(bingo->bingoGameTicketPurchasePanel));
    EXPECT_TRUE(Shown(bingo->bingoGamePlayPanel));
    EXPECT_EQ(bingo->bingoGamePlayPanel->CurrentGame(), card->GetGameData());
}

TEST_F(GamePlanPanelTest, ThePongoPlanUsesThePongoCardsAndContainer) {
    OpenPlan();
    // Settles the request of the bingo plan, so the next one found is the one sent by the pongo
    // tile.
    AnswerList({});
    lobby->OpenGameSelectionPanel();
    engine::Node* tile = canvas->FindDescendant(LobbyScreens::PONGO_BUTTON_NAME);
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(tile->GetComponent<engine::Button>()->Click());
    EXPECT_TRUE(Shown(plan));
    auto sent = Sent("GamePlanList");
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->args.at(0).at("game"), "pongo");
    Answer(*sent, Envelope("success", "", Json::array({Game("p")})));
    GamePlanTicket* card = plan->gamePlanList.at(0).Get();
    // The list holds the base card type, so the cast is what proves that the pongo card was
    // created.
    ASSERT_NE(dynamic_cast<PrefabPongoGamePlanTicket*>(card), nullptr);

    peer.Emit("/", "GameListRefresh", Json::array({Json{{"gameType", "bingo"}}}));
    EXPECT_FALSE(Sent("GamePlanList").has_value());

    ASSERT_TRUE(Tap(card, GameScreens::BUY_BUTTON_NAME));
    EXPECT_EQ(GameSocketManager::SocketPongo()->Namespace(), "/nsp");
    EXPECT_TRUE(Shown(pongo->pongoGameTicketPurchasePanel));
    EXPECT_EQ(pongo->GameId(), "p");
    EXPECT_FALSE(Shown(bingo));
}

TEST(GamePlanTicketText, CountdownsShowWholeHoursMinutesAndSeconds) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Fractions are cut off, not rounded: 0.4 s shows zero and 59.9 s shows 59. The first case is
    // 3600 + 5 * 60 + 9 = 3909, and the last shows that hours can take three digits.
    for (const Case& c : std::vector<Case>{{3909, "01h 05m 09s"},
                                           {26 * 3600 + 30, "26h 00m 30s"},
                                           {0.4, "00h 00m 00s"},
                                           {100 * 3600 + 59.9, "100h 00m 59s"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GamePlanTicket::CountdownText(std::chrono::duration<double>(c.seconds)), c.text);
    }
}

} // namespace
