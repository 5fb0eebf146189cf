/*
 * Deals repeatable tickets, wraps them in a room state and feeds that to a game screen built on a
 * manual clock. RoomState calls Ticket for each index, and the benchmarks put the result in an
 * array for LiveScreen::Apply. Frame advances the clock and ticks the engine by the same step, so
 * a benchmark decides when the screen updates. Apply has to come before work on tickets, because
 * the constructor opens the screen without a room state.
 */
#pragma once
// The live bingo screen on the designed scene, for the benchmarks: a room state of any number
// of tickets as the server deals them, applied to the opened game screen.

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

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace benchfixture {

using Json = nlohmann::json;
inline constexpr double FRAME = 1.0 / 60;

// A ticket as the server deals them: five numbers of each column's fifteen, the free centre.
inline Json Ticket(int index) {
    std::vector<int> numbers(25);
    // The seed depends on the index alone and unsigned arithmetic wraps, so an index gives the
    // same ticket in every run and timings stay comparable.
    unsigned seed = 2654435761u * static_cast<unsigned>(index + 1);
    for (int column = 0; column < 5; ++column) {
        std::vector<int> pool;
        for (int n = 1; n <= 15; ++n) {
            pool.push_back(15 * column + n);
        }
        for (int row = 0; row < 5; ++row) {
            seed = seed * 1664525u + 1013904223u;
            // The lowest bits of such a generator repeat quickly, so the pick drops the lowest
            // eight.
            const std::size_t pick = (seed >> 8) % pool.size();
            // Storage is row by row: column 3, row 1 lands at index 8 and holds a number from 46
            // to 60. Erasing the pick afterwards keeps duplicates out of the column.
            numbers[static_cast<std::size_t>(row * 5 + column)] = pool[pick];
            pool.erase(pool.begin() + static_cast<long>(pick));
        }
    }
    // Index 12 is row 2, column 2; the number dealt there is overwritten.
    numbers[12] = 0;
    return Json{{"id", "ticket-" + std::to_string(index)},
                {"ticketNumber", std::to_string(1000 + index)},
                {"ticketCellNumberList", numbers},
                {"selectedNumber", Json::array()}};
}

inline Json RoomState(int tickets) {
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
    // Declared before the engine because members are initialised in this order and the engine
    // takes the clock.
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    engine::Engine engine{clock};
    GameAssetData session;
    BingoGamePlayPanel* play = nullptr;
    engine::Node* canvas = nullptr;
    socketio::Packet packet;

    LiveScreen() {
        engine::Log::SetEnabled(false);
        engine::Log::SetConsole(false);
        const auto built = ShellScene::Build(engine.Root(), &session, &ScreenPanels::Build);
        canvas = built.canvas;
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
        // Building tickets can go on after the call returns, so frames run until it ends; a timed
        // Apply includes them.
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

} // namespace benchfixture
