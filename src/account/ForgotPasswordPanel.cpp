/*
 * Checks the typed address, sends the recovery request and shows the server's message. Both the
 * reset and the resend button run the same path, so a resend validates and reads the field again
 * and goes to whatever address stands there now. Opening the screen resets the field, the flag and
 * the resend button.
 */
#include "account/ForgotPasswordPanel.h"

#include "account/LoginPanel.h"
#include "connection/EventManager.h"
#include "engine/Button.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/Wiring.h"
#include "net/UnityConstants.h"
#include "shell/Answer.h"
#include "shell/MyExtension.h"
#include "shell/UIManager.h"
#include "shell/Utility.h"

#include <string>

void ForgotPasswordPanel::Awake() {
    engine::RequireWired(
        *this, {{"inputEmailUsername", inputEmailUsername}, {"btnResendLink", btnResendLink}});
}

void ForgotPasswordPanel::OnEnable() {
    emailSent = false;
    inputEmailUsername->SetText("");
    btnResendLink->SetInteractable(false);
}

bool ForgotPasswordPanel::ValidateData() {
    const std::string email = MyExtension::GetTextToLower(inputEmailUsername);
    // An empty and a malformed address get the same message.
    if (email.empty() || !Utility::ValidateEmail(email)) {
        ShowAnswerMessage(UnityConstants::EMAIL_REQUIRED);
        return false;
    }
    return true;
}

void ForgotPasswordPanel::OnResetPasswordButtonTap() {
    if (!ValidateData()) {
        return;
    }
    auto* events = EventManager::Instance;
    if (events == nullptr) {
        engine::Log::Error("ForgotPasswordPanel: no EventManager to send the recovery");
        return;
    }
    events->PlayerForgetPassword(
        MyExtension::GetTextToLower(inputEmailUsername),
        Answer<EventResponse<std::string>>(
            this, AnswerOpening{"PlayerForgetPassword : "},
            [](ForgotPasswordPanel& self, EventResponse<std::string>& response) {
                // The flag is set for a refusal too; only the button below depends on success.
                // Once enabled, the button stays so until the screen is next opened, even if a
                // later resend is refused.
                self.emailSent = true;
                ShowAnswerMessage(response.message);
                if (response.IsSuccess()) {
                    self.btnResendLink->SetInteractable(true);
                }
            }));
}

void ForgotPasswordPanel::OnResendButtonTap() {
    OnResetPasswordButtonTap();
}

void ForgotPasswordPanel::OnBackButtonTap() {
    MyExtension::Close(this);
    if (auto* ui = UIManager::Instance) {
        MyExtension::Open(ui->loginPanel);
    }
}
