/*
 * Leaves the purchase panel by closing the bingo container and opening the game plan; closing is
 * skipped when no UIManager exists, and only an accepted purchase also refreshes the balance.
 */
#include "game/bingo/BingoGameTicketPurchasePanel.h"

#include "game/bingo/BingoGamePanel.h"
#include "shell/MyExtension.h"
#include "shell/UIManager.h"

namespace {

void CloseContainer() {
    if (auto* ui = UIManager::Instance) {
        MyExtension::Close(ui->bingoGamePanel);
    }
}

} // namespace

void BingoGameTicketPurchasePanel::OnCloseButtonTap() {
    OpenGamePlan();
    CloseContainer();
}

void BingoGameTicketPurchasePanel::LeavePurchase() {
    CloseContainer();
    OpenGamePlan();
}

void BingoGameTicketPurchasePanel::AfterPurchase() {
    CloseContainer();
    OpenGamePlan();
    RefreshBalance();
}
