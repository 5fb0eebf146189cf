// The live bingo screen on the designed scene: one drawn number handled on 30 and on 500
// tickets (marking, three-to-go and the best-card-first reorder all on), and a 30-ticket room
// state parsed, read and applied, with its tickets reused (a reconnection) and made anew; one
// numbers-to-go refresh (every ticket against the open patterns, then the counters) on 30 and
// 500 tickets halfway through a game.

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "game/bingo/BingoGamePanel.h"
#include "game/bingo/BingoGamePlayPanel.h"
#include "game/bingo/BingoTicketSingleCellData.h"
#include "game/bingo/PrefabBingoGameTicket5x5.h"
#include "net/LobbyRecords.h"
#include "net/socketio/Packet.h"
#include "scene/ScreenPanels.h"
#include "scene/ShellScene.h"
#include "shell/GameAssetData.h"
#include "shell/UIManager.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;
constexpr double FRAME = 1.0 / 60;

// A ticket as the server deals them: five numbers of each column's fifteen, the free centre.
Json Ticket(int index) {
    std::vector<int> numbers(25);
    unsigned seed = 2654435761u * static_cast<unsigned>(index + 1);
    for (int column = 0; column < 5; ++column) {
        std::vector<int> pool;
        for (int n = 1; n <= 15; ++n) {
            pool.push_back(15 * column + n);
        }
        for (int row = 0; row < 5; ++row) {
            seed = seed * 1664525u + 1013904223u;
            const std::size_t pick = (seed >> 8) % pool.size();
            numbers[static_cast<std::size_t>(row * 5 + column)] = pool[pick];
            pool.erase(pool.begin() + static_cast<long>(pick));
        }
    }
    numbers[12] = 0;
    return Json{{"id", "ticket-" + std::to_string(index)},
                {"ticketNumber", std::to_string(1000 + index)},
                {"ticketCellNumberList", numbers},
                {"selectedNumber", Json::array()}};
}

Json RoomState(int tickets) {
    Json list = Json::array();
    for (int i = 0; i < tickets; ++i) {
        list.push_back(Ticket(i));
    }
    return Json{{"activePlayers", 240},     {"totalWithdrawCount", 0}, {"maxWithdrawCount", 75},
                {"withdrawNumberList", Json::array()}, {"ticketList", list},
                {"bestCardFirstEnable", true}, {"threeToGoEnable", true},
                {"autoModeEnable", true},   {"gameStatus", "Running"}};
}

struct LiveScreen {
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    engine::Engine engine{clock};
    GameAssetData session;
    BingoGamePlayPanel* play = nullptr;
    socketio::Packet packet;

    LiveScreen() {
        engine::Log::SetEnabled(false);
        engine::Log::SetConsole(false);
        const auto built = ShellScene::Build(engine.Root(), &session, &ScreenPanels::Build);
        auto game = std::make_shared<GameData>();
        game->gameId = "bench";
        game->namespaceString = "bench";
        built.uiManager->bingoGamePanel->OpenGamePlayPanel(game);
        play = built.uiManager->bingoGamePanel->bingoGamePlayPanel;
        Frame();
    }

    void Frame() {
        clock->Advance(FRAME);
        engine.Tick(FRAME);
    }

    void Apply(const Json& args) {
        play->OnSubscribeRoom(packet, args);
        while (play->TicketBuildRunning()) {
            Frame();
        }
    }

    // Every mark off again, so that each drawn number marks as it does in a game.
    void Unmark() {
        for (auto* ticket : play->ticketList) {
            for (auto* cell : ticket->ticketCellList) {
                cell->SetNumberSelected(false);
                cell->HighlightNormalNumber(false, ticket->markerData);
                cell->HighlightUnMarkedNumber(false);
            }
        }
        play->withdrawNumberDataHistoryList.clear();
    }
};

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
