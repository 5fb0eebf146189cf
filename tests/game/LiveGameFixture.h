#pragma once
// The live bingo screen as the application designs it, inside its container, on the
// designed shell and the in-memory Socket.IO peer. A test opens a game, pushes the room's
// broadcasts as the server sends them and reads what the screen shows and sends.

#include "support/ScreenFixture.h"

#include "engine/Button.h"
#include "engine/Dropdown.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "game/bingo/BingoGamePanel.h"
#include "game/bingo/BingoGamePlayPanel.h"
#include "game/bingo/BingoTicketSingleCellData.h"
#include "game/bingo/PrefabBingoGameTicket5x5.h"
#include "net/LobbyRecords.h"
#include "scene/LiveGameScreens.h"

#include <memory>
#include <string>
#include <vector>

namespace livetest {

using Json = nlohmann::ordered_json;

constexpr const char* GAME_ID = "game-1";
constexpr const char* NAMESPACE = "bingo1";
constexpr const char* ROOM = "/bingo1";

// Ticket `k`: row r, column c holds 15c + 1 + r + k; the centre is the free cell.
inline std::vector<int> TicketNumbers(int k) {
    std::vector<int> numbers;
    for (int i = 0; i < 25; ++i) {
        const int row = i / 5;
        const int column = i % 5;
        numbers.push_back(i == 12 ? 0 : 15 * column + 1 + row + k);
    }
    return numbers;
}

inline Json Ticket(const std::string& id, int k, std::vector<int> selected = {},
                   std::string result = "") {
    Json ticket{{"id", id},
                {"ticketNumber", "T" + id},
                {"ticketCellNumberList", TicketNumbers(k)},
                {"selectedNumber", selected}};
    if (!result.empty()) {
        ticket["ticketSubmitted"] = true;
        ticket["ticketResult"] = result;
    }
    return ticket;
}

inline Json Drawn(const std::vector<int>& numbers) {
    Json list = Json::array();
    int count = 0;
    for (int n : numbers) {
        list.push_back({{"number", n}, {"color", "blue"}, {"totalWithdrawCount", ++count}});
    }
    return list;
}

inline Json RoomState(Json tickets, const std::vector<int>& drawn = {},
                      const std::string& status = "Running") {
    return Json{{"activePlayers", 5},
                {"totalWithdrawCount", static_cast<int>(drawn.size())},
                {"maxWithdrawCount", 75},
                {"withdrawNumberList", Drawn(drawn)},
                {"ticketList", std::move(tickets)},
                {"gameStatus", status},
                {"autoModeEnable", true}};
}

// What the live screens of both games share: the game's container and play panel on the
// designed shell, a game record of its namespace, and the room's broadcasts pushed as the
// server sends them.
template <class Container, class Play>
class LiveRoomTest : public screentest::ScreenTest {
protected:
    LiveRoomTest(const char* gameId, const char* nsp, const char* room)
        : gameId_(gameId), namespace_(nsp), room_(room) {}

    void SetUp() override {
        BuildDesigned();
        game = std::make_shared<GameData>();
        game->gameId = gameId_;
        game->namespaceString = namespace_;
        game->videoHostGame = false;
        Connect();
        Frame();
    }

    // Play on the game's card; the caller chose the game's namespace first.
    void OpenPlay() {
        container->OpenGamePlayPanel(game);
        Frame();
        peer.Flush();
    }

    void Push(const char* event, Json data) {
        peer.Emit(room_, event, Json::array({std::move(data)}));
        peer.Flush();
    }

    // A room state, and the frames its ticket build takes.
    void Room(Json state) {
        const std::size_t tickets = state.contains("ticketList") ? state["ticketList"].size() : 0;
        Push("SubscribeRoom", std::move(state));
        Frame(static_cast<int>(tickets) + 1);
    }

    void Draw(int number, int total = 1) {
        Push("WithdrawBingoBall", {{"number", number}, {"color", "red"}, {"totalWithdrawCount", total}});
    }

    static BingoTicketSingleCellData* CellWith(BingoTicket* ticket, int number) {
        for (auto* cell : ticket->ticketCellList) {
            if (cell->Number() == number) {
                return cell;
            }
        }
        return nullptr;
    }

    engine::Button* Control(const char* name) const {
        engine::Node* node = play->GetNode()->FindDescendant(name);
        return node != nullptr ? node->GetComponent<engine::Button>() : nullptr;
    }

    Container* container = nullptr;
    Play* play = nullptr;
    std::shared_ptr<GameData> game;

private:
    const char* gameId_;
    const char* namespace_;
    const char* room_;
};

class LiveGameTest : public LiveRoomTest<BingoGamePanel, BingoGamePlayPanel> {
protected:
    LiveGameTest() : LiveRoomTest(GAME_ID, NAMESPACE, ROOM) {}

    void SetUp() override {
        LiveRoomTest::SetUp();
        loader = ui->loaderPanel;
        popupOk = popup->btnOk;
        container = ui->bingoGamePanel;
        play = container->bingoGamePlayPanel;
    }

    // Play on the game's card, after the game's namespace was chosen.
    void Open() {
        GameSocketManager::SetSocketBingoGameNamespace(NAMESPACE);
        OpenPlay();
    }

    PrefabBingoGameTicket5x5* TicketAt(std::size_t i) const { return play->ticketList.at(i); }

    std::vector<std::string> Order() const {
        std::vector<std::string> ids;
        for (auto* ticket : play->ticketList) {
            ids.push_back(ticket->TicketId());
        }
        return ids;
    }
};

} // namespace livetest
