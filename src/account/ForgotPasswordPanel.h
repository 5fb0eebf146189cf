#pragma once
// The password recovery screen: sends "playerForgotPassword" for an e-mail address (in lower
// case) and shows the server's answer. The resend button is usable only after a successful
// answer since the screen was opened.

#include "engine/Behaviour.h"

namespace engine {
class Button;
class InputField;
} // namespace engine

class ForgotPasswordPanel : public engine::Behaviour {
public:
    engine::InputField* inputEmailUsername = nullptr;
    engine::Button* btnResendLink = nullptr;
    // An answer to a recovery request has arrived since the screen was opened.
    bool emailSent = false;

    void OnResetPasswordButtonTap();
    void OnResendButtonTap();
    void OnBackButtonTap();
    bool ValidateData();

protected:
    void Awake() override;
    void OnEnable() override;
};
