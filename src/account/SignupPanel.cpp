/*
 * Collects a new player's details, checks them and sends them through EventManager. A tap on the
 * sign-up button runs Validate first, and nothing is sent unless every rule holds. The date of
 * birth is held twice, as text in inputDOB for the player and as dateDOB for the request, and the
 * picker's callback sets both together. OnEnable empties the fields each time, so a form left half
 * filled does not come back.
 */
#include "account/SignupPanel.h"

#include "account/AccountForms.h"
#include "account/DatePickerInputBox.h"
#include "account/LoginPanel.h"
#include "connection/EventManager.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Toggle.h"
#include "engine/Wiring.h"
#include "net/AccountRecords.h"
#include "net/ServerDetails.h"
#include "net/UnityConstants.h"
#include "shell/Answer.h"
#include "shell/MyExtension.h"
#include "shell/UIManager.h"

namespace {

// The three length messages end in a space because Validate appends the required number to them.
constexpr const char* NAME_TOO_SHORT = "Minimum name length should be ";
constexpr const char* EMAIL_INVALID = "Email is invalid";
constexpr const char* MOBILE_TOO_SHORT = "Minimum mobile number length should be ";
constexpr const char* PASSWORD_TOO_SHORT = "Minimum password length should be ";
constexpr const char* DOB_INVALID = "Date of Birth is invalid";
constexpr const char* CITY_EMPTY = "City code field can not be empty";
constexpr const char* STATE_EMPTY = "State code field can not be empty";
constexpr const char* ZIP_EMPTY = "Zip code field can not be empty";
constexpr const char* TERMS_NOT_AGREED = "Agree terms & conditions to go further";
constexpr const char* TERMS_PAGE = "/termsandcondition.html";

} // namespace

void SignupPanel::Awake() {
    engine::RequireWired(*this, {{"inputName", inputName},
                                 {"inputPassword", inputPassword},
                                 {"inputEmail", inputEmail},
                                 {"inputMobileNumber", inputMobileNumber},
                                 {"inputDOB", inputDOB},
                                 {"inputZipCode", inputZipCode},
                                 {"inputCity", inputCity},
                                 {"inputState", inputState},
                                 {"datePickerDOB", datePickerDOB},
                                 {"toggleTermsCondition", toggleTermsCondition},
                                 {"togglePromotionOffer", togglePromotionOffer}});
    MyExtension::Close(datePickerDOB);
    MyExtension::Open(inputDOB);
    // The same constant is the minimum in Validate, so a number that passes can be neither shorter
    // nor longer than it.
    inputMobileNumber->SetCharacterLimit(UnityConstants::InputData::mobileNumberLength);
}

// The terms switch is turned off as well, so the player has to agree anew on each opening. dateDOB
// keeps its old value, but Validate rejects the emptied date text, so the old date is not sent.
void SignupPanel::OnEnable() {
    for (engine::InputField* field : {inputName, inputPassword, inputEmail, inputMobileNumber,
                                      inputDOB, inputZipCode, inputCity, inputState}) {
        field->SetText("");
    }
    datePickerDOB->Clear();
    accountforms::ModifyPasswordText(inputPassword, false);
    toggleTermsCondition->SetIsOn(false);
}

// Stops at the first broken rule, so a form with both a bad email and an empty city reports only
// the email. Moving a check changes which message the player sees first.
bool SignupPanel::Validate() {
    using namespace UnityConstants::InputData;
    // Shows the message and returns false, so that each rule can report and leave in one
    // statement.
    const auto fail = [](const std::string& message) {
        ShowAnswerMessage(message);
        return false;
    };
    if (!accountforms::AtLeast(inputName, minimumUsernameLength)) {
        return fail(NAME_TOO_SHORT + std::to_string(minimumUsernameLength));
    }
    if (!Utility::ValidateEmail(inputEmail->Text())) {
        return fail(EMAIL_INVALID);
    }
    if (!accountforms::AtLeast(inputMobileNumber, mobileNumberLength)) {
        return fail(MOBILE_TOO_SHORT + std::to_string(mobileNumberLength));
    }
    if (!accountforms::AtLeast(inputPassword, minimumPasswordLength)) {
        return fail(PASSWORD_TOO_SHORT + std::to_string(minimumPasswordLength));
    }
    if (inputDOB->Text().empty()) {
        return fail(DOB_INVALID);
    }
    if (inputCity->Text().empty()) {
        return fail(CITY_EMPTY);
    }
    if (inputState->Text().empty()) {
        return fail(STATE_EMPTY);
    }
    if (inputZipCode->Text().empty()) {
        return fail(ZIP_EMPTY);
    }
    if (!toggleTermsCondition->IsOn()) {
        return fail(TERMS_NOT_AGREED);
    }
    return true;
}

void SignupPanel::OnSignupButtonTap() {
    if (!Validate()) {
        return;
    }
    engine::Log::Info("OnSignupButtonTap(): " + Utility::GetDateString(dateDOB));
    auto* events = EventManager::Instance;
    if (events == nullptr) {
        engine::Log::Error("SignupPanel: no EventManager to send the registration");
        return;
    }
    if (auto* ui = UIManager::Instance) {
        ui->DisplayLoader(true);
    }
    // The date goes out in year-month-day order, built from dateDOB and not from the text in the
    // field, which is in day-month-year order.
    events->Signup(inputName->Text(), inputEmail->Text(), inputMobileNumber->Text(),
                   Utility::GetDateStringYearMonthDay(dateDOB), inputPassword->Text(),
                   inputZipCode->Text(), inputCity->Text(), inputState->Text(),
                   togglePromotionOffer->IsOn(),
                   Answer<EventResponse<LoginRegisterResponse>>(
                       this, AnswerOpening{"Signup response: "},
                       [](SignupPanel& self, EventResponse<LoginRegisterResponse>& response) {
                           // Goes back to the login panel only when the answer is not a failure;
                           // otherwise the form stays open with its entries, so the player can
                           // correct them.
                           if (response.IsNotFail()) {
                               self.OnLoginPanelButtonTap();
                           }
                           ShowAnswerMessage(response.message);
                       }));
}

void SignupPanel::OnLoginPanelButtonTap() {
    MyExtension::Close(this);
    if (auto* ui = UIManager::Instance) {
        MyExtension::Open(ui->loginPanel);
    }
}

// Opens the picker on the date already chosen, or on EMPTY_DATE_OF_BIRTH when there is none. The
// callback's text is read again on the next tap, so Utility::GetDateString has to keep writing a
// form that ReadDayMonthYear accepts.
void SignupPanel::OnDOBPickerTap() {
    const std::string text = inputDOB->Text().empty() ? EMPTY_DATE_OF_BIRTH : inputDOB->Text();
    const auto start = accountforms::ReadDayMonthYear(text);
    if (!start) {
        engine::Log::Warning("SignupPanel: the date of birth \"" + text + "\" is not a date");
        return;
    }
    // The fixed positions suit a DD-MM-YYYY text: "01-01-2000" splits into "01", "01" and "2000".
    // They are cut only after the text has been read as a date.
    datesss = text.substr(0, 2);
    month = text.substr(3, 2);
    year = text.substr(6, 4);
    dateint = start->day;
    monthint = start->month;
    yearint = start->year;
    // The picker may answer after this panel is gone, so the callback holds a weak reference and
    // does nothing in that case.
    engine::Weak<SignupPanel> self(this);
    accountforms::OpenDatePicker(*start, [self](const DateTimeLocal& date) {
        if (!self) {
            return;
        }
        self->inputDOB->SetText(Utility::GetDateString(date));
        self->dateDOB = date;
        engine::Log::Info("OnDOBPickerTap(): " + Utility::GetDateString(date));
    });
}

void SignupPanel::OnTermsNCondition() {
    Utility::OpenLink(UnityConstants::ServerDetails::BaseUrl() + TERMS_PAGE);
}

void SignupPanel::ModifyPasswordText(bool show) {
    accountforms::ModifyPasswordText(inputPassword, show);
}
