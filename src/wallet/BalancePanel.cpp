/*
 * Shows the real-money balance and leads from it to the other wallet screens. The amount comes in
 * two ways: Awake pulls the current one from the game data, and later changes are pushed through
 * SetRealMoney. Both end in BalanceText, so the format is decided in one place. Each forward
 * button hands WalletPanel::SwitchTo this screen and the member that holds the target.
 */
#include "wallet/BalancePanel.h"

#include "engine/Label.h"
#include "engine/Wiring.h"
#include "lobby/LobbyPanel.h"
#include "net/UnityConstants.h"
#include "shell/GameAssetData.h"
#include "shell/MyExtension.h"
#include "shell/NumberFormat.h"
#include "shell/UIManager.h"
#include "wallet/AddBankAccountPanel.h"
#include "wallet/DepositMoney.h"
#include "wallet/MyWinningsPanel.h"
#include "wallet/TransactionHistoryPanel.h"
#include "wallet/WalletPanel.h"
#include "wallet/WithdrawMoney.h"

void BalancePanel::Awake() {
    engine::RequireWired(*this, {{"txtCurrentBalance", txtCurrentBalance}});
    // The balance may have been set before the screen was built into the wallet.
    if (auto* ui = UIManager::Instance; ui != nullptr && ui->gameAssetData != nullptr) {
        SetRealMoney(ui->gameAssetData->RealMoney());
    }
}

std::string BalancePanel::BalanceText(double realMoney) {
    return NumberFormat::Rounded2(realMoney) + " " +
           std::string(UnityConstants::StringClass::currencySymbol);
}

void BalancePanel::SetRealMoney(double realMoney) {
    // A balance can arrive while the label is not wired; it is then dropped here, and Awake reads
    // the stored balance again.
    if (txtCurrentBalance != nullptr) {
        txtCurrentBalance->SetText(BalanceText(realMoney));
    }
}

// Unlike the other buttons this one leaves the wallet, so it closes the screen itself and asks the
// lobby for its game selection.
void BalancePanel::OnBackButtonTap() {
    MyExtension::Close(this);
    if (auto* ui = UIManager::Instance; ui != nullptr && ui->lobbyPanel != nullptr) {
        ui->lobbyPanel->OpenGameSelectionPanel();
    }
}

void BalancePanel::OnAddMoneyButtonTap() {
    WalletPanel::SwitchTo(this, &WalletPanel::depositMoney);
}

void BalancePanel::OnWithdrawButtonTap() {
    WalletPanel::SwitchTo(this, &WalletPanel::withdrawMoney);
}

void BalancePanel::OnMyWinningsButtonTap() {
    WalletPanel::SwitchTo(this, &WalletPanel::myWinningsPanel);
}

void BalancePanel::OnTransactionHistoryButtonTap() {
    WalletPanel::SwitchTo(this, &WalletPanel::transactionHistoryPanel);
}

void BalancePanel::OnBankAccountButtonTap() {
    WalletPanel::SwitchTo(this, &WalletPanel::addBankAccountPanel);
}
