/*
 * Runs the inbox list as a cycle of request and answer. Enabling the panel clears it, subscribes
 * to socket reconnections and sends a request; the answer later rebuilds the rows in
 * NotificationsResponse. A reconnection sends the request again without clearing first, so old
 * rows stay visible until a successful answer replaces them. The subscription is held under this
 * panel's pointer and lasts from OnEnable to OnDisable.
 */
#include "notify/NotificationPanel.h"

#include "connection/EventManager.h"
#include "connection/GameSocketManager.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Wiring.h"
#include "game/bingo/BingoGamePanel.h"
#include "lobby/LobbyPanel.h"
#include "notify/NotificationDetailPanel.h"
#include "notify/PrefabNotificationMessagePanel.h"
#include "shell/Answer.h"
#include "shell/MyExtension.h"
#include "shell/UIManager.h"
#include "shell/Utility.h"

#include <utility>

void NotificationPanel::Awake() {
    // A template is a function, so its presence stands in for a pointer.
    engine::RequireWired(*this,
                         {{"notificationDetailPanel", notificationDetailPanel},
                          {"txtRecordNotFound", txtRecordNotFound},
                          {"transformTransactionContainer", transformTransactionContainer},
                          {"prefabNotificationDetail", prefabNotificationDetail ? this : nullptr}});
}

// Clearing comes first so that rows from the previous opening are not seen while the new request
// runs.
void NotificationPanel::OnEnable() {
    Reset();
    GameSocketManager::OnSocketReconnected.Add(this, [this] { Reconnect(); });
    MyExtension::Close(notificationDetailPanel);
    NotificationsCall();
}

void NotificationPanel::OnDisable() {
    GameSocketManager::OnSocketReconnected.Remove(this);
}

void NotificationPanel::NotificationsCall() {
    if (auto* ui = UIManager::Instance) {
        ui->DisplayLoader(true);
    }
    if (EventManager::Instance == nullptr) {
        engine::Log::Error("NotificationPanel: no EventManager for the notifications");
        return;
    }
    EventManager::Instance->PlayerNotifications(Answer<EventResponseList<NotificationsData>>(
        this, AnswerOpening{.logLine = "NotificationsResponse: "},
        [](NotificationPanel& self, EventResponseList<NotificationsData>& response) {
            self.NotificationsResponse(response);
        }));
}

// Pending routines and invokes of this panel are cancelled before the list is asked for again.
void NotificationPanel::Reconnect() {
    StopAllRoutines();
    CancelInvoke();
    NotificationsCall();
}

void NotificationPanel::Reset() {
    txtRecordNotFound->GetNode()->SetActive(false);
    Utility::ClearChilds(transformTransactionContainer);
}

void NotificationPanel::OnBackButtonTap() {
    auto* ui = UIManager::Instance;
    // Whether a game is showing is read before this panel closes. With no UIManager it counts as
    // not in a game, and the tap just closes the panel.
    const bool inGame =
        ui != nullptr && ui->bingoGamePanel != nullptr && ui->bingoGamePanel->IsActiveAndEnabled();
    MyExtension::Close(this);
    if (!inGame && ui != nullptr && ui->lobbyPanel != nullptr) {
        ui->lobbyPanel->OpenGameSelectionPanel();
    }
}

void NotificationPanel::NotificationsResponse(EventResponseList<NotificationsData>& response) {
    // A failed answer shows its message and returns before Reset, so the rows already listed
    // survive.
    if (!response.IsSuccess()) {
        ShowAnswerMessage(response.message);
        return;
    }
    // Needed even though OnEnable cleared the list: after a reconnection the old rows are still
    // there, and the new ones would be appended to them.
    Reset();
    txtRecordNotFound->GetNode()->SetActive(response.result.empty());
    for (NotificationsData& entry : response.result) {
        PrefabNotificationMessagePanel* row =
            prefabNotificationDetail(transformTransactionContainer);
        // Each entry is moved into its row, so the response's list must not be read after this
        // loop.
        row->SetData(std::move(entry));
        row->GetNode()->SetActive(true);
    }
}
