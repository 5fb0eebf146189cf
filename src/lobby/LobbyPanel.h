#pragma once
// The lobby: the home screen of a logged-in player. It hosts four sub-panels of which at most
// one is shown; every open operation opens the lobby first when it is closed, closes the
// sub-panels and opens the one it names. Opening the lobby opens the top bar and the game
// selection.

#include "engine/Behaviour.h"

class LobbyGameSelection;
class GamePlanPanel;
class WalletPanel;
class WithdrawPanel;

class LobbyPanel : public engine::Behaviour {
public:
    LobbyGameSelection* lobbyGameSelection = nullptr;
    GamePlanPanel* gamePlanPanel = nullptr;
    WalletPanel* walletPanel = nullptr;
    WithdrawPanel* withdrawPanel = nullptr;

    void OpenGameSelectionPanel();
    void OpenGamePlanPanel();
    void OpenWalletPanel();
    void OpenWithdrawPanel();
    // No leaderboard screen: the lobby stays open with no sub-panel shown.
    void OpenLeaderboardPanel();

    // Closes the game selection, the game plan, the wallet and the withdrawal, in this order.
    void CloseAllPanels();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OpenSubPanel(engine::Behaviour* panel);
};
