/*
 * Builds the login card and the server picker as trees of nodes, then connects their widgets to
 * the components that act on them. Both builders follow the same path: lay out the card, add the
 * LoginPanel or CustomURLScene component, fill its public fields with the widgets, and subscribe
 * handlers that forward to its methods. What a press leads to is decided in those components; here
 * are just positions, texts and wiring.
 */
#include "scene/AccountScreens.h"

#include "account/ForgotPasswordPanel.h"
#include "account/LoginPanel.h"
#include "account/ProfilePanel.h"
#include "account/SettingPanel.h"
#include "account/SignupPanel.h"
#include "account/SubSettingPanel.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "scene/FormFields.h"
#include "scene/Pictures.h"
#include "scene/PixelCanvas.h"
#include "scene/Prefabs.h"
#include "scene/SceneNodes.h"
#include "scene/ShellScene.h"
#include "scene/Theme.h"
#include "shell/TabToNextController.h"
#include "startup/CustomURLScene.h"

#include <string>
#include <vector>

namespace {

using engine::Alignment;
using engine::Color;

} // namespace

// The rows share the card's centre as their origin and go down it: title 290, e-mail 172, password
// 48, remember toggle -52, login button -160, links -262. Moving one row means checking its
// neighbours.
LoginPanel* AccountScreens::BuildLoginPanel(engine::Node* canvas) {
    engine::Node* node = SceneNodes::Panel(canvas, LOGIN_PANEL_NAME);
    PrefabGameLogo(node, "Logo", 96)->Rect().SetAnchoredPosition({0, 408});

    engine::Image* cardImage = PrefabCard(node, "Card", {Theme::FORM_CARD_WIDTH, 700});
    engine::Node* card = cardImage->GetNode();
    card->Rect().SetAnchoredPosition({0, -76});
    // The card is 700 high, so its top edge is 350 above the centre and the title's middle sits 60
    // below that edge.
    engine::Node* title = SceneNodes::Place(card, "Title", {0.5f, 0.5f}, {0, 290},
                                            {Theme::FIELD_WIDTH, Theme::BUTTON_HEIGHT});
    SceneNodes::AddLabel(title, "LOGIN", Theme::TITLE, Theme::TEXT, true)->SetWrap(false);

    engine::InputField* email = PrefabFormField(card, "Input - Email", "E-mail", "you@example.com",
                                                172, engine::InputField::ContentType::EmailAddress);
    engine::InputField* password =
        PrefabFormField(card, "Input - Password", "Password", "Your password", 48,
                        engine::InputField::ContentType::Password);
    // The typed text stops short of the eye.
    password->GetNode()->FindChild("Text")->Rect().SetSizeDelta({-56 - 56, 0});
    // Taking 112 off the stretched text leaves 56 free on both sides; the shift of -28 turns that
    // into 28 on the left and 84 on the right, where the eye sits. The two lines have to change
    // together.
    password->GetNode()->FindChild("Text")->Rect().SetAnchoredPosition({-28, 0});

    // A child of the password field, held to its right edge with a gap of 12, so it follows the
    // field when that moves.
    engine::Node* eyeNode =
        SceneNodes::Place(password->GetNode(), EYE_TOGGLE_NAME, {1, 0.5f}, {-12, 0},
                          {Theme::BUTTON_HEIGHT, Theme::BUTTON_HEIGHT});
    // No sprite yet: the two eye pictures are stored on the panel further down, and the first one
    // is set from there.
    auto* eyeImage = SceneNodes::AddImage(eyeNode, nullptr, Theme::TEXT_SECONDARY);
    eyeImage->SetPreserveAspect(true);
    auto* eye = eyeNode->AddComponent<engine::Toggle>();

    engine::Toggle* remember = PrefabToggle(card, "Toggle - Remember", "Remember me",
                                            {Theme::FIELD_WIDTH, Theme::BUTTON_HEIGHT});
    remember->GetNode()->Rect().SetAnchoredPosition({0, -52});

    engine::Button* login = PrefabPrimaryButton(card, LOGIN_BUTTON_NAME, "LOGIN",
                                                {Theme::FIELD_WIDTH, Theme::BUTTON_HEIGHT});
    login->GetNode()->Rect().SetAnchoredPosition({0, -160});
    engine::Button* signup = FormFields::TextLink(card, SIGNUP_BUTTON_NAME, "Create an account", {-210, -262});
    engine::Button* forgot = FormFields::TextLink(card, FORGOT_BUTTON_NAME, "Forgot password?", {210, -262});

    // Added once the widgets exist, because the fields below take pointers to them.
    auto* panel = node->AddComponent<LoginPanel>();
    panel->inputEmailUsername = email;
    panel->inputPassword = password;
    panel->toggleIsRemember = remember;
    panel->imgPassword = eyeImage;
    panel->ShowImg = FormFields::EyeSprite(true);
    panel->HideImg = FormFields::EyeSprite(false);
    // The password field starts with its text hidden, so the eye starts with the matching picture;
    // later changes go through ShowPasswordText.
    eyeImage->SetSprite(panel->HideImg);

    // Tab leads from the e-mail to the password; no way onward from the password is set here.
    email->GetNode()->AddComponent<TabToNextController>()->nextField = password;
    // The handlers hold the bare panel pointer, so they must not run once the panel is gone.
    login->onClick.Add(panel, [panel] { panel->OnLoginButtonTap(false); });
    // Enter in either field sends the form, as the login button does.
    email->onSubmit.Add(panel, [panel](const std::string&) { panel->OnLoginButtonTap(false); });
    password->onSubmit.Add(panel, [panel](const std::string&) { panel->OnLoginButtonTap(false); });
    // The toggle's new value is passed straight on: true asks for the password to be readable.
    eye->onValueChanged.Add(panel, [panel](bool show) { panel->ShowPasswordText(show); });
    signup->onClick.Add(panel, [panel] { panel->OnSignupButtonTap(); });
    forgot->onClick.Add(panel, [panel] { panel->OnForgotPasswordButtonTap(); });
    return panel;
}

// Builds its own canvas under the root and returns the component that runs the picker. The
// callback is stored for that component and is not called here.
CustomURLScene* AccountScreens::BuildCustomURLScene(engine::Node* root,
                                                    std::function<void()> loadMainScene) {
    engine::Node* canvas = ShellScene::BuildCanvas(root);
    canvas->SetName("CustomURLScene");
    SceneNodes::AddImage(canvas, Pictures::Get().Background(1));

    engine::Image* cardImage = PrefabCard(canvas, "Card", {Theme::FORM_CARD_WIDTH, 560});
    engine::Node* card = cardImage->GetNode();
    engine::Node* title = SceneNodes::Place(card, "Title", {0.5f, 0.5f}, {0, 214},
                                            {Theme::FIELD_WIDTH, Theme::BUTTON_HEIGHT});
    SceneNodes::AddLabel(title, "CHOOSE THE SERVER", Theme::TITLE, Theme::TEXT, true)
        ->SetWrap(false);

    PrefabFieldCaption(card, "Caption - Server", "Server", 96);
    // The order of the options matters, as the change handler receives just an index: "Custom
    // address" is 0 and "Development" is 3.
    engine::Dropdown* servers = PrefabDropdown(
        card, "Dropdown - Server", {"Custom address", "Production", "Staging", "Development"},
        {Theme::FIELD_WIDTH, Theme::FIELD_HEIGHT});
    // The same 96 is given to the caption above, so the two numbers have to change together.
    servers->GetNode()->Rect().SetAnchoredPosition({0, 96});

    engine::InputField* url =
        PrefabFormField(card, "Input - Address", "Address", "http://127.0.0.1:3000", -28);
    engine::Node* example = SceneNodes::Place(card, "Text - Example", {0.5f, 0.5f}, {0, -90},
                                              {Theme::FIELD_WIDTH, Theme::FIELD_CAPTION_HEIGHT});
    // The label is kept because the scene gets it as txtEgUrl and can then change or hide the
    // example.
    auto* exampleLabel =
        SceneNodes::AddLabel(example, "e.g. https://bingo.example.com", Theme::SMALL,
                             Theme::TEXT_SECONDARY, false, Alignment::MiddleLeft);
    exampleLabel->SetWrap(false);

    engine::Button* submit = PrefabPrimaryButton(card, SUBMIT_BUTTON_NAME, "CONNECT",
                                                 {Theme::FIELD_WIDTH, Theme::BUTTON_HEIGHT});
    submit->GetNode()->Rect().SetAnchoredPosition({0, -196});

    // Its Start reads the stored choice once every field is set, so the node starts inactive.
    engine::Node* holder = canvas->AddChild("Picker");
    holder->SetActive(false);
    auto* scene = holder->AddComponent<CustomURLScene>();
    scene->dropdownServerList = servers;
    scene->inptSocketURL = url;
    scene->txtEgUrl = exampleLabel;
    // The parameter is empty after this move, so nothing further down may use it.
    scene->loadMainScene = std::move(loadMainScene);
    servers->onValueChanged.Add(scene, [scene](int index) { scene->DropdownValueChange(index); });
    submit->onClick.Add(scene, [scene] { scene->SumbitButtonTap(); });
    // Comes last on purpose: fields, callback and both handlers are in place before the component
    // can start.
    holder->SetActive(true);
    return scene;
}
