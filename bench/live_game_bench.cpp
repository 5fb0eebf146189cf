// The live bingo screen on the designed scene: one drawn number handled on 30 and on 500
// tickets (marking, three-to-go and the best-card-first reorder all on), and a 30-ticket room
// state parsed, read and applied, with its tickets reused (a reconnection) and made anew; one
// numbers-to-go refresh (every ticket against the open patterns, then the counters) on 30 and
// 500 tickets halfway through a game.

#include "LiveScreenFixture.h"

#include <benchmark/benchmark.h>

namespace {

using benchfixture::Json;
using benchfixture::LiveScreen;
using benchfixture::RoomState;

void BM_DrawnNumber(benchmark::State& state) {
    LiveScreen screen;
    screen.Apply(Json::array({RoomState(static_cast<int>(state.range(0)))}));
    std::vector<Json> draws;
    for (int n = 1; n <= 75; ++n) {
        draws.push_back(Json::array({{{"number", n}, {"color", "blue"}, {"totalWithdrawCount", n}}}));
    }
    std::size_t next = 0;
    for (auto _ : state) {
        if (next == draws.size()) {
            state.PauseTiming();
            screen.Unmark();
            next = 0;
            state.ResumeTiming();
        }
        screen.play->OnWithdrawBingoBall(screen.packet, draws[next++]);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DrawnNumber)->Arg(30)->Arg(500)->Unit(benchmark::kMicrosecond)->Complexity();

void BM_RoomStateReused(benchmark::State& state) {
    LiveScreen screen;
    const std::string text = Json::array({RoomState(30)}).dump();
    screen.Apply(Json::parse(text));
    for (auto _ : state) {
        screen.Apply(Json::parse(text));
    }
}
BENCHMARK(BM_RoomStateReused)->Unit(benchmark::kMicrosecond);

void BM_RoomStateNewTickets(benchmark::State& state) {
    LiveScreen screen;
    const std::string text = Json::array({RoomState(30)}).dump();
    for (auto _ : state) {
        state.PauseTiming();
        screen.play->HardReset();
        screen.Frame();
        state.ResumeTiming();
        screen.Apply(Json::parse(text));
    }
}
BENCHMARK(BM_RoomStateNewTickets)->Unit(benchmark::kMicrosecond);

void BM_NumbersToGoRefresh(benchmark::State& state) {
    LiveScreen screen;
    screen.Apply(Json::array({RoomState(static_cast<int>(state.range(0)))}));
    // Half the numbers drawn and marked, two patterns won.
    for (int n = 1; n <= 75; n += 2) {
        screen.play->OnWithdrawBingoBall(
            screen.packet, Json::array({{{"number", n}, {"color", "blue"}, {"totalWithdrawCount", n}}}));
    }
    BingoGamePatternWinnings winnings;
    WinningPatternData* all[] = {&winnings.firstColumn, &winnings.secondColumn, &winnings.thirdColumn,
                                 &winnings.fourthColumn, &winnings.fifthColumn, &winnings.firstRow,
                                 &winnings.secondRow, &winnings.thirdRow, &winnings.fourthRow,
                                 &winnings.fifthRow, &winnings.fourCorners,
                                 &winnings.nineCenterSquares, &winnings.rightDiagonalLine,
                                 &winnings.leftDiagonalLine, &winnings.fullHouse};
    for (WinningPatternData* pattern : all) {
        pattern->status = false;
    }
    winnings.firstRow.status = true;
    winnings.fourCorners.status = true;
    screen.play->gameHistory->bingoGamePatternWinnings = winnings;
    for (auto _ : state) {
        screen.play->RefreshNumbersToGo();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_NumbersToGoRefresh)->Arg(30)->Arg(500)->Unit(benchmark::kMicrosecond)->Complexity();

} // namespace

BENCHMARK_MAIN();
