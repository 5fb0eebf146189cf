/*
 * Keeps one wallet screen open at a time: opening the wallet closes them all before showing the
 * balance, and a move between screens closes one and opens another. A screen needs no pointer to
 * the wallet, because the static switch finds it through the registry's lobby.
 */
#include "wallet/WalletPanel.h"

#include "engine/Wiring.h"
#include "lobby/LobbyPanel.h"
#include "shell/MyExtension.h"
#include "shell/UIManager.h"
#include "wallet/AddBankAccountPanel.h"
#include "wallet/AddCardDetailsPanel.h"
#include "wallet/BalancePanel.h"
#include "wallet/DepositMoney.h"
#include "wallet/MyWinningsPanel.h"
#include "wallet/TransactionHistoryPanel.h"
#include "wallet/WithdrawMoney.h"

void WalletPanel::Awake() {
    engine::RequireWired(*this, {{"balancePanel", balancePanel},
                                 {"depositMoney", depositMoney},
                                 {"withdrawMoney", withdrawMoney},
                                 {"addCardDetailsPanel", addCardDetailsPanel},
                                 {"myWinningsPanel", myWinningsPanel},
                                 {"transactionHistoryPanel", transactionHistoryPanel},
                                 {"addBankAccountPanel", addBankAccountPanel}});
}

void WalletPanel::OnEnable() {
    // Closing first also covers a screen that was already active in the scene, which would
    // otherwise stay beside the balance.
    CloseAllPanels();
    MyExtension::Open(balancePanel);
}

void WalletPanel::OnDisable() {
    CloseAllPanels();
}

void WalletPanel::CloseAllPanels() {
    MyExtension::Close(balancePanel);
    MyExtension::Close(depositMoney);
    MyExtension::Close(withdrawMoney);
    MyExtension::Close(addCardDetailsPanel);
    MyExtension::Close(myWinningsPanel);
    MyExtension::Close(transactionHistoryPanel);
    MyExtension::Close(addBankAccountPanel);
}

WalletPanel* WalletPanel::Current() {
    auto* ui = UIManager::Instance;
    // A missing registry or lobby gives null, and SwitchTo then hands Switch a null target.
    return ui != nullptr && ui->lobbyPanel != nullptr ? ui->lobbyPanel->walletPanel : nullptr;
}

void WalletPanel::Switch(engine::Behaviour* from, engine::Behaviour* to) {
    MyExtension::Close(from);
    MyExtension::Open(to);
}
