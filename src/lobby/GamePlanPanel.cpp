/*
 * Keeps the cards of one game kind in step with the server's list. The ways to load end in
 * SendListRequest, whose answer reaches GamePlanListResponse; that fills or makes the cards and
 * schedules the next RefreshList, so the reloads form a chain carried on by the answers.
 * selectedGameOption decides both the list asked for and the template of new cards. OnEnable
 * starts the chain and the broadcast, OnDisable ends them.
 */
#include "lobby/GamePlanPanel.h"

#include "connection/EventManager.h"
#include "connection/GameSocketManager.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Wiring.h"
#include "lobby/GamePlanTicket.h"
#include "lobby/LobbyPanel.h"
#include "net/JsonText.h"
#include "net/LogMask.h"
#include "net/UnityConstants.h"
#include "shell/Answer.h"
#include "shell/GameAssetData.h"
#include "shell/MyExtension.h"
#include "shell/RefreshScrollViewScript.h"
#include "shell/UIManager.h"
#include "shell/Utility.h"

#include <memory>
#include <utility>

void GamePlanPanel::Awake() {
    // A template is a function, so its presence stands in for a pointer.
    engine::RequireWired(*this, {{"txtRecordsNotFound", txtRecordsNotFound},
                                 {"transformContainer", transformContainer},
                                 {"prefabBingoGamePlanTicket",
                                  prefabBingoGamePlanTicket ? this : nullptr}});
}

void GamePlanPanel::OnEnable() {
    GameSocketManager::OnSocketReconnected.Add(this, [this] { Reconnect(); });
    LoadGamePlan();
    EnableBroadcasts();
}

void GamePlanPanel::OnDisable() {
    GameSocketManager::OnSocketReconnected.Remove(this);
    // An answer that arrives after this cannot restart the chain, because GamePlanListResponse
    // schedules only while the panel is active.
    StopRoutine(scheduledRefresh_);
    DisableBroadcasts();
}

void GamePlanPanel::OnBingoGameButtonTap() {
    OpenGamePlan(BINGO);
}

void GamePlanPanel::OnPongoGameButtonTap() {
    OpenGamePlan(PONGO);
}

void GamePlanPanel::ReloadGamePlan() {
    OpenGamePlan(selectedGameOption);
}

void GamePlanPanel::OpenGamePlan(const std::string& kind) {
    // The kind is stored before the panel opens, because OnEnable sends the list request with it.
    // Loading here as well after an opening would ask twice.
    selectedGameOption = kind;
    if (!IsActiveAndEnabled()) {
        // The opening loads the list of the kind just chosen.
        MyExtension::Open(this);
        return;
    }
    LoadGamePlan();
}

void GamePlanPanel::LoadGamePlan() {
    ResetGamePlan();
    if (auto* ui = UIManager::Instance) {
        ui->DisplayLoader(true);
    }
    SendListRequest();
}

void GamePlanPanel::ResetGamePlan() {
    StopRoutine(scheduledRefresh_);
    txtRecordsNotFound->GetNode()->SetActive(false);
    DestroyTickets();
    if (refreshScrollViewScript != nullptr) {
        refreshScrollViewScript->RefreshScroll();
    }
}

void GamePlanPanel::RefreshList() {
    SendListRequest();
}

void GamePlanPanel::SendListRequest() {
    if (EventManager::Instance == nullptr) {
        engine::Log::Error("GamePlanPanel: no EventManager for the game plan");
        return;
    }
    EventManager::Instance->GamePlanList(
        selectedGameOption,
        Answer<EventResponseList<GamePlanRoomData>>(
            this, "GamePlanList", [](GamePlanPanel& self, auto& response) {
                self.GamePlanListResponse(response);
            }));
}

// A refused answer leaves the cards as they are and still leads to the next reload, so one failure
// does not end the polling.
void GamePlanPanel::GamePlanListResponse(EventResponseList<GamePlanRoomData>& response) {
    if (response.IsSuccess()) {
        // With 3 cards and 4 games in the answer, all 3 cards go and 4 new ones are made. With 3
        // and 3, a card whose id is found again stays and only takes new data.
        if (gamePlanList.size() != response.result.size()) {
            DestroyTickets();
        }
        txtRecordsNotFound->GetNode()->SetActive(response.result.empty());
        // Awake requires the bingo template only, so pongo games fall back to it when no pongo
        // template is set.
        const TicketPrefab& prefab = selectedGameOption == PONGO && prefabPongoGamePlanTicket
                                         ? prefabPongoGamePlanTicket
                                         : prefabBingoGamePlanTicket;
        for (GamePlanRoomData& game : response.result) {
            GamePlanTicket* ticket = GetGamePlanTicket(game.gameId);
            if (ticket == nullptr) {
                ticket = prefab(transformContainer);
                gamePlanList.emplace_back(ticket);
            }
            // The record is moved into the card, so the lookup by gameId has to come before this,
            // and response.result must not be read for its games afterwards.
            ticket->SetData(std::make_shared<GamePlanRoomData>(std::move(game)));
        }
    } else if (IsActiveAndEnabled()) {
        ShowAnswerMessage(response.message);
    }
    auto* ui = UIManager::Instance;
    // After a logout no further reload is scheduled, so the chain runs out at the next answer.
    if (IsActiveAndEnabled() && ui != nullptr && ui->gameAssetData != nullptr &&
        ui->gameAssetData->IsLoggedIn) {
        ScheduleRefresh();
    }
}

void GamePlanPanel::ScheduleRefresh() {
    // One reload at a time: a new answer replaces the reload already waiting.
    StopRoutine(scheduledRefresh_);
    scheduledRefresh_ = StartRoutine(RefreshAfter(eventRefreshIntervalTime));
}

// Waits once and asks once; the answer schedules the next wait. The interval therefore counts from
// the answer, and a slow server does not pile up requests.
engine::Routine GamePlanPanel::RefreshAfter(double seconds) {
    co_await engine::WaitForSeconds(seconds);
    RefreshList();
}

void GamePlanPanel::DestroyTickets() {
    for (const auto& ticket : gamePlanList) {
        // The entries are weak references, so a card destroyed elsewhere is skipped here.
        if (ticket) {
            engine::Destroy(ticket->GetNode());
        }
    }
    gamePlanList.clear();
}

void GamePlanPanel::OnGameListRefresh(socketio::Socket&, const socketio::Packet& packet,
                                      const nlohmann::json&) {
    LogMask::LogJson("OnGameListRefresh: ", packet.Text());
    GameListRefresh refresh;
    if (!FromJsonText(Utility::GetPacketString(packet), refresh)) {
        engine::Log::Warning("OnGameListRefresh: not a game list refresh; ignored");
        return;
    }
    // A refresh of the other kind can be dropped, because OpenGamePlan loads the list anew when
    // the player switches.
    if (refresh.gameType == selectedGameOption) {
        RefreshList();
    }
}

void GamePlanPanel::Reconnect() {
    // The waiting reload is dropped because the request sent now leads to its own when it is
    // answered.
    StopRoutine(scheduledRefresh_);
    RefreshList();
}

GamePlanTicket* GamePlanPanel::GetGamePlanTicket(const std::string& gameId) const {
    for (const auto& ticket : gamePlanList) {
        if (ticket && ticket->GameId() == gameId) {
            return ticket.Get();
        }
    }
    return nullptr;
}

void GamePlanPanel::OnBackButtonTap() {
    MyExtension::Close(this);
    if (auto* ui = UIManager::Instance; ui != nullptr && ui->lobbyPanel != nullptr) {
        ui->lobbyPanel->OpenGameSelectionPanel();
    }
}

void GamePlanPanel::EnableBroadcasts() {
    const auto root = GameSocketManager::RootSocket();
    if (!root) {
        engine::Log::Warning("GamePlanPanel: no root socket for the game list broadcast");
        return;
    }
    // The socket holds on to the handler, so the handler keeps only a weak reference and tests it
    // at each broadcast.
    engine::Weak<GamePlanPanel> self(this);
    root->On(std::string(UnityConstants::BroadcastName::GameListRefresh),
             [self](socketio::Socket& socket, const socketio::Packet& packet,
                    const nlohmann::json& args) {
                 if (self) {
                     self->OnGameListRefresh(socket, packet, args);
                 }
             });
}

void GamePlanPanel::DisableBroadcasts() {
    if (const auto root = GameSocketManager::RootSocket()) {
        root->Off(UnityConstants::BroadcastName::GameListRefresh);
    }
}
