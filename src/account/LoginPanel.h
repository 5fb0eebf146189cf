#pragma once
// The account layer's login screen: e-mail and password, the remember toggle, the eye control
// of the password, and the handling of the login answer (also for the automatic login of the
// startup screen). A success fills the session state and opens the lobby's game selection; a
// refusal shows the server's message or one of the two dialogs the server asks for. Typing the
// configured log-mode user name and password switches the diagnostic log on instead.

#include "engine/Behaviour.h"
#include "net/AccountRecords.h"
#include "net/EventResponse.h"
#include "shell/GameAssetData.h"

#include <chrono>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {
class Image;
class InputField;
class Toggle;
struct Sprite;
} // namespace engine

namespace socketio {
class Socket;
struct Packet;
} // namespace socketio

class LoginPanel : public engine::Behaviour {
public:
    static constexpr const char* UPDATE_APP = "updateApp";
    static constexpr const char* ALREADY_LOGIN = "alreadyLogin";

    engine::InputField* inputEmailUsername = nullptr;
    engine::InputField* inputPassword = nullptr;
    engine::Toggle* toggleIsRemember = nullptr;
    engine::Image* imgPassword = nullptr;
    std::shared_ptr<const engine::Sprite> ShowImg;
    std::shared_ptr<const engine::Sprite> HideImg;
    // The credentials of the last request this panel sent.
    PlayerCredentials playerCreds;
    // When the last request was sent, for the response-time line.
    std::chrono::system_clock::time_point logDateTime;

    // The login button calls it with false, the "already logged in" dialog with true.
    void OnLoginButtonTap(bool forceLoin);
    void OnSignupButtonTap();
    void OnForgotPasswordButtonTap();
    // The eye control.
    void ShowPasswordText(bool show);

    void LoginDataProcress(socketio::Socket& socket, const socketio::Packet& packet,
                           const nlohmann::json& args);
    // Any status but "fail" is a success.
    void LoginDataHandler(const EventResponse<LoginRegisterResponse>& response);
    void LoginSuccessAction();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void ResetInputFields();
    bool Validate();
    void ModifyPasswordText(engine::InputField* input, bool show);
};
