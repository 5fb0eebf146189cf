// End to end against the local game server on 127.0.0.1 with its fast schedule: the automatic
// player set to pongo (as `--autoplay-game pongo` sets it) logs in, takes the pongo tile, buys
// on the first pongo game of the plan, enters it and follows it on the pongo screen to the
// session end and back to the game plan. Screenshots of the pongo plan and of the pongo game go
// to the test output folder.

#include "e2e/LiveServerFixture.h"

#include "game/bingo/BingoTicketSingleCellData.h"
#include "game/bingo/PrefabPongoGameTicket4x4.h"
#include "game/pongo/PongoGamePanel.h"
#include "game/pongo/PongoGamePlayPanel.h"
#include "lobby/GamePlanPanel.h"
#include "lobby/GamePlanTicket.h"
#include "lobby/LobbyPanel.h"

namespace {

using namespace e2etest;

class PongoGameEndToEnd : public LiveServerTest {
protected:
    void SetUp() override {
        LiveServerTest::SetUp();
        player->SetGame(AutoPlayer::GAME_PONGO);
    }
};

TEST_F(PongoGameEndToEnd, TheAutomaticPlayerPlaysAPongoGameBackToTheGamePlan) {
    ASSERT_TRUE(Until([this] { return Said("lobby shown") && Calm(); }, 30s)) << Lines();

    // The pongo tile leads to the pongo plan, whose cards are pongo cards.
    ASSERT_TRUE(Until([&] { return Said("tapped the pongo game"); }, 15s)) << Lines();
    GamePlanPanel* plan = lobby->gamePlanPanel;
    ASSERT_TRUE(Until([&] { return Shown(plan) && !plan->gamePlanList.empty() && Calm(); }, 15s))
        << Lines();
    EXPECT_EQ(plan->selectedGameOption, GamePlanPanel::PONGO);
    ASSERT_NE(dynamic_cast<PrefabPongoGamePlanTicket*>(plan->gamePlanList.front().Get()), nullptr);
    Screenshot("pongo-plan.png");

    ASSERT_TRUE(Until([&] { return Said("tapped Play on game"); }, 40s)) << Lines();
    EXPECT_TRUE(Said("screen PongoGameTicketPurchasePanel opened")) << Lines();
    PongoGamePlayPanel* play = ui->pongoGamePanel->pongoGamePlayPanel;
    ASSERT_TRUE(Until([&] { return Shown(play) && !play->ticketList.empty() && Calm(); }, 15s))
        << Lines();
    EXPECT_EQ(play->ticketList.front()->ticketCellList.size(), 16u);
    Screenshot("pongo-game-tickets.png");

    ASSERT_TRUE(Until([&] { return play->withdrawNumberDataHistoryList.size() >= 12; }, 40s))
        << Lines();
    Screenshot("pongo-game-running.png");
    ASSERT_TRUE(Until([&] { return Said("final score"); }, 30s)) << Lines();
    Screenshot("pongo-game-finished.png");
    // The session end leads back to the pongo plan.
    ASSERT_TRUE(Until([&] { return Said("popup \"SESSION END\"") && !Shown(play); }, 40s))
        << Lines();
    ASSERT_TRUE(Until([&] { return Shown(plan) && Calm(); }, 10s)) << Lines();
    EXPECT_EQ(plan->selectedGameOption, GamePlanPanel::PONGO);

    std::ofstream(OUTPUT / "pongo-game-autoplay.txt") << Lines();
    EXPECT_TRUE(Said("screen PongoGamePlayPanel opened")) << Lines();
    EXPECT_TRUE(Said("drawn ")) << Lines();
    EXPECT_TRUE(Said("tapped auto-daub")) << Lines();
    EXPECT_TRUE(Said("pattern won on ticket ")) << Lines();
    // The game draws until a full house; the player's tickets are the only ones in it, and no
    // pongo ticket is claimed.
    EXPECT_NE(Lines().find("Full House"), std::string::npos) << Lines();
    EXPECT_FALSE(Said("claimed ticket ")) << Lines();
    EXPECT_TRUE(Said("screen GameScoreCardPanel opened")) << Lines();
}

} // namespace
