/*
 * Plays the server's side of a ticket purchase while the automatic player taps through the plan.
 * The test waits for each client request, checks its arguments and answers it with made-up games.
 * Waiting runs frames, so it is also what moves the player forward. What the player did is read
 * afterwards from the lines it wrote to the fixture's stream.
 */
#include "app/AutoPlayer.h"
#include "game/PlanFixture.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

using plantest::Json;

// The automatic player from the lobby into a game, in process: plan, the fewest tickets on the
// first game that offers Buy, then Play once the card offers it.
class AutoPlayerRoadTest : public plantest::PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        AutoPlayer::Attach(engine.Root(), out);
    }

    // Frames until the client sends this request (bounded).
    std::optional<plantest::ClientEvent> Await(const std::string& name) {
        for (int i = 0; i < 1200; ++i) {
            Frame();
            if (auto sent = Sent(name)) {
                return sent;
            }
        }
        return std::nullopt;
    }
    // The closing newline makes this match a whole line, so a message that merely starts with the
    // text does not count.
    bool Said(const std::string& line) const {
        return out.str().find("autoplay: " + line + "\n") != std::string::npos;
    }

    std::ostringstream out;
};

TEST_F(AutoPlayerRoadTest, BuysTheMinimumOnTheFirstGameOfferingBuyAndEntersItAtPlay) {
    lobby->OpenGameSelectionPanel();
    auto list = Await("GamePlanList");
    ASSERT_TRUE(list.has_value()) << out.str();
    EXPECT_EQ(list->args.at(0).at("game"), "bingo");
    Json full = Game("full");
    // The first game in the list cannot be bought, so taking the first card blindly would ask for
    // "full" instead of "b" below.
    full["buyButton"] = false;
    Answer(*list, Envelope("success", "", Json::array({full, Game("b"), Game("c")})));

    auto terms = Await("GamePurchaseData");
    ASSERT_TRUE(terms.has_value()) << out.str();
    EXPECT_EQ(terms->args.at(0).at("gameId"), "b");
    Answer(*terms, Envelope("success", "", Json{{"minQty", 2}, {"maxQty", 5}, {"price", 3}}));

    auto purchase = Await("PurchaseGameTickets");
    ASSERT_TRUE(purchase.has_value()) << out.str();
    // The terms allow 2 to 5 tickets; 2 shows that the minimum was taken.
    EXPECT_EQ(purchase->args.at(0).at("ticketQty"), 2);
    Answer(*purchase, Envelope("success", "You have bought 2 tickets"));

    // The plan comes back; the card offers Play on a later answer.
    auto again = Await("GamePlanList");
    ASSERT_TRUE(again.has_value()) << out.str();
    Answer(*again, Envelope("success", "", Json::array({full, Game("b"), Game("c")})));
    // Game "b" still comes without Play here, so these frames must not open the game screen.
    Run(3);
    EXPECT_FALSE(Shown(bingo->bingoGamePlayPanel));
    Json bought = Game("b");
    bought["playButton"] = true;
    bought["cancelButton"] = true;
    // The test taps nothing here: the plan has to be requested once more by itself before the card
    // can offer Play.
    auto reload = Await("GamePlanList");
    ASSERT_TRUE(reload.has_value());
    Answer(*reload, Envelope("success", "", Json::array({full, bought, Game("c")})));
    Run(3);
    EXPECT_TRUE(Shown(bingo->bingoGamePlayPanel)) << out.str();
    EXPECT_EQ(bingo->GameId(), "b");

    EXPECT_TRUE(Said("tapped the bingo game"));
    EXPECT_TRUE(Said("tapped Buy on game G-b"));
    EXPECT_TRUE(Said("bought 2 tickets for game G-b"));
    EXPECT_TRUE(Said("popup \"You have bought 2 tickets\""));
    EXPECT_TRUE(Said("tapped Play on game G-b"));
    EXPECT_TRUE(Said("screen BingoGamePlayPanel opened"));
}

} // namespace
