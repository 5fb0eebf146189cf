/*
 * Lays out the registration and password recovery forms and connects them to SignupPanel and
 * ForgotPasswordPanel. Both builders work in the same order: a titled panel with a card, the
 * controls on the card, the panel component with its pointers to those controls, and last the
 * listeners. The listeners pass taps and submits on to methods of the panel, so no input is
 * checked here. Positions are measured from the card's centre, with y growing upwards.
 */
#include "scene/SignupScreens.h"

#include "account/DatePickerInputBox.h"
#include "account/ForgotPasswordPanel.h"
#include "account/SignupPanel.h"
#include "engine/Node.h"
#include "engine/Widgets.h"
#include "scene/AccountScreens.h"
#include "scene/FormFields.h"
#include "scene/Prefabs.h"
#include "scene/SceneNodes.h"
#include "scene/Theme.h"
#include "shell/TabToNextController.h"

#include <array>

namespace {

// The registration card: two columns of four fields, the two toggles, the button and links.
constexpr engine::Vec2 SIGNUP_CARD = {1640, 920};
// With a width of 760 the left column runs from -790 to -30 and the right one from 30 to 790. That
// leaves a gap of 60 between them and 30 to each side of the 1640 wide card, so the two values
// have to change together.
constexpr float COLUMN_X = 410;
constexpr float COLUMN_WIDTH = 760;
// Rows are 124 apart, from the top down. The toggles, link and buttons below continue from the
// last row at -122 to -414, still inside the card's lower edge at -460.
constexpr std::array<float, 4> ROW_Y = {250, 126, 2, -122};
constexpr float TOGGLE_Y = -214;
constexpr float TERMS_LINK_Y = -270;
constexpr float REGISTER_Y = -346;
constexpr float TO_LOGIN_Y = -414;

constexpr engine::Vec2 FORGOT_CARD = {Theme::FORM_CARD_WIDTH, 600};

// Column 0 is the left one and any other value the right one; row must be 0 to 3, as the array
// access is unchecked. Cell(1, 2) gives {410, 2}.
engine::Vec2 Cell(int column, int row) {
    return {column == 0 ? -COLUMN_X : COLUMN_X, ROW_Y[static_cast<std::size_t>(row)]};
}

// Gives every field but the last a controller that points to its successor: three fields get two
// controllers, and a list of one or none gets nothing. The chain does not wrap round to the first
// field.
void ChainTab(std::initializer_list<engine::InputField*> fields) {
    engine::InputField* previous = nullptr;
    for (engine::InputField* field : fields) {
        if (previous != nullptr) {
            previous->GetNode()->AddComponent<TabToNextController>()->nextField = field;
        }
        previous = field;
    }
}

} // namespace

SignupPanel* AccountScreens::BuildSignupPanel(engine::Node* canvas) {
    using Kind = engine::InputField::ContentType;
    const auto built =
        PrefabTitledPanel(canvas, "SignupPanel", "SIGN UP", "", false, SIGNUP_CARD);
    engine::Node* card = built.node->FindChild("Card");

    auto* name = FormFields::Field(card, "Name", "User name", "At least 3 characters", Cell(0, 0),
                                   COLUMN_WIDTH);
    auto* email = FormFields::Field(card, "Email", "E-mail", "you@example.com", Cell(0, 1),
                                    COLUMN_WIDTH, Kind::EmailAddress);
    auto* mobile = FormFields::Field(card, "Mobile", "Mobile number", "10 digits", Cell(0, 2),
                                     COLUMN_WIDTH, Kind::IntegerNumber);
    const auto password = FormFields::PasswordField(card, "Password", "Password", Cell(0, 3),
                                                    COLUMN_WIDTH);
    auto* dob = FormFields::Field(card, "DOB", "Date of birth", "Tap to choose", Cell(1, 0),
                                  COLUMN_WIDTH);
    // The date is chosen, not typed: the cover is a button over the field, and its tap goes to the
    // panel's OnDOBPickerTap.
    engine::Button* dobPicker = FormFields::PickerCover(dob);
    // Takes the same cell as the DOB field, so both must be moved together. The panel receives the
    // two separately, as inputDOB and datePickerDOB.
    DatePickerInputBox* dateBox =
        FormFields::DateBox(card, "DatePicker - DOB", Cell(1, 0), COLUMN_WIDTH);
    auto* city = FormFields::Field(card, "City", "City", "Your city", Cell(1, 1), COLUMN_WIDTH);
    auto* state =
        FormFields::Field(card, "State", "State", "Your state", Cell(1, 2), COLUMN_WIDTH);
    auto* zip = FormFields::Field(card, "ZipCode", "Zip code", "Your zip code", Cell(1, 3),
                                  COLUMN_WIDTH);

    engine::Toggle* terms = PrefabToggle(card, "Toggle - Terms", "I agree to the terms & conditions",
                                         {COLUMN_WIDTH, 56});
    terms->GetNode()->Rect().SetAnchoredPosition({-COLUMN_X, TOGGLE_Y});
    engine::Toggle* promotion = PrefabToggle(card, "Toggle - Promotions",
                                             "Send me promotions and offers", {COLUMN_WIDTH, 56});
    promotion->GetNode()->Rect().SetAnchoredPosition({COLUMN_X, TOGGLE_Y});
    // Placed under the terms toggle in the left column. It is a control of its own, so reading the
    // terms does not tick the box.
    engine::Button* termsLink = FormFields::TextLink(
        card, SignupScreens::TERMS_LINK_NAME, "Read the terms & conditions",
        {-COLUMN_X, TERMS_LINK_Y}, COLUMN_WIDTH);
    engine::Button* submit =
        PrefabPrimaryButton(card, SignupScreens::REGISTER_BUTTON_NAME, "REGISTER", {Theme::FIELD_WIDTH, Theme::BUTTON_HEIGHT});
    submit->GetNode()->Rect().SetAnchoredPosition({0, REGISTER_Y});
    engine::Button* toLogin = FormFields::TextLink(card, SignupScreens::TO_LOGIN_BUTTON_NAME,
                                                   "Back to login", {0, TO_LOGIN_Y});

    auto* panel = built.node->AddComponent<SignupPanel>();
    panel->inputName = name;
    panel->inputPassword = password.field;
    panel->inputEmail = email;
    panel->inputMobileNumber = mobile;
    panel->inputDOB = dob;
    panel->inputZipCode = zip;
    panel->inputCity = city;
    panel->inputState = state;
    panel->datePickerDOB = dateBox;
    panel->toggleTermsCondition = terms;
    panel->togglePromotionOffer = promotion;

    // Runs down the left column and then the right. The date of birth is left out because it is
    // filled by the picker, so Tab goes from password straight to city.
    ChainTab({name, email, mobile, password.field, city, state, zip});
    // The back arrow and the "Back to login" link share one handler and so leave the form in the
    // same way.
    built.back->onClick.Add(panel, [panel] { panel->OnLoginPanelButtonTap(); });
    toLogin->onClick.Add(panel, [panel] { panel->OnLoginPanelButtonTap(); });
    submit->onClick.Add(panel, [panel] { panel->OnSignupButtonTap(); });
    // Zip is the end of the tab chain, so submitting there acts like the REGISTER button. The text
    // passed in is ignored, since the panel holds its own pointers to the inputs.
    zip->onSubmit.Add(panel, [panel](const std::string&) { panel->OnSignupButtonTap(); });
    dobPicker->onClick.Add(panel, [panel] { panel->OnDOBPickerTap(); });
    termsLink->onClick.Add(panel, [panel] { panel->OnTermsNCondition(); });
    // Both sprites are fetched once and captured by value, so switching the eye needs no further
    // lookup.
    const auto open = FormFields::EyeSprite(true);
    const auto closed = FormFields::EyeSprite(false);
    // One toggle drives two things that must agree: the panel changes how the password is shown,
    // and the icon changes with it. This runs on a change only, so the first icon is the one
    // PasswordField set.
    password.eye->onValueChanged.Add(panel, [panel, image = password.eyeImage, open,
                                             closed](bool show) {
        panel->ModifyPasswordText(show);
        image->SetSprite(show ? open : closed);
    });
    return panel;
}

ForgotPasswordPanel* AccountScreens::BuildForgotPasswordPanel(engine::Node* canvas) {
    const auto built = PrefabTitledPanel(canvas, "ForgotPasswordPanel", "FORGOT PASSWORD", "",
                                         false, FORGOT_CARD);
    engine::Node* card = built.node->FindChild("Card");
    engine::Node* hint = SceneNodes::Place(card, "Text - Hint", {0.5f, 0.5f}, {0, 112}, {Theme::FIELD_WIDTH, 80});
    SceneNodes::AddLabel(hint, "Enter the e-mail address of your account and we will send you a link.",
                         Theme::BODY, Theme::TEXT_SECONDARY);
    auto* email = FormFields::Field(card, "Email", "E-mail", "you@example.com", {0, -12}, Theme::FIELD_WIDTH,
                                    engine::InputField::ContentType::EmailAddress);
    engine::Button* send =
        PrefabPrimaryButton(card, SignupScreens::SEND_BUTTON_NAME, "SEND LINK", {Theme::FIELD_WIDTH, Theme::BUTTON_HEIGHT});
    send->GetNode()->Rect().SetAnchoredPosition({0, -124});
    engine::Button* resend =
        PrefabSecondaryButton(card, SignupScreens::RESEND_BUTTON_NAME, "SEND AGAIN", {Theme::FIELD_WIDTH, Theme::BUTTON_HEIGHT});
    resend->GetNode()->Rect().SetAnchoredPosition({0, -204});

    auto* panel = built.node->AddComponent<ForgotPasswordPanel>();
    panel->inputEmailUsername = email;
    // The resend button itself is given to the panel, which can then show, hide or disable it; the
    // send button is reached only through its listener. Nothing hides resend here.
    panel->btnResendLink = resend;
    built.back->onClick.Add(panel, [panel] { panel->OnBackButtonTap(); });
    send->onClick.Add(panel, [panel] { panel->OnResetPasswordButtonTap(); });
    // Submitting the field does the same as SEND LINK, while SEND AGAIN has a handler of its own.
    email->onSubmit.Add(panel, [panel](const std::string&) { panel->OnResetPasswordButtonTap(); });
    resend->onClick.Add(panel, [panel] { panel->OnResendButtonTap(); });
    return panel;
}
