#pragma once
// The withdrawal form: an amount within the server's withdrawal range goes to one PayPal
// receiver, whose kind (e-mail, phone or PayPal id) is decided from the typed text alone.
// The label of allowed kinds only informs the player; a kind the server does not allow is
// still sent.

#include "engine/Behaviour.h"

#include <cstdint>
#include <string>

namespace engine {
class InputField;
class Label;
} // namespace engine

struct PaypalWithdrawOption;

class WithdrawMoney : public engine::Behaviour {
public:
    static constexpr const char* ENTER_PAYPAL_INFO = "Enter Paypal Info";
    static constexpr const char* RECIPIENT_EMAIL = "EMAIL";
    static constexpr const char* RECIPIENT_PHONE = "PHONE";
    static constexpr const char* RECIPIENT_PAYPAL_ID = "PAYPAL_ID";

    engine::InputField* inputAmount = nullptr;
    engine::InputField* inputPaypalInfo = nullptr;
    engine::Label* txtPaypalWithdrawOption = nullptr;
    std::int32_t increamentValue = 1;

    struct Receiver {
        std::string type;
        std::string text;
    };
    // "@" first, then digits only, else a PayPal id sent in upper case.
    static Receiver ReceiverOf(const std::string& text);
    // "(EMAIL/PAYPAL ID)" for the defaults; empty when no kind is allowed.
    static std::string AllowedKindsText(const PaypalWithdrawOption& options);

    void OnBackButtonTap();
    void OnWithdrawButtonTap();
    void PositiveValueValidation();
    void DifferentValue(bool incrementAction);
    void OnSubmitButtonTap();
    void RefreshPaypalWithdrawOptionLabel();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void EmptyForm();
};
