/*
 * Keeps one layout size and the node names shared by the code that creates the settings controls
 * and the code that looks them up, all as compile-time constants without state.
 */
#pragma once
// The names of the settings controls and of the information pages, for the tests and the
// automatic player. The screens are built by AccountScreens::BuildSettingPanel and
// AccountScreens::BuildSubSettingPanel.

struct SettingScreens {
    // A size in layout units, the one member here that is not a node name.
    static constexpr float ROW_HEIGHT = 80;
    // These are plain C strings: == between two of them compares addresses, so a node's name has
    // to be compared as text.
    static constexpr const char* LANGUAGE_BUTTON_NAME = "Button - Language";
    static constexpr const char* LIMIT_PLUS_NAME = "Button - Limit Plus";
    static constexpr const char* LIMIT_MINUS_NAME = "Button - Limit Minus";
    static constexpr const char* BLOCK_PLUS_NAME = "Button - Self-block Plus";
    static constexpr const char* BLOCK_MINUS_NAME = "Button - Self-block Minus";
    static constexpr const char* NOTIFICATION_TOGGLE_NAME = "Toggle - Notifications";
    static constexpr const char* SOUND_TOGGLE_NAME = "Toggle - Sound";
    static constexpr const char* REALITY_CHECK_PLUS_NAME = "Button - Reality Check Plus";
    static constexpr const char* REALITY_CHECK_MINUS_NAME = "Button - Reality Check Minus";
    static constexpr const char* COLOUR_SAFE_BALLS_TOGGLE_NAME = "Toggle - Colour-safe Balls";
    static constexpr const char* LARGE_NUMBERS_TOGGLE_NAME = "Toggle - Large Numbers";
    static constexpr const char* BALL_CALLER_TOGGLE_NAME = "Toggle - Ball Caller";
    static constexpr const char* LOGOUT_BUTTON_NAME = "Button - Logout";
    static constexpr const char* ABOUT_US_BUTTON_NAME = "Button - About Us";
    static constexpr const char* OFFERS_BUTTON_NAME = "Button - Offers";
    static constexpr const char* FAQ_BUTTON_NAME = "Button - FAQ";
    // SignupScreens::TERMS_LINK_NAME has the same text, so a search for this name has to start
    // inside the settings screen and not at a node above both screens.
    static constexpr const char* TERMS_BUTTON_NAME = "Button - Terms";
    static constexpr const char* SUPPORT_BUTTON_NAME = "Button - Support";
    static constexpr const char* RESPONSIBLE_BUTTON_NAME = "Button - Responsible Gaming";
    static constexpr const char* LINKS_BUTTON_NAME = "Button - Links";
    static constexpr const char* FAQ_ANSWER_BUTTON_NAME = "Button - Question";
};
