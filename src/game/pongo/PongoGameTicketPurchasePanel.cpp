/*
 * Gives each way out of the pongo purchase its destination. The destination opens first and the
 * pongo container closes last, through CloseContainer, which does nothing when there is no
 * UIManager.
 */
#include "game/pongo/PongoGameTicketPurchasePanel.h"

#include "game/pongo/PongoGamePanel.h"
#include "lobby/LobbyPanel.h"
#include "shell/MyExtension.h"
#include "shell/UIManager.h"

namespace {

void CloseContainer() {
    if (auto* ui = UIManager::Instance) {
        MyExtension::Close(ui->pongoGamePanel);
    }
}

} // namespace

void PongoGameTicketPurchasePanel::OnCloseButtonTap() {
    if (auto* ui = UIManager::Instance) {
        MyExtension::Open(ui->lobbyPanel);
    }
    CloseContainer();
}

void PongoGameTicketPurchasePanel::LeavePurchase() {
    OpenGamePlan();
    CloseContainer();
}

void PongoGameTicketPurchasePanel::AfterPurchase() {
    OpenGamePlan();
    RefreshBalance();
    CloseContainer();
}
