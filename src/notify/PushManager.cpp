/*
 * Connects the push service to the game session. Start registers two callbacks, and Update polls
 * the service each frame so that they can run. A token goes to the server if the session allows it
 * and is then stored in the session; a message is filtered by type and login before its text
 * reaches the popup. OnDestroy takes the callbacks out again.
 */
#include "notify/PushManager.h"

#include "connection/EventManager.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Weak.h"
#include "platform/PushService.h"
#include "shell/Answer.h"
#include "shell/GameAssetData.h"
#include "shell/UIManager.h"
#include "shell/Utility.h"
#include "shell/UtilityMessagePanel.h"

#include <exception>

PushManager* PushManager::Instance = nullptr;

namespace {

GameAssetData* Session() {
    auto* ui = UIManager::Instance;
    return ui != nullptr ? ui->gameAssetData : nullptr;
}

bool LoggedIn() {
    const GameAssetData* session = Session();
    return session != nullptr && !session->PlayerId().empty();
}

} // namespace

// The service is chosen once, here; a later change of the current service is not followed. It is
// held by reference, so it must outlive this object.
PushManager::PushManager(PushService* service)
    : service_(service != nullptr ? *service : PushService::Current()) {}

void PushManager::Awake() {
    Instance = this;
}

void PushManager::OnDestroy() {
    service_.SetTokenReceived({});
    service_.SetMessageReceived({});
    // A newer manager may have taken over Instance in its Awake; it must not be cleared by the
    // older one's destruction.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void PushManager::Start() {
    // The callbacks hold a weak handle, so one that fires after this object is gone does nothing.
    engine::Weak<PushManager> self(this);
    service_.SetTokenReceived([self](const std::string& token) {
        if (self) {
            self->OnTokenReceived(token);
        }
    });
    service_.SetMessageReceived([self](const PushMessage& message) {
        if (self) {
            self->OnMessageReceived(message);
        }
    });
}

void PushManager::Update() {
    service_.Poll();
    // The test token passes the same checks as a real one: it is not sent while logged out or once
    // a token is kept.
    if (engine::Input::GetKeyUp(engine::Key::U) && Utility::Instance != nullptr &&
        Utility::Instance->LogEnable) {
        UpdatePushToken(TEST_AID_TOKEN);
    }
}

void PushManager::OnTokenReceived(const std::string& token) {
    engine::Log::Info("Received Registration Token: " + token);
    // Sent before it is kept: the send goes out only while no token was kept.
    UpdatePushToken(token);
    // Without a session the token is not kept here.
    if (GameAssetData* session = Session()) {
        session->playerGameData.firebaseToken = token;
    }
}

void PushManager::UpdatePushToken(const std::string& token) {
    const GameAssetData* session = Session();
    // Logged in means a non-empty player id. A token already kept blocks every further send in
    // this session, even of a different token.
    if (session == nullptr || session->PlayerId().empty() ||
        !session->playerGameData.firebaseToken.empty()) {
        return;
    }
    if (EventManager::Instance == nullptr) {
        engine::Log::Error("PushManager: no EventManager for the push token");
        return;
    }
    EventManager::Instance->UpdateFirebaseToken(
        token, Answer<EventResponse<>>(
                   AnswerOpening{.logLine = "UpdateFirebaseToken Response: ", .hidesLoader = false},
                   [](EventResponse<>&) {}));
}

void PushManager::OnMessageReceived(const PushMessage& message) {
    // A standard exception from reading or showing the message ends here as a warning and does not
    // reach the code that polls the service.
    try {
        engine::Log::Info("OnMessageReceived : " + message.text);
        const std::map<std::string, std::string> data = message.Data();
        const auto type = data.find("notificationType");
        // A message without a type gets an empty one, which fails the "normal" test below and is
        // dropped after logging.
        const std::string notificationType = type != data.end() ? type->second : std::string();
        engine::Log::Info("notificationType:  " + notificationType);
        if (LoggedIn() && notificationType == "normal") {
            HandleMessage(data);
        }
    } catch (const std::exception& failure) {
        engine::Log::Warning(failure.what());
    }
}

void PushManager::HandleMessage(const std::map<std::string, std::string>& data) {
    const auto message = data.find("message");
    // A message with no "message" entry shows no popup.
    if (message == data.end()) {
        return;
    }
    auto* ui = UIManager::Instance;
    if (ui != nullptr && ui->messagePopup != nullptr) {
        ui->messagePopup->DisplayMessagePopup("", message->second);
    }
}
