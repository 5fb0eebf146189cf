#pragma once
// The game plan: the list of scheduled games of one kind, one card per game. It loads the list
// when it opens, reloads it 10 seconds after each answer while it is open (one reload
// scheduled at a time), on the server's "GameListRefresh" for the kind shown and at once after
// a reconnection. Cards are kept by game id across reloads; the list is rebuilt only when the
// number of games changes or the plan is reset. Closing the plan stops the reloads.

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/Weak.h"
#include "net/EventResponse.h"
#include "net/LobbyRecords.h"

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {
class Label;
class Node;
} // namespace engine

namespace socketio {
class Socket;
struct Packet;
} // namespace socketio

class GamePlanTicket;
class RefreshScrollViewScript;

class GamePlanPanel : public engine::Behaviour {
public:
    // A card template: makes a card as the last child of the container.
    using TicketPrefab = std::function<GamePlanTicket*(engine::Node* container)>;

    static constexpr const char* BINGO = "bingo";
    static constexpr const char* PONGO = "pongo";

    engine::Label* txtRecordsNotFound = nullptr;
    engine::Node* transformContainer = nullptr;
    TicketPrefab prefabBingoGamePlanTicket;
    TicketPrefab prefabPongoGamePlanTicket;
    RefreshScrollViewScript* refreshScrollViewScript = nullptr;
    std::vector<engine::Weak<GamePlanTicket>> gamePlanList;
    std::string selectedGameOption = BINGO;
    float eventRefreshIntervalTime = 10;

    // Opens the plan when it is closed (the opening loads the list); otherwise shows the
    // bingo games anew: reset, loader, list request.
    void OnBingoGameButtonTap();
    // The same for the pongo games.
    void OnPongoGameButtonTap();
    // The same for the kind shown: a card's countdown at zero and a cancellation use it.
    void ReloadGamePlan();
    void ResetGamePlan();
    // The list request without loader or reset.
    void RefreshList();
    void OnGameListRefresh(socketio::Socket& socket, const socketio::Packet& packet,
                           const nlohmann::json& args);
    void Reconnect();
    GamePlanTicket* GetGamePlanTicket(const std::string& gameId) const;
    void OnBackButtonTap();
    void EnableBroadcasts();
    void DisableBroadcasts();

    void GamePlanListResponse(EventResponseList<GamePlanRoomData>& response);

    // Whether a reload is waiting to run.
    bool RefreshScheduled() const { return scheduledRefresh_.IsRunning(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OpenGamePlan(const std::string& kind);
    void LoadGamePlan();
    void SendListRequest();
    void DestroyTickets();
    void ScheduleRefresh();
    engine::Routine RefreshAfter(double seconds);

    engine::RoutineHandle scheduledRefresh_;
};
