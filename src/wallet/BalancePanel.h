#pragma once
// The wallet's home: the real-money balance and the ways to the other wallet screens. The
// session state writes the balance every time it changes, shown or not.

#include "engine/Behaviour.h"

#include <string>

namespace engine {
class Label;
}

class BalancePanel : public engine::Behaviour {
public:
    engine::Label* txtCurrentBalance = nullptr;

    // Rounded to 2 decimals, then a blank and the currency symbol: 1234.5678 shows as
    // "1234.57 ".
    static std::string BalanceText(double realMoney);
    void SetRealMoney(double realMoney);

    void OnBackButtonTap();
    void OnAddMoneyButtonTap();
    void OnWithdrawButtonTap();
    void OnMyWinningsButtonTap();
    void OnTransactionHistoryButtonTap();
    // The bank account and documents screen.
    void OnBankAccountButtonTap();

protected:
    void Awake() override;
};
