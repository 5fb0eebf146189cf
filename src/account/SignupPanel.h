#pragma once
// The registration screen: a new player's details, checked in a fixed order with one message
// per failed rule, sent as "RegisterPlayer". A registration does not log the player in: a
// success returns to the login panel, and the server's message is shown either way. The date
// of birth is filled only by the date picker.

#include "engine/Behaviour.h"
#include "shell/Utility.h"

#include <cstdint>
#include <string>

namespace engine {
class InputField;
class Toggle;
} // namespace engine

class DatePickerInputBox;

class SignupPanel : public engine::Behaviour {
public:
    static constexpr const char* EMPTY_DATE_OF_BIRTH = "01-01-2000";

    engine::InputField* inputName = nullptr;
    engine::InputField* inputPassword = nullptr;
    engine::InputField* inputEmail = nullptr;
    engine::InputField* inputMobileNumber = nullptr;
    engine::InputField* inputDOB = nullptr;
    engine::InputField* inputZipCode = nullptr;
    engine::InputField* inputCity = nullptr;
    engine::InputField* inputState = nullptr;
    DatePickerInputBox* datePickerDOB = nullptr;
    engine::Toggle* toggleTermsCondition = nullptr;
    engine::Toggle* togglePromotionOffer = nullptr;
    DateTimeLocal dateDOB{1, 1, 1, 0, 0, 0};
    std::string datesss, month, year;
    std::int32_t dateint = 0, monthint = 0, yearint = 0;

    void OnSignupButtonTap();
    void OnLoginPanelButtonTap();
    void OnDOBPickerTap();
    void OnTermsNCondition();
    void ModifyPasswordText(bool show);

    // The first rule the form breaks shows its message; true when none is broken.
    bool Validate();

protected:
    void Awake() override;
    void OnEnable() override;
};
