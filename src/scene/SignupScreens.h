#pragma once
// The names of the registration and recovery controls, for the tests and the automatic
// player. The screens themselves are built by AccountScreens::BuildSignupPanel and
// AccountScreens::BuildForgotPasswordPanel.

struct SignupScreens {
    static constexpr const char* REGISTER_BUTTON_NAME = "Button - Register";
    static constexpr const char* TO_LOGIN_BUTTON_NAME = "Button - To Login";
    static constexpr const char* TERMS_LINK_NAME = "Button - Terms";
    static constexpr const char* SEND_BUTTON_NAME = "Button - Send";
    static constexpr const char* RESEND_BUTTON_NAME = "Button - Resend";
};
