#pragma once
// The deposit screen: an amount within the server's deposit range is sent, and the server
// answers with the address of a payment page that opens in the system browser after the
// player confirms. The client never changes the balance itself; the balance poll brings it.

#include "engine/Behaviour.h"

#include <cstdint>

namespace engine {
class InputField;
}

class DepositMoney : public engine::Behaviour {
public:
    static constexpr const char* REDIRECT_MESSAGE = "Redirecting to secure payment server";
    static constexpr const char* NOT_AVAILABLE_MESSAGE = "Currently, this feature is not available";
    static constexpr const char* PROCEED_TEXT = "Proceed";
    static constexpr const char* CANCEL_TEXT = "Cancel";

    engine::InputField* inputAmount = nullptr;
    std::int32_t increamentValue = 1;

    void OnBackButtonTap();
    void PositiveValueValidation();
    void DifferentValue(bool incrementAction);
    void OnProceedToPayButtonTap();
    void OnSubmitButtonTap();

protected:
    void Awake() override;
    void OnEnable() override;
};
