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

// The eye beside the password: open while the password is readable, struck through while it
// is masked. An almond of two arcs around the pupil.
std::shared_ptr<const engine::Sprite> EyeSprite(bool open) {
    PixelCanvas c(64, 64);
    const Color white = Color::White();
    c.Arc(32, 52, 32.8f, 5, -52.4f, 104.8f, white);
    c.Arc(32, 12, 32.8f, 5, 127.6f, 104.8f, white);
    c.Disc(32, 32, 9, white);
    if (!open) {
        c.Line(12, 52, 52, 12, 5, white);
    }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = open ? "icon-eye-open" : "icon-eye-closed";
    sprite->texture = c.ToTexture();
    return sprite;
}

// A link under the primary button: accent text on a transparent, clickable strip.
engine::Button* TextLink(engine::Node* parent, const std::string& name, const std::string& text,
                         engine::Vec2 position) {
    engine::Node* node = SceneNodes::Place(parent, name, {0.5f, 0.5f}, position, {400, 56});
    SceneNodes::AddImage(node, nullptr, Color::Clear());
    auto* button = node->AddComponent<engine::Button>();
    engine::Node* caption = SceneNodes::Stretch(node, "Text");
    SceneNodes::AddLabel(caption, text, Theme::BODY, Theme::ACCENT, false)->SetWrap(false);
    return button;
}

// The screens before the login lead back to it; the others sit under the top bar and lead
// back to the lobby.
PrefabScreenLook BeforeLogin(std::string name, std::string title, std::string icon) {
    return {.name = std::move(name),
            .title = std::move(title),
            .icon = std::move(icon),
            .back = PrefabBack::ToLogin};
}

PrefabScreenLook AfterLogin(std::string name, std::string title, std::string icon) {
    return {.name = std::move(name),
            .title = std::move(title),
            .icon = std::move(icon),
            .belowTopBar = true,
            .back = PrefabBack::ToGameSelection};
}

} // namespace

LoginPanel* AccountScreens::BuildLoginPanel(engine::Node* canvas) {
    engine::Node* node = SceneNodes::Panel(canvas, LOGIN_PANEL_NAME);
    PrefabGameLogo(node, "Logo", 96)->Rect().SetAnchoredPosition({0, 408});

    engine::Image* cardImage = PrefabCard(node, "Card", {Theme::FORM_CARD_WIDTH, 700});
    engine::Node* card = cardImage->GetNode();
    card->Rect().SetAnchoredPosition({0, -76});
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
    password->GetNode()->FindChild("Text")->Rect().SetAnchoredPosition({-28, 0});

    engine::Node* eyeNode =
        SceneNodes::Place(password->GetNode(), EYE_TOGGLE_NAME, {1, 0.5f}, {-12, 0},
                          {Theme::BUTTON_HEIGHT, Theme::BUTTON_HEIGHT});
    auto* eyeImage = SceneNodes::AddImage(eyeNode, nullptr, Theme::TEXT_SECONDARY);
    eyeImage->SetPreserveAspect(true);
    auto* eye = eyeNode->AddComponent<engine::Toggle>();

    engine::Toggle* remember = PrefabToggle(card, "Toggle - Remember", "Remember me",
                                            {Theme::FIELD_WIDTH, Theme::BUTTON_HEIGHT});
    remember->GetNode()->Rect().SetAnchoredPosition({0, -52});

    engine::Button* login = PrefabPrimaryButton(card, LOGIN_BUTTON_NAME, "LOGIN",
                                                {Theme::FIELD_WIDTH, Theme::BUTTON_HEIGHT});
    login->GetNode()->Rect().SetAnchoredPosition({0, -160});
    engine::Button* signup = TextLink(card, SIGNUP_BUTTON_NAME, "Create an account", {-210, -262});
    engine::Button* forgot = TextLink(card, FORGOT_BUTTON_NAME, "Forgot password?", {210, -262});

    auto* panel = node->AddComponent<LoginPanel>();
    panel->inputEmailUsername = email;
    panel->inputPassword = password;
    panel->toggleIsRemember = remember;
    panel->imgPassword = eyeImage;
    panel->ShowImg = EyeSprite(true);
    panel->HideImg = EyeSprite(false);
    eyeImage->SetSprite(panel->HideImg);

    email->GetNode()->AddComponent<TabToNextController>()->nextField = password;
    login->onClick.Add(panel, [panel] { panel->OnLoginButtonTap(false); });
    // Enter in either field sends the form, as the login button does.
    email->onSubmit.Add(panel, [panel](const std::string&) { panel->OnLoginButtonTap(false); });
    password->onSubmit.Add(panel, [panel](const std::string&) { panel->OnLoginButtonTap(false); });
    eye->onValueChanged.Add(panel, [panel](bool show) { panel->ShowPasswordText(show); });
    signup->onClick.Add(panel, [panel] { panel->OnSignupButtonTap(); });
    forgot->onClick.Add(panel, [panel] { panel->OnForgotPasswordButtonTap(); });
    return panel;
}

SignupPanel* AccountScreens::BuildSignupPanel(engine::Node* canvas) {
    return PrefabTitledScreen<SignupPanel>(canvas,
                                           BeforeLogin("SignupPanel", "SIGN UP", "icon-plus"));
}

ForgotPasswordPanel* AccountScreens::BuildForgotPasswordPanel(engine::Node* canvas) {
    return PrefabTitledScreen<ForgotPasswordPanel>(
        canvas, BeforeLogin("ForgotPasswordPanel", "FORGOT PASSWORD", ""));
}

ProfilePanel* AccountScreens::BuildProfilePanel(engine::Node* canvas) {
    return PrefabTitledScreen<ProfilePanel>(canvas,
                                            AfterLogin("ProfilePanel", "PROFILE", "icon-host"));
}

SettingPanel* AccountScreens::BuildSettingPanel(engine::Node* canvas) {
    return PrefabTitledScreen<SettingPanel>(canvas,
                                            AfterLogin("SettingPanel", "SETTINGS", "icon-menu"));
}

SubSettingPanel* AccountScreens::BuildSubSettingPanel(engine::Node* canvas) {
    return PrefabTitledScreen<SubSettingPanel>(
        canvas, AfterLogin("SubSettingPanel", "INFORMATION", "icon-menu"));
}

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
    engine::Dropdown* servers = PrefabDropdown(
        card, "Dropdown - Server", {"Custom address", "Production", "Staging", "Development"},
        {Theme::FIELD_WIDTH, Theme::FIELD_HEIGHT});
    servers->GetNode()->Rect().SetAnchoredPosition({0, 96});

    engine::InputField* url =
        PrefabFormField(card, "Input - Address", "Address", "http://127.0.0.1:3000", -28);
    engine::Node* example = SceneNodes::Place(card, "Text - Example", {0.5f, 0.5f}, {0, -90},
                                              {Theme::FIELD_WIDTH, Theme::FIELD_CAPTION_HEIGHT});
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
    scene->loadMainScene = std::move(loadMainScene);
    servers->onValueChanged.Add(scene, [scene](int index) { scene->DropdownValueChange(index); });
    submit->onClick.Add(scene, [scene] { scene->SumbitButtonTap(); });
    holder->SetActive(true);
    return scene;
}
