#pragma once
// The card form. Card data lives only in the form's fields while the form is open: it is
// never stored, and the log masks it. Nothing in the wallet opens this form today: deposits
// go through the payment page.

#include "engine/Behaviour.h"

namespace engine {
class Toggle;
class InputField;
class Dropdown;
} // namespace engine

class AddCardDetailsPanel : public engine::Behaviour {
public:
    static constexpr const char* CARD_NUMBER_INVALID = "Enter the card number";
    static constexpr const char* CARD_HOLDER_NAME_INVALID = "Enter the card holder's name";
    static constexpr const char* CVV_INVALID = "The CVV must be 3 digits";
    static constexpr int YEARS_SHOWN = 11;

    engine::Toggle* toggleCreditCard = nullptr;
    engine::InputField* inputCardNumber = nullptr;
    engine::InputField* inputCardHolderName = nullptr;
    engine::InputField* inputCardCVV = nullptr;
    engine::Dropdown* dropdownMonth = nullptr;
    engine::Dropdown* dropdownYear = nullptr;

    void OnBackButtonTap();
    void OnPayButtonTap();
    bool ValidateAllFields();
    void Reset();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
};
