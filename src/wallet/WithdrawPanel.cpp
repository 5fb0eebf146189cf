/*
 * Closes the panel and, when the registry has a lobby, opens its game selection.
 */
#include "wallet/WithdrawPanel.h"

#include "lobby/LobbyPanel.h"
#include "shell/MyExtension.h"
#include "shell/UIManager.h"

void WithdrawPanel::OnBackButtonTap() {
    MyExtension::Close(this);
    if (auto* ui = UIManager::Instance; ui != nullptr && ui->lobbyPanel != nullptr) {
        ui->lobbyPanel->OpenGameSelectionPanel();
    }
}
