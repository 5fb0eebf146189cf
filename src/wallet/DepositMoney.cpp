/*
 * Takes an amount, checks it against the server's range and asks for a payment page, which opens
 * after the player confirms. The work runs in three stages: the button sends the request, the
 * answer raises a confirmation popup, and the popup's callback opens the page and returns to the
 * lobby. Each stage runs later than the one before, so the singletons are looked up again and the
 * screen is held weakly in the last one.
 */
#include "wallet/DepositMoney.h"

#include "connection/EventManager.h"
#include "engine/InputField.h"
#include "engine/Wiring.h"
#include "lobby/LobbyGameSelection.h"
#include "lobby/LobbyPanel.h"
#include "shell/Answer.h"
#include "shell/GameAssetData.h"
#include "shell/MyExtension.h"
#include "shell/UIManager.h"
#include "shell/Utility.h"
#include "shell/UtilityMessagePanel.h"
#include "wallet/AmountEntry.h"
#include "wallet/BalancePanel.h"
#include "wallet/WalletPanel.h"

void DepositMoney::Awake() {
    engine::RequireWired(*this, {{"inputAmount", inputAmount}});
}

// Each opening starts with an empty field, so an amount left from an earlier visit cannot be sent
// by mistake.
void DepositMoney::OnEnable() {
    if (inputAmount != nullptr) {
        inputAmount->SetText("");
    }
}

void DepositMoney::OnBackButtonTap() {
    WalletPanel::SwitchTo(this, &WalletPanel::balancePanel);
}

void DepositMoney::PositiveValueValidation() {
    AmountEntry::PositiveValueValidation(inputAmount);
}

void DepositMoney::DifferentValue(bool incrementAction) {
    AmountEntry::DifferentValue(inputAmount, increamentValue, incrementAction);
}

void DepositMoney::OnSubmitButtonTap() {
    ShowAnswerMessage(NOT_AVAILABLE_MESSAGE);
}

void DepositMoney::OnProceedToPayButtonTap() {
    auto* ui = UIManager::Instance;
    if (ui == nullptr || ui->gameAssetData == nullptr || EventManager::Instance == nullptr) {
        return;
    }
    const RangeData& range = ui->gameAssetData->depositRange;
    const double amount = AmountEntry::ReadAmount(inputAmount->Text());
    // Both limits are allowed: with a range of 10 to 500, "10" passes and "9.99" is refused.
    // Unreadable text arrives as 0 and is refused as long as the minimum is above 0.
    if (amount < static_cast<double>(range.min) || amount > static_cast<double>(range.max)) {
        ShowAnswerMessage(AmountEntry::RangeMessage("Deposit", range.min, range.max));
        return;
    }
    // Raised after the checks, so a refused amount does not bring up the loader.
    ui->DisplayLoader(true);
    EventManager::Instance->DepositMoney(
        amount, Answer<EventResponse<>>(
                    this, AnswerOpening{.logLine = "DepositMoneyResponse: "},
                    [](DepositMoney& self, EventResponse<>& response) {
                        if (!response.IsSuccess()) {
                            ShowAnswerMessage(response.message);
                            return;
                        }
                        auto* popup =
                            UIManager::Instance ? UIManager::Instance->messagePopup : nullptr;
                        if (popup == nullptr) {
                            return;
                        }
                        // The popup may be answered after this screen is destroyed, so its
                        // callback holds a weak reference and does nothing once the screen is
                        // gone.
                        engine::Weak<DepositMoney> weak(&self);
                        // Copied because response is just a reference passed to this handler,
                        // while the popup's callback runs later.
                        const std::string address = response.result;
                        popup->DisplayConfirmationPopup(
                            "", REDIRECT_MESSAGE, PROCEED_TEXT, CANCEL_TEXT, [weak, address] {
                                if (!weak) {
                                    return;
                                }
                                weak->inputAmount->SetText("");
                                // Only https, or http to a loopback host, is opened.
                                Utility::OpenLink(address);
                                MyExtension::Close(weak.Get());
                                auto* ui = UIManager::Instance;
                                if (ui != nullptr && ui->lobbyPanel != nullptr) {
                                    MyExtension::Open(ui->lobbyPanel->lobbyGameSelection);
                                }
                            });
                    }));
}
