/*
 * Takes a login from the typed fields to an open lobby. OnLoginButtonTap checks the input, keeps
 * the credentials and the send time in the panel and sends the request. The answer comes back
 * through LoginDataProcress, which parses it and logs the time taken, to LoginDataHandler, which
 * fills the session or shows a dialog. The "already logged in" dialog leads back to
 * OnLoginButtonTap with the force flag set. UIManager and the other shared instances may be null,
 * and each use checks for that first.
 */
#include "account/LoginPanel.h"

#include "account/AccountForms.h"
#include "account/ForgotPasswordPanel.h"
#include "account/SignupPanel.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/Toggle.h"
#include "engine/Weak.h"
#include "engine/Wiring.h"
#include "lobby/LobbyPanel.h"
#include "connection/BackgroundManager.h"
#include "connection/EventManager.h"
#include "net/UnityConstants.h"
#include "shell/Answer.h"
#include "shell/MyExtension.h"
#include "shell/TextCase.h"
#include "shell/UIManager.h"
#include "shell/Utility.h"
#include "shell/UtilityMessagePanel.h"

#include <cstddef>

namespace {

constexpr const char* EMAIL_INVALID = "Email is invalid";
constexpr const char* PASSWORD_TOO_SHORT = "Minimum password length should be ";
constexpr const char* LOGS_ACTIVATED = "Logs Activated!";
constexpr const char* UPDATE_MESSAGE = "Please update the game from app store";
constexpr const char* ALREADY_LOGIN_MESSAGE =
    "Same player is already logged in from another device, are you sure you want to login?";

// Without a popup the text goes to the log, so a message is never dropped silently.
void ShowMessage(const std::string& message) {
    if (UIManager::Instance != nullptr && UIManager::Instance->messagePopup != nullptr) {
        UIManager::Instance->messagePopup->DisplayMessagePopup("", message);
    } else {
        engine::Log::Warning("LoginPanel: no popup for \"" + message + "\"");
    }
}

} // namespace

void LoginPanel::Awake() {
    engine::RequireWired(*this, {{"inputEmailUsername", inputEmailUsername},
                                 {"inputPassword", inputPassword},
                                 {"toggleIsRemember", toggleIsRemember},
                                 {"imgPassword", imgPassword},
                                 {"ShowImg", ShowImg.get()},
                                 {"HideImg", HideImg.get()}});
}

// Each opening starts with empty fields and the toggle off, so nothing typed earlier survives a
// close.
void LoginPanel::OnEnable() {
    ResetInputFields();
}

void LoginPanel::ResetInputFields() {
    toggleIsRemember->SetIsOn(false);
    inputEmailUsername->SetText("");
    inputPassword->SetText("");
}

void LoginPanel::OnLoginButtonTap(bool forceLoin) {
    const std::string email = inputEmailUsername->Text();
    const std::string password = inputPassword->Text();

    // This comes before Validate, so the log-mode pair need not look like an e-mail or reach the
    // minimum password length. Nothing is sent to the server in this case.
    if (Utility::Instance != nullptr && Utility::Instance->IsLogModeLogin(email, password)) {
        Utility::Instance->LogEnable = true;
        Utility::Instance->RefreshLogMode();
        ShowMessage(LOGS_ACTIVATED);
        return;
    }
    if (!Validate()) {
        return;
    }

    // Kept in the panel because the answer arrives later: LoginDataHandler saves these credentials
    // and does not read the fields again.
    playerCreds = PlayerCredentials(email, password, toggleIsRemember->IsOn());
    if (EventManager::Instance == nullptr) {
        engine::Log::Error("LoginPanel: no EventManager to send the login");
        return;
    }
    if (UIManager::Instance != nullptr) {
        UIManager::Instance->DisplayLoader(true);
    }
    // Taken just before sending, as LoginDataProcress subtracts it from the time of the answer.
    logDateTime = std::chrono::system_clock::now();
    // The answer may come after the panel is gone; the weak handle then tests false and the answer
    // is ignored.
    engine::Weak<LoginPanel> self(this);
    EventManager::Instance->Login(forceLoin, playerCreds.emailUsername, playerCreds.password,
                                  [self](socketio::Socket& socket, const socketio::Packet& packet,
                                         const nlohmann::json& args) {
                                      if (self) {
                                          self->LoginDataProcress(socket, packet, args);
                                      }
                                  });
}

// Only the first failed check is reported, the e-mail before the password.
bool LoginPanel::Validate() {
    if (!Utility::ValidateEmail(inputEmailUsername->Text())) {
        ShowMessage(EMAIL_INVALID);
        return false;
    }
    constexpr int minimum = UnityConstants::InputData::minimumPasswordLength;
    // The length is counted in UTF-16 units and not in bytes: "é" counts as one although it takes
    // two bytes in UTF-8, and an emoji outside the basic plane counts as two.
    if (TextCase::Utf16Length(inputPassword->Text()) < static_cast<std::size_t>(minimum)) {
        ShowMessage(PASSWORD_TOO_SHORT + std::to_string(minimum));
        return false;
    }
    return true;
}

void LoginPanel::OnSignupButtonTap() {
    MyExtension::Close(this);
    if (UIManager::Instance != nullptr) {
        MyExtension::Open(UIManager::Instance->signupPanel);
    }
}

void LoginPanel::OnForgotPasswordButtonTap() {
    MyExtension::Close(this);
    if (UIManager::Instance != nullptr) {
        MyExtension::Open(UIManager::Instance->forgotPasswordPanel);
    }
}

void LoginPanel::ShowPasswordText(bool show) {
    ModifyPasswordText(inputPassword, show);
}

// Both writes of the text skip the change notification, so listeners do not take the switch
// between dots and plain text for typing. The text is copied first, because the field is emptied
// before its kind changes.
void LoginPanel::ModifyPasswordText(engine::InputField* input, bool show) {
    // Emptied and filled again so that the field redraws in its new kind.
    std::string text = input->Text();
    input->SetTextWithoutNotify("");
    input->SetContentType(show ? engine::InputField::ContentType::Standard
                               : engine::InputField::ContentType::Password);
    imgPassword->SetSprite(show ? ShowImg : HideImg);
    input->SetTextWithoutNotify(std::move(text));
}

void LoginPanel::LoginDataProcress(socketio::Socket&, const socketio::Packet& packet,
                                   const nlohmann::json&) {
    auto response = OpenAnswer<EventResponse<LoginRegisterResponse>>("Login", packet);
    // Runs before the handler, which acts on the response as this call leaves it.
    CheckLoginAnswer(response);
    // A duration of double counts seconds, so an answer after 1500 ms is logged as 1.500000.
    // Parsing the answer is included in the time.
    const std::chrono::duration<double> elapsed = std::chrono::system_clock::now() - logDateTime;
    engine::Log::Info("Login response time: " + std::to_string(elapsed.count()));
    LoginDataHandler(response);
}

// On success the credentials are saved first, then the session is filled, then offline purchases
// are replayed, and the lobby opens last. Keep this order: the replay needs the player's id in the
// session, and the lobby should find the new player's values there. On a refusal the panel stays
// open with its fields untouched, which the forced login below relies on.
void LoginPanel::LoginDataHandler(const EventResponse<LoginRegisterResponse>& response) {
    if (response.IsNotFail()) {
        MyExtension::Close(this);
        if (Utility::Instance != nullptr) {
            Utility::Instance->SavePlayerCredentials(playerCreds);
        }
        GameAssetData* data =
            UIManager::Instance != nullptr ? UIManager::Instance->gameAssetData : nullptr;
        if (data == nullptr) {
            engine::Log::Error("LoginPanel: no session state for the login answer");
            return;
        }
        const LoginRegisterResponse& result = response.result;
        data->playerCredentials = playerCreds;
        data->SetPlayerId(result.playerId);
        data->SetPoints(result.points);
        data->SetRealMoney(result.realMoney);
        data->SetIsSms(result.isSmsEnabled);
        data->SetIsEmail(result.isEmailEnabled);
        data->SetIsTelephone(result.isTelephoneEnabled);
        data->IsLoggedIn = true;
        data->monthlyLimitData = result.monthlyLimitData;
        data->videoDetails.appId = result.agoraAppId;
        data->SetEnableWalletFeature(result.enableWalletFeature);
        data->withdrawRange = result.withdrawRange;
        data->depositRange = result.depositRange;
        data->paypalWithdrawOption = result.paypalWithdrawOption;
        // The replay at the first connect ran before there was a player: purchases made
        // offline go now, not at some later reconnection.
        if (BackgroundManager::Instance != nullptr) {
            BackgroundManager::Instance->CallOfflineIAPEvents();
        }
        LoginSuccessAction();
        return;
    }

    auto* popup = UIManager::Instance != nullptr ? UIManager::Instance->messagePopup : nullptr;
    if (popup == nullptr) {
        engine::Log::Error("LoginPanel: no popup for the login answer \"" + response.message +
                           "\"");
        return;
    }
    // The message serves as a code here: these two values choose a dialog with a text of its own,
    // and any other message is shown to the player as it is.
    if (response.message == UPDATE_APP) {
        // Copied into the callback, since the button is pressed after this method has returned and
        // the response may be gone by then.
        const std::string storeUrl = response.result.storeUrl;
        popup->DisplayConfirmationPopup(
            "", UPDATE_MESSAGE, "Update", "Exit Game", [storeUrl] { Utility::OpenLink(storeUrl); },
            [] { engine::Engine::Instance().Quit(); });
    } else if (response.message == ALREADY_LOGIN) {
        engine::Weak<LoginPanel> self(this);
        // A confirmed login goes through the whole tap path again, so it reads and validates the
        // fields as they are at that moment and sends a new request with the force flag.
        popup->DisplayConfirmationPopup("", ALREADY_LOGIN_MESSAGE, "Login", "Cancel", [self] {
            if (self) {
                self->OnLoginButtonTap(true);
            }
        });
    } else {
        popup->DisplayMessagePopup("", response.message);
    }
}

// Kept apart from the filling of the session, so it relies on the caller having done that first.
void LoginPanel::LoginSuccessAction() {
    auto* lobby = UIManager::Instance != nullptr ? UIManager::Instance->lobbyPanel : nullptr;
    if (lobby == nullptr) {
        engine::Log::Error("LoginPanel: no lobby to open");
        return;
    }
    lobby->OpenGameSelectionPanel();
}
