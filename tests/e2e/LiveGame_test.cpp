// End to end against the local game server on 127.0.0.1 with its fast schedule: the designed
// scene with the real connection and the automatic player, which logs in through the widgets,
// buys on the first game of the plan, enters it and plays the whole game (automatic marking,
// an auto-daub, a claim, the full house); the test follows its lines to the session end and
// back to the lobby. Screenshots of the game screen go to the test output folder.

#include "e2e/LiveServerFixture.h"
#include "game/LiveGameFixture.h"

namespace {

using namespace e2etest;
using LiveGameEndToEnd = LiveServerTest;

TEST_F(LiveGameEndToEnd, TheAutomaticPlayerPlaysAWholeGameBackToTheLobby) {
    ASSERT_TRUE(Until([this] { return Said("lobby shown") && Calm(); }, 30s)) << Lines();

    // The automatic player takes the road into the first game: plan, Buy, Play.
    ASSERT_TRUE(Until([&] { return Said("tapped Play on game"); }, 40s)) << Lines();
    BingoGamePlayPanel* play = ui->bingoGamePanel->bingoGamePlayPanel;
    ASSERT_TRUE(Until([&] { return Shown(play) && !play->ticketList.empty() && Calm(); }, 15s))
        << Lines();
    Screenshot("live-game-tickets.png");

    // The automatic player plays from here.
    ASSERT_TRUE(Until([&] { return play->withdrawNumberDataHistoryList.size() >= 20; }, 40s))
        << Lines();
    Screenshot("live-game-running.png");
    ASSERT_TRUE(Until([&] { return Said("final score"); }, 30s)) << Lines();
    Screenshot("live-game-finished.png");
    ASSERT_TRUE(Until([&] { return Said("popup \"SESSION END\"") && !Shown(play); }, 40s))
        << Lines();
    ASSERT_TRUE(Until([&] { return Shown(lobby) && Calm(); }, 10s)) << Lines();

    std::ofstream(OUTPUT / "live-game-autoplay.txt") << Lines();
    EXPECT_TRUE(Said("drawn ")) << Lines();
    EXPECT_TRUE(Said("tapped auto-daub")) << Lines();
    EXPECT_TRUE(Said("claimed ticket ")) << Lines();
    EXPECT_TRUE(Said("claim on ticket ")) << Lines();
    EXPECT_TRUE(Said("pattern won on ticket ")) << Lines();
    // The full house is won on the player's tickets: the game draws until it is.
    EXPECT_NE(Lines().find("Full House"), std::string::npos) << Lines();
    // The game ends with winners: the score card opens and its rows are printed.
    EXPECT_TRUE(Said("screen GameScoreCardPanel opened")) << Lines();
    EXPECT_TRUE(Said("score card: rank 1 | ")) << Lines();
}

} // namespace
