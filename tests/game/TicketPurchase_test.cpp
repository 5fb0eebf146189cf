/*
 * Follows a ticket purchase from the Buy button to the panel the player ends on. Opening the
 * purchase asks the server for terms; their bounds and price unlock the buttons, and buying sends
 * a second request whose answer closes the panel or keeps it. Tests answer these requests by hand,
 * so they can refuse them, delay them or lose them. The order matters, since a request is answered
 * once and the oldest is taken first.
 */
#include "game/bingo/BingoGameTicketPurchasePanel.h"
#include "game/PlanFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using plantest::Json;

// Both amounts are passed as finished text, so a case states exactly how its numbers are rounded
// and written.
std::string PriceLine(const std::string& total, const std::string& single) {
    return "Price: <sprite name=icon-dollar> " + total + " ( <sprite name=icon-dollar> " + single +
           " Per Ticket)";
}
std::string NoteLine(const std::string& total) {
    return "Note: <sprite name=icon-dollar> " + total + " will be deducted from your wallet";
}

class TicketPurchaseTest : public plantest::PlanTest {
protected:
    std::shared_ptr<GameData> Record(const std::string& id) const {
        auto game = std::make_shared<GameData>();
        game->gameId = id;
        game->gameNumber = "N" + id;
        game->namespaceString = "ns" + id;
        return game;
    }
    // Buy on a bingo card of the plan, as a player does.
    void BuyFromThePlan(const std::string& id) {
        // The list must be answered before the tap, because the card with its Buy button is built
        // from that answer. The request for terms is left waiting for the test to answer.
        OpenPlan();
        AnswerList({Game(id)});
        ASSERT_TRUE(Tap(plan->gamePlanList.at(0).Get(), GameScreens::BUY_BUTTON_NAME));
        ASSERT_TRUE(Shown(purchase()));
    }
    void AnswerTerms(Json terms, const std::string& status = "success",
                     const std::string& message = "") {
        auto sent = Sent("GamePurchaseData");
        ASSERT_TRUE(sent.has_value()) << "no GamePurchaseData request";
        Answer(*sent, Envelope(status, message, std::move(terms)));
    }
    static Json Terms(int min, int max, double price) {
        return Json{{"minQty", min}, {"maxQty", max}, {"price", price}};
    }
    static bool Usable(const engine::Button* button) { return button->IsInteractable(); }
    BingoGameTicketPurchasePanel* purchase() const { return bingo->bingoGameTicketPurchasePanel; }
};

TEST_F(TicketPurchaseTest, TermsSetTheBoundsAndThePriceLinesRoundOnlyTheTotal) {
    struct Case {
        const char* name;
        Json terms;
        int increases;
        // The total is rounded and the single price is not: two tickets at a third of a dollar
        // show 0.67 beside 0.3333333333333333, and three at 0.1 show 0.3 without the
        // floating-point remainder.
        std::string count, total, single;
        bool decrease, increase;
    };
    const std::vector<Case> cases = {
        {"1 to 30 at 2.5", Terms(1, 30, 2.5), 0, "1", "2.5", "2.5", false, true},
        {"29 more", Terms(1, 30, 2.5), 29, "30", "75", "2.5", true, false},
        {"0.1 times 3", Terms(3, 6, 0.1), 0, "3", "0.3", "0.1", false, true},
        {"a third", Terms(1, 6, 1.0 / 3), 1, "2", "0.67", "0.3333333333333333", true, true},
        {"min equals max", Terms(4, 4, 5), 0, "4", "20", "5", false, false},
    };
    BuyFromThePlan("a");
    BingoGameTicketPurchasePanel* panel = purchase();
    // Before any terms the initial values show.
    EXPECT_EQ(panel->txtPrice->Text(), PriceLine("50", "10"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New terms set the count back to their minimum, so the 30 tickets reached in one case do
        // not carry over into the next, which starts at 3.
        panel->OpenPanel(Record("a"));
        AnswerTerms(c.terms);
        for (int i = 0; i < c.increases; ++i) {
            // Each click must be accepted. From 1, the 29th click reaches the maximum of 30, and
            // the increase button is disabled only after that.
            ASSERT_TRUE(panel->btnIncreaseTicket->Click()) << "increase " << i;
        }
        EXPECT_EQ(panel->txtTicketCount->Text(), c.count);
        EXPECT_EQ(panel->txtPrice->Text(), PriceLine(c.total, c.single));
        EXPECT_EQ(panel->txtNote->Text(), NoteLine(c.total));
        EXPECT_EQ(Usable(panel->btnDecreaseTicket), c.decrease);
        EXPECT_EQ(Usable(panel->btnIncreaseTicket), c.increase);
        EXPECT_TRUE(Usable(panel->btnBuy));
    }
}

TEST_F(TicketPurchaseTest, NothingCanBeBoughtUntilThisGamesTermsArrive) {
    BuyFromThePlan("a");
    BingoGameTicketPurchasePanel* panel = purchase();
    EXPECT_EQ(panel->txtGameNumber->Text(), "Game G-a");
    EXPECT_FALSE(Usable(panel->btnBuy));
    EXPECT_FALSE(Usable(panel->btnIncreaseTicket));
    EXPECT_FALSE(Usable(panel->btnDecreaseTicket));
    // The handler is called directly, past the disabled button, to show that it refuses on its own
    // while the terms are absent.
    panel->OnBuyButtonTap();
    EXPECT_FALSE(Sent("PurchaseGameTickets").has_value());

    // Terms asked for an earlier game do not unlock the game handed over since.
    auto stale = Sent("GamePurchaseData");
    ASSERT_TRUE(stale.has_value());
    // The panel moves on to game b while the request for game a is still open, so the answer below
    // arrives for a game no longer shown.
    bingo->OpenTicketBuyPanel(Record("b"));
    Answer(*stale, Envelope("success", "", Terms(2, 5, 1)));
    EXPECT_FALSE(Usable(panel->btnBuy));
    EXPECT_FALSE(panel->gamePurchaseData.has_value());

    AnswerTerms(Terms(2, 5, 1));
    EXPECT_TRUE(Usable(panel->btnBuy));
    ASSERT_TRUE(panel->btnBuy->Click());
    auto sent = Sent("PurchaseGameTickets");
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->args.at(0).at("gameId"), "b");
    // The quantity was never changed, so the order carries the minimum of 2 from the terms.
    EXPECT_EQ(sent->args.at(0).at("ticketQty"), 2);
}

TEST_F(TicketPurchaseTest, AReconnectionAsksAgainOnlyForTermsThatNeverCame) {
    BuyFromThePlan("a");
    ASSERT_TRUE(Sent("GamePurchaseData").has_value()); // lost with the connection
    // The loader from the first request is hidden here, so that seeing it again can be put down to
    // the reconnection alone.
    ui->DisplayLoader(false);
    GameSocketManager::OnSocketReconnected.Invoke();
    EXPECT_TRUE(Loading());
    AnswerTerms(Terms(1, 3, 2));
    EXPECT_FALSE(Loading());
    GameSocketManager::OnSocketReconnected.Invoke();
    EXPECT_FALSE(Sent("GamePurchaseData").has_value());
    EXPECT_FALSE(Loading());

    // A closed panel does not listen.
    MyExtension::Close(bingo);
    // The terms are cleared so that an open panel would have reason to ask again. The silence that
    // follows then comes from the panel being closed.
    purchase()->gamePurchaseData.reset();
    GameSocketManager::OnSocketReconnected.Invoke();
    EXPECT_FALSE(Sent("GamePurchaseData").has_value());
}

TEST_F(TicketPurchaseTest, AnAcceptedPurchaseReturnsToThePlanAndAsksForTheBalance) {
    BuyFromThePlan("a");
    AnswerTerms(Terms(1, 6, 5));
    Frame();
    // Balance requests made so far are emptied out after a frame, so the count at the end holds
    // just the one caused by the purchase.
    Count("PlayerUpdateInterval");

    // Refused: the panel stays with the chosen count.
    ASSERT_TRUE(purchase()->btnIncreaseTicket->Click());
    ASSERT_TRUE(purchase()->btnBuy->Click());
    EXPECT_TRUE(Loading());
    auto refused = Sent("PurchaseGameTickets");
    ASSERT_TRUE(refused.has_value());
    Answer(*refused, Envelope("fail", "Not enough money"));
    EXPECT_TRUE(PopupShows("Not enough money"));
    EXPECT_TRUE(Shown(purchase()));
    // The count was raised from 1 to 2 before the refusal and must survive it, so the player can
    // try again without choosing anew.
    EXPECT_EQ(purchase()->txtTicketCount->Text(), "2");

    ASSERT_TRUE(purchase()->btnBuy->Click());
    auto accepted = Sent("PurchaseGameTickets");
    ASSERT_TRUE(accepted.has_value());
    Answer(*accepted, Envelope("success", "Tickets purchased"));
    EXPECT_TRUE(PopupShows("Tickets purchased"));
    EXPECT_FALSE(Shown(bingo));
    EXPECT_TRUE(Shown(plan));
    EXPECT_EQ(Count("PlayerUpdateInterval"), 1);
    // The plan's first list request was used up when the purchase was opened, so this one comes
    // from the return to the plan.
    EXPECT_EQ(Count("GamePlanList"), 1);
}

// Where each kind sends the player: closing, refused terms, an accepted purchase.
TEST_F(TicketPurchaseTest, EachKindLeavesThePurchaseItsOwnWay) {
    struct Case {
        const char* name;
        bool pongo;
        int step; // 0 close, 1 terms refused, 2 purchase accepted
        bool planShown, selectionShown;
    };
    // Closing is the one step where the kinds differ: bingo goes back to the plan and pongo to the
    // game selection. Refused terms and a finished purchase lead both to the plan.
    const std::vector<Case> cases = {
        {"bingo close", false, 0, true, false},
        {"bingo refused terms", false, 1, true, false},
        {"bingo bought", false, 2, true, false},
        {"pongo close", true, 0, false, true},
        {"pongo refused terms", true, 1, true, false},
        {"pongo bought", true, 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lobby is closed first, so a plan or selection found open at the end was opened by
        // this case and not left by the one before.
        MyExtension::Close(lobby);
        ui->DisplayLoader(false);
        // Both kinds share this base type, so the steps below run unchanged on either. Only the
        // opening call and the container differ.
        TicketPurchasePanel* panel = nullptr;
        engine::Component* container = nullptr;
        if (c.pongo) {
            pongo->OpenTicketPurchasePanel(Record("p"));
            panel = pongo->pongoGameTicketPurchasePanel;
            container = pongo;
        } else {
            bingo->OpenTicketBuyPanel(Record("b"));
            panel = bingo->bingoGameTicketPurchasePanel;
            container = bingo;
        }
        ASSERT_TRUE(Shown(panel));
        if (c.step == 0) {
            // The terms are answered before closing, so no request stays in the queue to be taken
            // for the next case's.
            AnswerTerms(Terms(1, 2, 1));
            engine::Node* close = panel->GetNode()->FindDescendant(GameScreens::CLOSE_BUTTON_NAME);
            ASSERT_TRUE(close->GetComponent<engine::Button>()->Click());
        } else if (c.step == 1) {
            AnswerTerms(Json::object(), "fail", "Sales closed");
            EXPECT_TRUE(PopupShows("Sales closed"));
        } else {
            AnswerTerms(Terms(1, 2, 1));
            ASSERT_TRUE(panel->btnBuy->Click());
            auto sent = Sent("PurchaseGameTickets");
            ASSERT_TRUE(sent.has_value());
            Answer(*sent, Envelope("success", "Bought"));
            EXPECT_TRUE(PopupShows("Bought"));
        }
        EXPECT_FALSE(Shown(container));
        EXPECT_EQ(Shown(plan), c.planShown);
        EXPECT_EQ(Shown(lobby->lobbyGameSelection), c.selectionShown);
        EXPECT_TRUE(Shown(topBar));
        // List requests from the return to the plan are thrown away, and the message is hidden, so
        // that neither carries over into the next case.
        while (Sent("GamePlanList")) {
        }
        popup->HidePopup();
    }
}

} // namespace
