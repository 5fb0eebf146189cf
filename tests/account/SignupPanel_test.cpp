/*
 * Fills in the registration and recovery forms, submits them through their buttons and checks the
 * popup, the request and what stays in the fields. A form that breaks a rule must stop before
 * anything is sent; a good one is taken with Sent and answered as the server would, first with a
 * refusal and then with a success. A date of birth lives in two places, the text of the field and
 * dateDOB, and the picker writes both. The date box with separate day, month and year fields is
 * tested by itself, without the picker.
 */
#include "account/SignupPanel.h"
#include "account/DatePickerInputBox.h"
#include "account/ForgotPasswordPanel.h"
#include "scene/DatePickerModal.h"
#include "scene/FormFields.h"
#include "scene/SignupScreens.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using screentest::Json;

// Registration, recovery and the date box on the designed screens.
class SignupPanelTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        BuildDesigned();
        Connect();
        MyExtension::Close(ui->splashScreenPanel);
        signup = ui->signupPanel;
        forgot = ui->forgotPasswordPanel;
    }

    // The defaults form a registration that passes every check, so a case needs to change just the
    // fields it wants broken.
    struct Form {
        std::string name = "anna", email = "anna@example.com", mobile = "5550100100",
                    password = "secret9", dob = "05/03/1990", city = "Oslo", state = "Viken",
                    zip = "0150";
        bool terms = true;
    };
    // Writes all the form's fields, so nothing of an earlier case remains. It sets the text of the
    // date of birth but not dateDOB, and leaves the promotion switch alone.
    void Fill(const Form& form) {
        signup->inputName->SetText(form.name);
        signup->inputEmail->SetText(form.email);
        signup->inputMobileNumber->SetText(form.mobile);
        signup->inputPassword->SetText(form.password);
        signup->inputDOB->SetText(form.dob);
        signup->inputCity->SetText(form.city);
        signup->inputState->SetText(form.state);
        signup->inputZipCode->SetText(form.zip);
        signup->toggleTermsCondition->SetIsOn(form.terms);
    }
    engine::Button* Control(const engine::Component* panel, const std::string& name) {
        engine::Node* node = panel->GetNode()->FindDescendant(name);
        return node != nullptr ? node->GetComponent<engine::Button>() : nullptr;
    }
    // Null when no picker is current or when it is of another type, so call it after the picker
    // was opened.
    DatePickerModal* Picker() { return dynamic_cast<DatePickerModal*>(DatePicker::Current()); }
    // The picker is looked up from the root, as it does not belong to the signup panel. A frame
    // runs after the click, and the tests then expect the picker's node to be gone.
    void PickerButton(const std::string& name) {
        engine::Node* node = engine.Root()->FindDescendant(Utility::DATE_PICKER_OBJECT);
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(node->FindDescendant(name)->GetComponent<engine::Button>()->Click());
        Frame();
    }

    SignupPanel* signup = nullptr;
    ForgotPasswordPanel* forgot = nullptr;
};

// The rules are checked in a fixed order: name, e-mail, mobile, password, date of birth, city,
// state, zip and terms. Only the first broken one is shown.
TEST_F(SignupPanelTest, ValidationShowsTheFirstBrokenRuleAndSendsNothing) {
    MyExtension::Open(signup);
    struct Case {
        const char* what;
        Form form;
        std::string popup;
    };
    std::vector<Case> cases;
    // Breaks every rule at once, so a popup other than the one about the name would mean that the
    // order changed.
    cases.push_back({"two-letter name with every other field empty",
                     Form{"an", "", "", "", "", "", "", "", false},
                     "Minimum name length should be 3"});
    Form form;
    form.email = "anna@";
    cases.push_back({"e-mail without a domain", form, "Email is invalid"});
    // Assigning {} brings the valid defaults back, so the fault of the previous case does not leak
    // into the next.
    form = {};
    // Nine digits is one short of the minimum of ten; the five-character password below is
    // likewise one short of six.
    form.mobile = "555010010";
    cases.push_back({"nine-digit mobile", form, "Minimum mobile number length should be 10"});
    form = {};
    form.password = "12345";
    cases.push_back({"five-character password", form, "Minimum password length should be 6"});
    form = {};
    form.dob = "";
    cases.push_back({"no date of birth", form, "Date of Birth is invalid"});
    form = {};
    form.city = "";
    form.state = "";
    cases.push_back({"city before state", form, "City code field can not be empty"});
    form = {};
    form.state = "";
    form.zip = "";
    cases.push_back({"state before zip", form, "State code field can not be empty"});
    form = {};
    form.zip = "";
    cases.push_back({"no zip", form, "Zip code field can not be empty"});
    form = {};
    form.terms = false;
    cases.push_back({"terms not agreed", form, "Agree terms & conditions to go further"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fill(c.form);
        ASSERT_TRUE(Control(signup, SignupScreens::REGISTER_BUTTON_NAME)->Click());
        // Each case expects a different message, so a popup left from the case before cannot pass
        // for this one.
        EXPECT_TRUE(PopupShows(c.popup)) << popupMessage->Text();
        EXPECT_FALSE(Sent("RegisterPlayer").has_value());
    }
}

TEST_F(SignupPanelTest, RegistrationSendsTheFormAndASuccessReturnsToAnEmptyLogin) {
    MyExtension::Open(signup);
    // Puts a text into the login screen so that finding it empty after the registration proves it
    // was cleared.
    login->inputEmailUsername->SetText("left over");
    Fill(Form{});
    // Fill wrote just the text 05/03/1990, where the picker would have set this date with it. It
    // is 5 March, day first in the field and sent year first as 1990-03-05.
    signup->dateDOB = DateTimeLocal{1990, 3, 5, 0, 0, 0};
    signup->togglePromotionOffer->SetIsOn(true);
    ASSERT_TRUE(Control(signup, SignupScreens::REGISTER_BUTTON_NAME)->Click());
    auto sent = Sent("RegisterPlayer");
    ASSERT_TRUE(sent.has_value());
    // The catalogue's keys, each value as typed.
    const Json& payload = sent->args.at(0);
    // The zip code and phone are compared as strings, since 0150 would lose its leading zero as a
    // number. The promotion choice must be a JSON boolean.
    const std::vector<std::pair<const char*, Json>> expected = {
        {"username", "anna"}, {"email", "anna@example.com"}, {"phone", "5550100100"},
        {"dob", "1990-03-05"}, {"password", "secret9"},      {"zipCode", "0150"},
        {"city", "Oslo"},      {"state", "Viken"},          {"promotionOffer", true}};
    for (const auto& [key, value] : expected) {
        EXPECT_EQ(payload.at(key), value) << key;
    }

    // A refusal keeps the form.
    Answer(*sent, Envelope("fail", "E-mail already registered"));
    EXPECT_TRUE(PopupShows("E-mail already registered"));
    EXPECT_TRUE(Shown(signup));
    EXPECT_EQ(signup->inputCity->Text(), "Oslo");

    // Nothing is filled in again: this sends the form that the refusal left standing.
    ASSERT_TRUE(Control(signup, SignupScreens::REGISTER_BUTTON_NAME)->Click());
    sent = Sent("RegisterPlayer");
    ASSERT_TRUE(sent.has_value());
    Answer(*sent, Envelope("success", "Registered, please log in"));
    EXPECT_FALSE(Shown(signup));
    EXPECT_TRUE(Shown(login));
    EXPECT_EQ(login->inputEmailUsername->Text(), "");
    EXPECT_TRUE(PopupShows("Registered, please log in"));

    // Opening again empties the form and unticks the terms; the promotion choice stays.
    MyExtension::Close(login);
    MyExtension::Open(signup);
    EXPECT_EQ(signup->inputName->Text(), "");
    EXPECT_EQ(signup->inputDOB->Text(), "");
    EXPECT_FALSE(signup->toggleTermsCondition->IsOn());
    EXPECT_TRUE(signup->togglePromotionOffer->IsOn());
    EXPECT_EQ(signup->inputPassword->GetContentType(), engine::InputField::ContentType::Password);
    EXPECT_FALSE(Shown(signup->datePickerDOB));
    // Together with the minimum of ten checked by the validation, this limit means a typed mobile
    // number has exactly ten characters.
    EXPECT_EQ(signup->inputMobileNumber->CharacterLimit(), 10);
}

TEST_F(SignupPanelTest, TheDateOfBirthFieldOpensThePickerAtItsDate) {
    MyExtension::Open(signup);
    auto* dobButton = Control(signup, FormFields::PICKER_BUTTON_NAME);
    ASSERT_NE(dobButton, nullptr);
    ASSERT_TRUE(dobButton->Click());
    ASSERT_TRUE(Picker()->IsOpen());
    // With an empty field the picker starts at 1 January 2000.
    EXPECT_EQ(Picker()->Shown().year, 2000);
    EXPECT_EQ(Picker()->Shown().month, 1);
    EXPECT_EQ(Picker()->Shown().day, 1);
    // Cancelling must not write that starting date into the field.
    PickerButton("BtnCancel");
    EXPECT_EQ(signup->inputDOB->Text(), "");
    EXPECT_EQ(engine.Root()->FindDescendant(Utility::DATE_PICKER_OBJECT), nullptr);

    signup->inputDOB->SetText("05/03/1990");
    ASSERT_TRUE(dobButton->Click());
    EXPECT_EQ(Picker()->Shown().year, 1990);
    EXPECT_EQ(Picker()->Shown().month, 3);
    EXPECT_EQ(Picker()->Shown().day, 5);
    // The day is kept as text with its leading zero, the year as a number.
    EXPECT_EQ(signup->datesss, "05");
    EXPECT_EQ(signup->yearint, 1990);
    // Looked up afresh, because the first picker's node went away with the cancel.
    engine::Node* modal = engine.Root()->FindDescendant(Utility::DATE_PICKER_OBJECT);
    // One step up on the day turns 05 into 06. OK then writes the result to both the text and
    // dateDOB.
    ASSERT_TRUE(modal->FindDescendant("Day")->FindChild("BtnUp")->GetComponent<engine::Button>()->Click());
    PickerButton("BtnOk");
    EXPECT_EQ(signup->inputDOB->Text(), "06/03/1990");
    EXPECT_EQ(signup->dateDOB, (DateTimeLocal{1990, 3, 6, 0, 0, 0}));
    EXPECT_EQ(engine.Root()->FindDescendant(Utility::DATE_PICKER_OBJECT), nullptr);
}

TEST_F(SignupPanelTest, TheDateBoxPutsEachFieldRight) {
    DatePickerInputBox* box = signup->datePickerDOB;
    struct Case {
        std::string day, month, year;
        std::string dayAfter, monthAfter, yearAfter;
    };
    // Each part is brought into its range: 0/13/2000 becomes 1/12/2000, and a year below 1900
    // becomes 1900. The day is also cut to its month, so 31 April becomes 30, and 31 February
    // without a year becomes 29. A year in the future becomes the current one, worked out at run
    // time so that the table does not age. Empty fields stay empty.
    const std::vector<Case> cases = {
        {"31", "4", "2001", "30", "4", "2001"},
        {"15", "6", "1850", "15", "6", "1900"},
        {"29", "2", "2023", "28", "2", "2023"},
        {"29", "2", "2024", "29", "2", "2024"},
        {"29", "2", "1900", "29", "2", "1900"},
        {"31", "2", "", "29", "2", ""},
        {"0", "13", "2000", "1", "12", "2000"},
        {"-4", "0", "3000", "1", "1", std::to_string(Utility::ToLocal(std::chrono::system_clock::now()).year)},
        {"", "", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day + "/" + c.month + "/" + c.year);
        box->Clear();
        box->SetDate(c.day, c.month, c.year);
        box->RefreshAllTheFields();
        EXPECT_EQ(box->inputDay->Text(), c.dayAfter);
        EXPECT_EQ(box->inputMonth->Text(), c.monthAfter);
        EXPECT_EQ(box->inputYear->Text(), c.yearAfter);
        // After the refresh the filled fields are in range, so the date is valid exactly when none
        // of the three was empty.
        EXPECT_EQ(box->ValidateDate(), !c.day.empty() && !c.month.empty() && !c.year.empty());
    }
    // A text that is not a whole number changes nothing.
    EXPECT_FALSE(DatePickerInputBox::ParseWhole("3x").has_value());
    EXPECT_FALSE(DatePickerInputBox::ParseWhole("").has_value());
    // A leading plus is accepted, which std::from_chars by itself would refuse.
    EXPECT_EQ(DatePickerInputBox::ParseWhole("+7"), 7);
    box->SetDate("31", "4", "2001");
    // The day is cut to 30 here as well, although the test did not call the refresh.
    EXPECT_EQ(box->GetDate(), (DateTimeLocal{2001, 4, 30, 0, 0, 0}));

    // Ending an edit in any field raises the shared event.
    int raised = 0;
    // The event is static and shared by the boxes, and the handler refers to a local variable, so
    // it has to be removed before the test returns.
    DatePickerInputBox::OnValueEditEnd.Add(this, [&raised] { ++raised; });
    box->OnValueChangeEnd();
    DatePickerInputBox::OnValueEditEnd.Remove(this);
    EXPECT_EQ(raised, 1);
}

TEST_F(SignupPanelTest, RecoveryChecksTheAddressAndSendsItInLowerCase) {
    MyExtension::Open(forgot);
    auto* send = Control(forgot, SignupScreens::SEND_BUTTON_NAME);
    for (const std::string text : {"", "not-an-address"}) {
        SCOPED_TRACE(text);
        forgot->inputEmailUsername->SetText(text);
        ASSERT_TRUE(send->Click());
        EXPECT_TRUE(PopupShows("The email is empty or invalid"));
        EXPECT_FALSE(Sent("playerForgotPassword").has_value());
    }
    // The resend button stays off until a request has been accepted.
    EXPECT_FALSE(forgot->btnResendLink->Interactable());

    forgot->inputEmailUsername->SetText("Anna@Example.COM");
    ASSERT_TRUE(send->Click());
    auto sent = Sent("playerForgotPassword");
    ASSERT_TRUE(sent.has_value());
    EXPECT_FALSE(Shown(loader));
    // Searching the dumped payload leaves the key open; the quotes make sure the whole address
    // matches and not a part of it.
    EXPECT_NE(sent->args.at(0).dump().find("\"anna@example.com\""), std::string::npos);
    Answer(*sent, Envelope("fail", "No such player", ""));
    // This is true after a refusal too, so it does not tell that the request succeeded. The resend
    // button does.
    EXPECT_TRUE(forgot->emailSent);
    EXPECT_TRUE(PopupShows("No such player"));
    EXPECT_FALSE(forgot->btnResendLink->Interactable());

    ASSERT_TRUE(send->Click());
    sent = Sent("playerForgotPassword");
    ASSERT_TRUE(sent.has_value());
    Answer(*sent, Envelope("success", "A link is on its way", "sent"));
    EXPECT_TRUE(PopupShows("A link is on its way"));
    ASSERT_TRUE(forgot->btnResendLink->Interactable());
    ASSERT_TRUE(forgot->btnResendLink->Click());
    EXPECT_TRUE(Sent("playerForgotPassword").has_value());

    // Reopened, the screen starts over.
    MyExtension::Close(forgot);
    MyExtension::Open(forgot);
    EXPECT_FALSE(forgot->emailSent);
    EXPECT_EQ(forgot->inputEmailUsername->Text(), "");
    EXPECT_FALSE(forgot->btnResendLink->Interactable());
}

} // namespace
