/*
 * Holds the splash until the socket is connected, then decides how the player gets in. Start
 * launches WaitForSocketConnection, which polls the connection, runs DiplayLoader beside itself to
 * fill the bar and ends in OpenLoginPanel. That method loads the stored credentials into the
 * shared GameAssetData and either opens the login panel or sends a login, whose answer comes back
 * to LoginDataProcress. Both ways close this panel.
 */
#include "startup/SplashScreenPanel.h"

#include "account/LoginPanel.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/SecretStore.h"
#include "engine/Services.h"
#include "engine/Time.h"
#include "engine/Weak.h"
#include "engine/Wiring.h"
#include "net/AccountRecords.h"
#include "connection/EventManager.h"
#include "net/EventResponse.h"
#include "connection/GameSocketManager.h"
#include "shell/Answer.h"
#include "shell/GameAssetData.h"
#include "shell/MyExtension.h"
#include "shell/UIManager.h"
#include "shell/Utility.h"

#include <algorithm>

namespace {

// Null when there is no UIManager; callers that reach into the panel test the result first.
LoginPanel* Login() {
    return UIManager::Instance != nullptr ? UIManager::Instance->loginPanel : nullptr;
}

} // namespace

void SplashScreenPanel::Awake() {
    // The version label is optional: a design without one shows no version.
    engine::RequireWired(*this, {{"imgLoader", imgLoader}});
    imgLoader->SetFillAmount(0);
    if (txtVersion != nullptr && Utility::Instance != nullptr) {
        txtVersion->SetText(Utility::Instance->GetApplicationVersionWithOS());
        engine::Node* container =
            versionContainer != nullptr ? versionContainer : txtVersion->GetNode()->Parent();
        if (container != nullptr) {
            container->SetActive(true);
        }
    }
}

void SplashScreenPanel::Start() {
    // The keyring is asked now, while the splash is shown anyway: an absent one is known at
    // once, a silent one costs its bounded wait here and not when the remembered player is
    // logged in.
    if (engine::SecretStore* secrets = engine::Services::Get().secrets) {
        secrets->Available();
    }
    StartRoutine(WaitForSocketConnection());
}

// The time spent connecting is taken off the viewing time. Connected after 10 polls of 0.1 s,
// about 2 s of the 3 remain, and the bar fills over those 2 s. After 45 polls the remainder is
// negative, so the bar gets the short late fill instead.
engine::Routine SplashScreenPanel::WaitForSocketConnection() {
    double splashScreenViewTime = SPLASH_SCREEN_VIEW_TIME;
    const double intervalTime = INTERVAL_TIME;
    // No upper bound: the connection's own reconnection keeps trying meanwhile.
    while (!GameSocketManager::SocketConnected()) {
        splashScreenViewTime -= intervalTime;
        co_await engine::WaitForSeconds(intervalTime);
    }
    if (splashScreenViewTime > 0) {
        StartRoutine(DiplayLoader(splashScreenViewTime));
        co_await engine::WaitForSeconds(splashScreenViewTime);
    } else {
        StartRoutine(DiplayLoader(LATE_CONNECTION_FILL_TIME));
    }
    // This 0.5 s outlasts the late fill of 0.4 s, which is not awaited above, so the bar has time
    // to fill before the panel changes.
    co_await engine::WaitForSeconds(CLOSING_DELAY);
    OpenLoginPanel();
}

engine::Routine SplashScreenPanel::DiplayLoader(double totalTimer) {
    double i = 0;
    while (i < 1) {
        // Progress follows elapsed time, not a frame count: with totalTimer 2, a frame of 0.02 s
        // adds 0.01. The last step may pass 1, hence the clamp. totalTimer must be above zero, as
        // it is the divisor.
        i += engine::Time::DeltaTime() / totalTimer;
        imgLoader->SetFillAmount(static_cast<float>(std::clamp(i, 0.0, 1.0)));
        co_await engine::NextFrame();
    }
}

void SplashScreenPanel::OpenLoginPanel() {
    auto* ui = UIManager::Instance;
    GameAssetData* data = ui != nullptr ? ui->gameAssetData : nullptr;
    if (data == nullptr || Utility::Instance == nullptr) {
        engine::Log::Error("SplashScreenPanel: no session state or utility service at start");
        MyExtension::Close(this);
        MyExtension::Open(Login());
        return;
    }
    // Stored in the session data before any branch, so the credentials are there whichever way the
    // player goes on.
    data->playerCredentials = Utility::Instance->LoadPlayerCredentials();
    if (!data->playerCredentials.isRemember) {
        MyExtension::Close(this);
        MyExtension::Open(Login());
        return;
    }
    if (data->playerCredentials.password.empty()) {
        // Remembered, but nothing kept the password (no keyring): a login with an empty one
        // would only be refused. The player types it, under the remembered e-mail.
        engine::Log::Info("SplashScreenPanel: no password is kept; the login panel opens");
        MyExtension::Close(this);
        LoginPanel* login = Login();
        MyExtension::Open(login);
        // The e-mail is filled in after the panel is opened, so that whatever opening does to the
        // field comes first.
        if (login != nullptr && login->inputEmailUsername != nullptr) {
            login->inputEmailUsername->SetText(data->playerCredentials.emailUsername);
        }
        return;
    }
    if (EventManager::Instance == nullptr) {
        engine::Log::Error("SplashScreenPanel: no EventManager for the automatic login");
        MyExtension::Close(this);
        MyExtension::Open(Login());
        return;
    }
    // ui needs no test here: data could only be non-null through it.
    ui->DisplayLoader(true);
    // The answer arrives later, when this panel may be gone; the weak reference then drops it.
    engine::Weak<SplashScreenPanel> self(this);
    EventManager::Instance->Login(true, data->playerCredentials.emailUsername,
                                  data->playerCredentials.password,
                                  [self](socketio::Socket& socket, const socketio::Packet& packet,
                                         const nlohmann::json& args) {
                                      if (self) {
                                          self->LoginDataProcress(socket, packet, args);
                                      }
                                  });
}

void SplashScreenPanel::LoginDataProcress(socketio::Socket&, const socketio::Packet& packet,
                                          const nlohmann::json&) {
    auto response = OpenAnswer<EventResponse<LoginRegisterResponse>>("Login", packet);
    CheckLoginAnswer(response);
    // A good answer is passed to the login panel's own handler without opening that panel here; a
    // failed one opens it so the player can log in by hand.
    if (response.IsNotFail()) {
        if (Login() != nullptr) {
            Login()->LoginDataHandler(response);
        }
    } else {
        MyExtension::Open(Login());
    }
    MyExtension::Close(this);
}
