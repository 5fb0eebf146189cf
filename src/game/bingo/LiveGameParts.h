#pragma once
// Pieces both live game screens (bingo and pongo) run the same way: the room's broadcasts and
// its subscription, the timing texts of the subscription, the counters' two-digit form, the
// option indicators, reading a broadcast's record after its shape check, the end of a game and
// of its session, and the ticket row's order and highlight. The screens keep their own
// tickets; these work on any ticket kind derived from BingoTicket. Included only by the two
// screens.

#include "connection/EventManager.h"
#include "engine/Color.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Weak.h"
#include "net/BroadcastData.h"
#include "net/LobbyRecords.h"
#include "net/LogMask.h"
#include "net/UnityConstants.h"
#include "net/socketio/Manager.h"
#include "net/socketio/Packet.h"
#include "net/socketio/Socket.h"
#include "shell/Answer.h"
#include "shell/ExternalCallClass.h"
#include "shell/GameAssetData.h"
#include "shell/UIManager.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Image;
}
struct GameFinishResponse;

namespace LiveGameParts {

using Clock = std::chrono::system_clock;

inline constexpr engine::Color INDICATOR_ON{0, 1, 0, 1};
inline constexpr engine::Color INDICATOR_OFF{1, 0, 0, 1};
inline constexpr const char* REFUSED_NAMESPACE_MESSAGE = "The game could not be joined";
inline constexpr const char* SESSION_END_TITLE = "SESSION END";
inline constexpr const char* SESSION_END_MESSAGE =
    "You will be redirect to lobby screen due to session end";

// Local time with milliseconds, for the timing lines of the subscription.
std::string TimeText(Clock::time_point at);
std::string SecondsSince(Clock::time_point since);
// Two digits at least, as the counters show them.
std::string TwoDigits(std::int32_t value);
void SetIndicator(engine::Image* image, bool on);
// The message of a namespace refusal, or the default text.
std::string RefusalMessage(const nlohmann::json& args);
// Destroys every child of each container.
void DestroyChildren(std::initializer_list<engine::Node*> containers);
// The end of a game: the server's message when nobody won, otherwise the score card and a
// fresh balance.
void ShowGameFinish(const GameFinishResponse& data);
// The session's end: the default texts for empty ones, the top bar's menu and the account
// panels closed, and the popup whose OK is `ok`.
void ShowSessionEnd(std::string title, std::string message, std::function<void()> ok);

// The width test of the ticket row: `count` tickets `width` wide, `spacing` apart, fit side
// by side when they need less than the panel's width less `margin`.
struct TicketRowFit {
    long requiredSize = 0;
    long screenWidthSafe = 0;
    bool fits = false;
};
TicketRowFit FitTicketRow(float panelWidth, std::size_t count, float width, int spacing,
                          int margin);
// A template's measure in force: `large` while the player's large-number setting is on and
// the template has one (above 0), otherwise `normal`.
float InForce(float normal, float large);
// The ticket row's band takes `height`; 0 leaves it.
void SetTicketRowHeight(engine::Node* area, float height);
bool WasDrawn(const std::vector<WithdrawNumberData>& drawn, std::int32_t number);
// The play requests; their answers are only logged.
void SendTicketNumber(const std::shared_ptr<socketio::Socket>& socket, const std::string& gameId,
                      const std::string& ticketId, std::int32_t number, bool isNumberSelected);
void SendAutoDaub(const std::shared_ptr<socketio::Socket>& socket, const std::string& gameId);
void SendGameOptions(const std::shared_ptr<socketio::Socket>& socket, const std::string& gameId,
                     bool bestCardFirst, bool threeToGo, bool automatic,
                     std::optional<std::vector<TicketAndNumberData>> tickets);

template <class Ticket>
Ticket* TicketById(const std::vector<Ticket*>& tickets, std::string_view ticketId) {
    for (auto* ticket : tickets) {
        if (ticket->TicketId() == ticketId) {
            return ticket;
        }
    }
    return nullptr;
}

// Each ticket's id and marks, in the row's order.
template <class Ticket>
std::vector<TicketAndNumberData> MarksOf(const std::vector<Ticket*>& tickets) {
    std::vector<TicketAndNumberData> list;
    list.reserve(tickets.size());
    for (const auto* ticket : tickets) {
        list.push_back({ticket->TicketId(), ticket->GetListOfMarkedNumbers()});
    }
    return list;
}

// One event of the room and the screen's handler of it.
template <class Panel> struct Broadcast {
    std::string_view name;
    void (Panel::*handler)(const socketio::Packet&, const nlohmann::json&);
};

// Every handler of `table` on `socket`, and the refusal of the namespace; each holds the
// screen weakly.
template <class Panel, std::size_t N>
void Listen(socketio::Socket& socket, Panel* panel, const Broadcast<Panel> (&table)[N]) {
    for (const Broadcast<Panel>& broadcast : table) {
        socket.On(std::string(broadcast.name),
                  [self = engine::Weak<Panel>(panel), handler = broadcast.handler](
                      socketio::Socket&, const socketio::Packet& packet,
                      const nlohmann::json& args) {
                      if (self) {
                          (self.Get()->*handler)(packet, args);
                      }
                  });
    }
    socket.On(socketio::EVENT_CONNECT_ERROR,
              [self = engine::Weak<Panel>(panel)](socketio::Socket&, const socketio::Packet&,
                                                  const nlohmann::json& args) {
                  if (self) {
                      self->OnGameNamespaceRefused(args);
                  }
              });
}

template <class Panel, std::size_t N>
void StopListening(socketio::Socket& socket, const Broadcast<Panel> (&table)[N]) {
    for (const Broadcast<Panel>& broadcast : table) {
        socket.Off(broadcast.name);
    }
    socket.Off(socketio::EVENT_CONNECT_ERROR);
}

// Sends "SubscribeRoom" for the screen's game and tells the hosting page which room the
// player joins (its bridge does nothing outside a web page). The room state comes as its own
// broadcast; the answer is only logged, with its timing.
template <class Panel> void SubscribeRoom(Panel& panel, UnityConstants::GAME_TYPE gameType) {
    if (!panel.gameData) {
        return;
    }
    auto* ui = UIManager::Instance;
    if (ui != nullptr) {
        ui->DisplayLoader(true);
    }
    panel.subscribeCallDateTime = Clock::now();
    engine::Log::Info("Subscribe Room Call: " + TimeText(panel.subscribeCallDateTime));
    const std::string previousGameId =
        ui != nullptr && ui->gameAssetData != nullptr ? ui->gameAssetData->PreviousGameId() : "";
    if (ExternalCallClass::Instance != nullptr) {
        ExternalCallClass::Instance->SubscribeRoom(panel.gameData->gameId, gameType);
    }
    if (EventManager::Instance == nullptr) {
        return;
    }
    EventManager::Instance->SubscribeRoom(
        panel.gameData->namespaceString, panel.gameData->gameId, previousGameId,
        Answer<EventResponse<>>(
            &panel, AnswerOpening{.logLine = "SubscribeRoom Emit Response: ", .hidesLoader = false},
            [](Panel& self, EventResponse<>&) {
                engine::Log::Info("Subscribe Room Call Response: " + TimeText(Clock::now()) +
                                  " duration:" + SecondsSince(self.subscribeCallDateTime));
            }));
}

// Logs the handler's line; false (logged) when the data is missing or `check` finds it
// damaged, so that the screen keeps what it shows.
template <class Record>
bool ReadBroadcast(std::string_view handler, const socketio::Packet& packet,
                   const nlohmann::json& args, std::string (*check)(const nlohmann::json&),
                   Record& record) {
    LogMask::LogJson(std::string(handler) + ": ", packet.Text());
    const BroadcastData data(args);
    std::string wrong = data ? check(*data) : "the broadcast carries no data";
    if (wrong.empty() && !FromJson(*data, record)) {
        wrong = "the data is not an object";
    }
    if (!wrong.empty()) {
        engine::Log::Warning(std::string(handler) + ": ignored, " + wrong);
        return false;
    }
    return true;
}

// Moves the tickets, in the list's order, to the front of `container`: the one the width test
// picked anew.
template <class Ticket>
void MoveTickets(const std::vector<Ticket*>& tickets, engine::Node* container) {
    for (std::size_t i = 0; i < tickets.size(); ++i) {
        engine::Node* node = tickets[i]->GetNode();
        node->SetParent(container);
        node->SetSiblingIndex(static_cast<int>(i));
    }
}

// The row of a screen takes the measures of its ticket template in force: its band the
// height, and the tickets shown, in their order, the container the width test picks for
// `count` tickets (the one returned; null when there are none).
template <class Panel, class Template>
engine::Node* FollowTicketTemplate(Panel& panel, const Template& design, std::size_t count) {
    SetTicketRowHeight(panel.transformTicketArea, InForce(design.rowHeight, design.largeRowHeight));
    if (count == 0) {
        return nullptr;
    }
    engine::Node* container = panel.GetTicketContainerTransform(count);
    MoveTickets(panel.ticketList, container);
    return container;
}

// Most marks first, stable; then each ticket at its index among its container's children.
template <class Ticket> void OrderBySelectedNumber(std::vector<Ticket*>& tickets) {
    // The counts once per ticket, not once per comparison.
    std::vector<std::pair<std::int32_t, Ticket*>> order;
    order.reserve(tickets.size());
    for (auto* ticket : tickets) {
        order.emplace_back(ticket->SelectedNumberCount(), ticket);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = 0; i < order.size(); ++i) {
        tickets[i] = order[i].second;
    }
    // Only the tickets out of place move: a draw reorders few of them, and looking a node's
    // index up would cost a walk of its siblings each.
    for (std::size_t i = 0; i < tickets.size(); ++i) {
        engine::Node* node = tickets[i]->GetNode();
        const int index = static_cast<int>(i);
        engine::Node* parent = node->Parent();
        if (parent != nullptr && (index >= parent->ChildCount() || parent->GetChild(index) != node)) {
            node->SetSiblingIndex(index);
        }
    }
}

// The three-to-go ring on every ticket with that many numbers left or fewer.
template <class Ticket> void HighlightNearlyComplete(const std::vector<Ticket*>& tickets) {
    for (auto* ticket : tickets) {
        const std::int32_t remaining =
            ticket->TotalTicketNumberCount() - ticket->SelectedNumberCount();
        ticket->SetHighlightTicket(remaining <=
                                   UnityConstants::GameValues::threeTGRemainingNumberValue);
    }
}

} // namespace LiveGameParts
