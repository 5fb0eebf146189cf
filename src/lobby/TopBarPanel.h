#pragma once
// The lobby layer: the lobby with its sub-panels (game selection, game plan, wallet,
// withdrawal), the top bar above it, the background and the hall chooser. Balances are shown
// with the shell's shared number format.
//
// The top bar shows the real-money balance and the points, the game logo and caption, and
// the buttons that lead everywhere else. It stays open while a player is logged in; closing
// it closes every main panel. The screen design binds the buttons to the handlers below.

#include "engine/Behaviour.h"

#include <string>

namespace engine {
class Button;
class Image;
class Label;
class Node;
class RectTransform;
} // namespace engine

class TopBarPanel : public engine::Behaviour {
public:
    // Scene names of the menu objects, looked up when the menu was not wired.
    static constexpr const char* MENU_PANEL_NAME = "Panel - Top Bar Menu";
    static constexpr const char* SOUND_ON_BUTTON_NAME = "Button - Top Bar Menu - Sound On";
    static constexpr const char* SOUND_OFF_BUTTON_NAME = "Button - Top Bar Menu - Sound Off";
    // Horizontal offsets of the balance group with and without a back button on screen.
    static constexpr float BALANCE_OFFSET_WITH_BACK_BUTTON = 168;
    static constexpr float BALANCE_OFFSET_WITHOUT_BACK_BUTTON = 50;

    // Its enclosing group (two levels up) is hidden while the caption is empty.
    engine::Label* txtGameType = nullptr;
    engine::Label* txtChips = nullptr;
    engine::Label* txtCurrency = nullptr;
    engine::Node* panelMenu = nullptr;
    engine::RectTransform* rectTransformBalancePanel = nullptr;
    engine::Button* btnMyWallet = nullptr;
    engine::Button* btnAddChips = nullptr;
    engine::Button* btnNotification = nullptr;
    engine::Node* objectSoundOn = nullptr;
    engine::Node* objectSoundOff = nullptr;
    engine::Image* imgGameLogo = nullptr;
    engine::Image* imgGlow = nullptr;

    // Write-only properties.
    void SetGameType(const std::string& gameType);
    void SetPoints(double points);
    void SetRealMoney(double realMoney);
    void SetSoundStatus(bool soundOn);
    void SetEnableGameLogo(bool enable);

    // Anchors the balance group at the middle of its parent's left edge, further right when
    // the screen has a back button.
    void MoveBalancePanel(bool isBackButtonAvailable);

    // Button handlers.
    void OnMenuButtonTap();
    void OnCloseMenuButtonTap();
    void OnWalletButtonTap();
    void OnAddChipsButtonTap();
    void OnWithdrawButtonTap();
    void OnLeaderBoardButtonTap();
    void OnGamesButtonTap();
    void OnSoundButtonTap();
    void OnNotificationButtonTap();
    void OnSettingButtonTap();
    void OnProfileButtonTap();
    void OnLogoutButtonTap();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CallPlayerProfileEvents();
    void CallLogoutEvent();
    void FindMenuObjects();
};
