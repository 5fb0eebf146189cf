#pragma once
// The design of the lobby screens: the lobby under the top bar with its game selection (the
// bingo tile), the game plan, the wallet and the withdrawal (WalletScreens); the top bar with
// the balances, the logo, the bar buttons and the drop-down menu; and the hall chooser, which
// is built but never opened. The background's glow behind the top bar belongs to the shell's
// background panel.

#include "scene/Theme.h"

namespace engine {
class Node;
}

class LobbyPanel;
class TopBarPanel;
class SelectHallDropDown;

struct LobbyScreens {
    static constexpr float TOP_BAR_HEIGHT = Theme::TOP_BAR_HEIGHT;
    static constexpr float MENU_ROW_HEIGHT = Theme::MENU_ROW_HEIGHT;

    // Scene names of the controls.
    static constexpr const char* LOBBY_PANEL_NAME = "LobbyPanel";
    static constexpr const char* BINGO_BUTTON_NAME = "Button - Bingo";
    static constexpr const char* PONGO_BUTTON_NAME = "Button - Pongo";
    static constexpr const char* MENU_BUTTON_NAME = "Button - Menu";
    static constexpr const char* MENU_GAMES_NAME = "Button - Top Bar Menu - Games";
    static constexpr const char* MENU_WITHDRAW_NAME = "Button - Top Bar Menu - Withdraw";
    static constexpr const char* MENU_PROFILE_NAME = "Button - Top Bar Menu - Profile";
    static constexpr const char* MENU_SETTINGS_NAME = "Button - Top Bar Menu - Settings";
    static constexpr const char* MENU_LOGOUT_NAME = "Button - Top Bar Menu - Logout";

    // The lobby with its four sub-panels.
    static LobbyPanel* BuildLobbyPanel(engine::Node* canvas);
    static TopBarPanel* BuildTopBarPanel(engine::Node* canvas);
    static SelectHallDropDown* BuildSelectHallDropDown(engine::Node* canvas);
};
