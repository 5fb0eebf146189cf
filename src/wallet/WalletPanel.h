#pragma once
// The wallet: a container of seven screens of which one is shown at a time. Opening it
// always starts on the balance screen; closing it closes every screen, so the next opening
// starts over with emptied forms.

#include "engine/Behaviour.h"

class BalancePanel;
class DepositMoney;
class WithdrawMoney;
class AddCardDetailsPanel;
class MyWinningsPanel;
class TransactionHistoryPanel;
class AddBankAccountPanel;

class WalletPanel : public engine::Behaviour {
public:
    BalancePanel* balancePanel = nullptr;
    DepositMoney* depositMoney = nullptr;
    WithdrawMoney* withdrawMoney = nullptr;
    AddCardDetailsPanel* addCardDetailsPanel = nullptr;
    MyWinningsPanel* myWinningsPanel = nullptr;
    TransactionHistoryPanel* transactionHistoryPanel = nullptr;
    AddBankAccountPanel* addBankAccountPanel = nullptr;

    // Closes the seven screens in the order of the fields.
    void CloseAllPanels();

    // The wallet of the registry's lobby; null when there is none.
    static WalletPanel* Current();
    // Closes `screen` and opens the wallet's screen in the field `next`.
    template <class Screen>
    static void SwitchTo(engine::Behaviour* screen, Screen* WalletPanel::*next) {
        WalletPanel* wallet = Current();
        Switch(screen, wallet != nullptr ? wallet->*next : nullptr);
    }
    static void Switch(engine::Behaviour* from, engine::Behaviour* to);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
