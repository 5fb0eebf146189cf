/*
 * Switches between sub-panels by closing all four and then opening the requested one. The public
 * open methods all lead into OpenSubPanel, while OnEnable and OnDisable set the state in which the
 * lobby starts and ends.
 */
#include "lobby/LobbyPanel.h"

#include "engine/Wiring.h"
#include "lobby/GamePlanPanel.h"
#include "lobby/LobbyGameSelection.h"
#include "lobby/TopBarPanel.h"
#include "shell/MyExtension.h"
#include "shell/UIManager.h"
#include "wallet/WalletPanel.h"
#include "wallet/WithdrawPanel.h"

void LobbyPanel::OpenGameSelectionPanel() {
    OpenSubPanel(lobbyGameSelection);
}

void LobbyPanel::OpenGamePlanPanel() {
    OpenSubPanel(gamePlanPanel);
}

void LobbyPanel::OpenWalletPanel() {
    OpenSubPanel(walletPanel);
}

void LobbyPanel::OpenWithdrawPanel() {
    OpenSubPanel(withdrawPanel);
}

void LobbyPanel::OpenLeaderboardPanel() {
    OpenSubPanel(nullptr);
}

void LobbyPanel::CloseAllPanels() {
    MyExtension::Close(lobbyGameSelection);
    MyExtension::Close(gamePlanPanel);
    MyExtension::Close(walletPanel);
    MyExtension::Close(withdrawPanel);
}

void LobbyPanel::OpenSubPanel(engine::Behaviour* panel) {
    if (!IsActiveAndEnabled()) {
        MyExtension::Open(this);
    }
    // Must come after the lobby is opened. A wallet request on a closed lobby first runs OnEnable,
    // which shows the game selection; this call hides it again before the wallet opens. In the
    // other order both would be showing.
    CloseAllPanels();
    if (panel != nullptr) {
        MyExtension::Open(panel);
    }
}

void LobbyPanel::Awake() {
    engine::RequireWired(*this, {{"lobbyGameSelection", lobbyGameSelection},
                                 {"gamePlanPanel", gamePlanPanel},
                                 {"walletPanel", walletPanel},
                                 {"withdrawPanel", withdrawPanel}});
}

void LobbyPanel::OnEnable() {
    if (UIManager::Instance != nullptr) {
        MyExtension::Open(UIManager::Instance->topBarPanel);
    }
    MyExtension::Open(lobbyGameSelection);
}

// Sub-panels close with the lobby, so the next opening starts with the game selection alone.
void LobbyPanel::OnDisable() {
    CloseAllPanels();
}
