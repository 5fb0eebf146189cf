#pragma once
// The design of the account screens: the login card (fields, remember toggle, eye control,
// login button, sign-up and recovery links), the titled panels of the account screens that
// later builds fill (sign-up, password recovery, profile, settings and their pages), and the
// server picker, which is a small scene of its own shown before the main one.

#include "scene/Prefabs.h"

#include <functional>

namespace engine {
class Node;
}

class LoginPanel;
class SignupPanel;
class ForgotPasswordPanel;
class ProfilePanel;
class SettingPanel;
class SubSettingPanel;
class CustomURLScene;

struct AccountScreens {
    // Scene names a player (or the automatic player) finds the controls by.
    static constexpr const char* LOGIN_PANEL_NAME = "LoginPanel";
    static constexpr const char* LOGIN_BUTTON_NAME = "Button - Login";
    static constexpr const char* SIGNUP_BUTTON_NAME = "Button - Sign Up";
    static constexpr const char* FORGOT_BUTTON_NAME = "Button - Forgot Password";
    static constexpr const char* EYE_TOGGLE_NAME = "Toggle - Show Password";
    static constexpr const char* BACK_BUTTON_NAME = PREFAB_BACK_BUTTON_NAME;
    static constexpr const char* SUBMIT_BUTTON_NAME = "Button - Submit";

    static LoginPanel* BuildLoginPanel(engine::Node* canvas);
    // Their back buttons lead to the login panel.
    static SignupPanel* BuildSignupPanel(engine::Node* canvas);
    static ForgotPasswordPanel* BuildForgotPasswordPanel(engine::Node* canvas);
    // Shown under the top bar; their back buttons lead to the lobby's game selection.
    static ProfilePanel* BuildProfilePanel(engine::Node* canvas);
    static SettingPanel* BuildSettingPanel(engine::Node* canvas);
    static SubSettingPanel* BuildSubSettingPanel(engine::Node* canvas);

    // The server picker as the only scene under `root` (its own canvas and background).
    // `loadMainScene` replaces the picker with the main scene once the choice is stored.
    static CustomURLScene* BuildCustomURLScene(engine::Node* root,
                                               std::function<void()> loadMainScene);
};
