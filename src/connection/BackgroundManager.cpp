/*
 * Keeps the logged-in player's balances up to date and reacts to two server broadcasts. Start
 * launches an endless routine that polls through EventManager, and the socket's initialization
 * event leads to EnableBroadcast, which puts the handlers on the root socket. One component is the
 * Instance; only that one polls and listens. Answers and broadcasts arrive later, when objects may
 * be gone, so their callbacks look up the singletons again and reach this manager through a weak
 * handle.
 */
#include "connection/BackgroundManager.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Weak.h"
#include "game/bingo/BingoGamePanel.h"
#include "net/AccountRecords.h"
#include "connection/EventManager.h"
#include "net/EventResponse.h"
#include "connection/GameSocketManager.h"
#include "net/InfoRecords.h"
#include "net/JsonText.h"
#include "net/LogMask.h"
#include "net/UnityConstants.h"
#include "net/socketio/Socket.h"
#include "shell/Answer.h"
#include "shell/GameAssetData.h"
#include "shell/UIManager.h"
#include "shell/Utility.h"
#include "shell/UtilityMessagePanel.h"

#include <nlohmann/json.hpp>

BackgroundManager* BackgroundManager::Instance = nullptr;

namespace {

// Null while there is no UIManager, so callers check the result at each use instead of keeping it.
GameAssetData* SessionData() {
    return UIManager::Instance != nullptr ? UIManager::Instance->gameAssetData : nullptr;
}

// The id of the bingo game on screen; empty when its panel is closed.
std::string ShownBingoGameId() {
    // The panel's node must be active in the hierarchy, so a panel under an inactive parent counts
    // as closed too.
    const auto* ui = UIManager::Instance;
    if (ui == nullptr || ui->bingoGamePanel == nullptr ||
        ui->bingoGamePanel->GetNode() == nullptr ||
        !ui->bingoGamePanel->GetNode()->ActiveInHierarchy()) {
        return {};
    }
    return ui->bingoGamePanel->GameId();
}

} // namespace

void BackgroundManager::Awake() {
    if (Instance != nullptr && Instance != this) {
        // Only the copy goes: its node may carry other services.
        engine::Destroy(this);
        return;
    }
    Instance = this;
    // Reached only by the instance that stays; `this` is the key by which Remove finds the entry
    // again.
    GameSocketManager::SocketConnectionInitialization.Add(this, [this] { EnableBroadcast(); });
}

void BackgroundManager::Start() {
    // A duplicate handed to Destroy in Awake must not start a second poll.
    if (Instance == this) {
        StartRoutine(CallProfileEvent());
    }
}

void BackgroundManager::OnDestroy() {
    // When a duplicate is destroyed, the pointer and subscription of the one that stays are left
    // alone.
    if (Instance == this) {
        GameSocketManager::SocketConnectionInitialization.Remove(this);
        Instance = nullptr;
    }
}

void BackgroundManager::EnableBroadcast() {
    // Unsubscribes first, so a later initialization event does not run this again and add the
    // handlers twice.
    GameSocketManager::SocketConnectionInitialization.Remove(this);
    const auto root = GameSocketManager::RootSocket();
    if (!root) {
        engine::Log::Error("BackgroundManager: no root socket for the broadcasts");
        return;
    }
    // The handlers outlive frames; they reach this manager through a weak handle.
    engine::Weak<BackgroundManager> self(this);
    root->On(std::string(UnityConstants::BroadcastName::ForceLogout),
             [self](socketio::Socket& socket, const socketio::Packet& packet,
                    const nlohmann::json& args) {
                 if (self) {
                     self->ForceLogoutReceived(socket, packet, args);
                 }
             });
    root->On(std::string(UnityConstants::BroadcastName::NotificationBroadcast),
             [self](socketio::Socket& socket, const socketio::Packet& packet,
                    const nlohmann::json& args) {
                 if (self) {
                     self->OnNotificationBroadcast(socket, packet, args);
                 }
             });
}

void BackgroundManager::ForceLogoutReceived(socketio::Socket&, const socketio::Packet& packet,
                                            const nlohmann::json&) {
    LogMask::LogJson("ForceLogoutReceived: ", packet.Text());
    // Text that does not parse, is not an object or has no message is ignored, and the player
    // stays logged in.
    const auto data = ParseJsonText(Utility::GetPacketString(packet));
    if (!data || !data->is_object() || !data->contains("message")) {
        engine::Log::Warning("ForceLogoutReceived: no message; ignored");
        return;
    }
    const auto& value = (*data)["message"];
    // A string is shown without its quotes; another JSON value is shown as its text, so a message
    // of 5 becomes "5".
    const std::string message = value.is_string() ? value.get<std::string>() : value.dump();

    // The logout does not depend on the screens: it runs even when there is no popup to show the
    // message.
    GameSocketManager::ForceLogoutHandler();
    if (UIManager::Instance != nullptr && UIManager::Instance->messagePopup != nullptr) {
        UIManager::Instance->messagePopup->DisplayMessagePopup("", message, "OK", {});
    }
}

void BackgroundManager::OnNotificationBroadcast(socketio::Socket&, const socketio::Packet& packet,
                                                const nlohmann::json&) {
    LogMask::LogJson("OnNotificationBroadcast: ", packet.Text());
    NotificationBroadcast data;
    if (!FromJsonText(Utility::GetPacketString(packet), data)) {
        engine::Log::Warning("OnNotificationBroadcast: the data is not an object; ignored");
        return;
    }
    // The game screen shows its own win; the tray would repeat it. An empty id names no
    // game: with no game on screen (or a broadcast without an id) the win is shown here.
    const std::string shownGameId = ShownBingoGameId();
    // A win in game "g1" is dropped while "g1" is on screen, but goes to the tray while "g2" is.
    // Other notification types pass whatever game is shown.
    if (data.notificationType ==
            UnityConstants::ToString(UnityConstants::NOTIFICATION_TYPE::gameWinner) &&
        !shownGameId.empty() && data.gameId == shownGameId) {
        return;
    }
    if (data.message.empty() || UIManager::Instance == nullptr) {
        return;
    }
    UIManager::Instance->DisplayNotificationUpperTray(data.message);
}

// Checks first and waits afterwards, so a player already logged in is polled at once. While nobody
// is logged in the loop keeps turning, and a login is noticed at the next check, at most about
// POLL_SECONDS later.
engine::Routine BackgroundManager::CallProfileEvent() {
    while (true) {
        const auto* session = SessionData();
        if (session != nullptr && session->IsLoggedIn) {
            PlayerUpdateIntervalCall();
        }
        co_await engine::WaitForSecondsRealtime(POLL_SECONDS);
    }
}

void BackgroundManager::PlayerUpdateIntervalCall() {
    if (EventManager::Instance == nullptr) {
        engine::Log::Error("PlayerUpdateIntervalCall: no EventManager");
        return;
    }
    // The poll runs behind whatever the player sees: no log line, and the loader stays.
    EventManager::Instance->PlayerUpdateInterval(Answer<EventResponse<PlayerDataResponse>>(
        AnswerOpening{.logLine = "", .hidesLoader = false},
        [](EventResponse<PlayerDataResponse>& response) {
            // The session is fetched when the answer arrives, since it may have gone since the
            // request. The lambda uses nothing of this manager and so needs no weak handle.
            auto* session = SessionData();
            if (!response.IsSuccess() || session == nullptr) {
                engine::Log::Info("PlayerUpdateIntervalCall fail");
                return;
            }
            // Both balances change only after a successful answer; a failed poll leaves the old
            // values until a later one succeeds.
            session->SetPoints(response.result.points);
            session->SetRealMoney(response.result.realMoney);
        }));
}

void BackgroundManager::CallOfflineIAPEvents() {
    auto* session = SessionData();
    if (Utility::Instance == nullptr || EventManager::Instance == nullptr || session == nullptr) {
        return;
    }
    // Only the logged-in player's purchases, and none whose report still awaits its answer.
    engine::Weak<BackgroundManager> self(this);
    // Each entry taken here is closed by EndOfflineIAPReport in its own answer. The lambda copies
    // `entry`, because the loop's variable is gone by the time the answer comes.
    for (const IAPData& entry : Utility::Instance->TakeOfflineIAPForReport(session->PlayerId())) {
        EventManager::Instance->InAppPurchase(
            entry.productValue,
            Answer<EventResponse<PlayerDataResponse>>(
                AnswerOpening{.logLine = "InAppPurchaseResponse response: ", .hidesLoader = false},
                [self, entry](EventResponse<PlayerDataResponse>& response) {
                    // The report is closed with its outcome even if this manager no longer exists;
                    // only the refresh below needs it.
                    if (Utility::Instance != nullptr) {
                        Utility::Instance->EndOfflineIAPReport(entry, response.IsSuccess());
                    }
                    // An accepted purchase fetches the balances right away instead of leaving them
                    // to the next poll.
                    if (response.IsSuccess() && self) {
                        self->PlayerUpdateIntervalCall();
                    }
                }),
            entry.id.value_or(""));
    }
}
