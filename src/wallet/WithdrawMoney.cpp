/*
 * Turns the typed amount and receiver into a withdrawal request. A tap reads both fields, checks
 * the amount against the session's range and then the receiver for being empty, and sends only
 * when both pass. A successful answer asks for a player update and empties the form, while a
 * refused one leaves the typed texts for another try. The label of allowed kinds is refreshed
 * whenever the form is emptied, but the tap does not consult it.
 */
#include "wallet/WithdrawMoney.h"

#include "connection/BackgroundManager.h"
#include "connection/EventManager.h"
#include "engine/InputField.h"
#include "engine/Label.h"
#include "engine/Wiring.h"
#include "net/AccountRecords.h"
#include "shell/Answer.h"
#include "shell/GameAssetData.h"
#include "shell/TextCase.h"
#include "shell/UIManager.h"
#include "shell/Utility.h"
#include "wallet/AmountEntry.h"
#include "wallet/BalancePanel.h"
#include "wallet/DepositMoney.h"
#include "wallet/WalletPanel.h"

#include <vector>

void WithdrawMoney::Awake() {
    engine::RequireWired(*this, {{"inputAmount", inputAmount},
                                 {"inputPaypalInfo", inputPaypalInfo},
                                 {"txtPaypalWithdrawOption", txtPaypalWithdrawOption}});
}

void WithdrawMoney::OnEnable() {
    EmptyForm();
}

void WithdrawMoney::EmptyForm() {
    inputAmount->SetText("");
    inputPaypalInfo->SetText("");
    RefreshPaypalWithdrawOptionLabel();
}

WithdrawMoney::Receiver WithdrawMoney::ReceiverOf(const std::string& text) {
    // One "@" anywhere settles the kind before the digits are looked at, so "555@1" counts as an
    // e-mail.
    if (text.find('@') != std::string::npos) {
        return {RECIPIENT_EMAIL, text};
    }
    if (Utility::ValidateNumber(text)) {
        return {RECIPIENT_PHONE, text};
    }
    // Only this branch changes the text. Empty input stays empty whichever branch takes it, and
    // the check in OnWithdrawButtonTap relies on that.
    return {RECIPIENT_PAYPAL_ID, TextCase::ToUpper(text)};
}

std::string WithdrawMoney::AllowedKindsText(const PaypalWithdrawOption& options) {
    std::vector<const char*> kinds;
    if (options.emailAllowed) {
        kinds.push_back("EMAIL");
    }
    if (options.phoneAllowed) {
        kinds.push_back("PHONE");
    }
    if (options.paypalIdAllowed) {
        kinds.push_back("PAYPAL ID");
    }
    if (kinds.empty()) {
        return "";
    }
    std::string text = "(";
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // The slash goes before each kind but the first, so all three give "(EMAIL/PHONE/PAYPAL
        // ID)".
        text += (i == 0 ? "" : "/") + std::string(kinds[i]);
    }
    return text + ")";
}

void WithdrawMoney::RefreshPaypalWithdrawOptionLabel() {
    auto* ui = UIManager::Instance;
    if (ui == nullptr || ui->gameAssetData == nullptr) {
        return;
    }
    const std::string text = AllowedKindsText(ui->gameAssetData->paypalWithdrawOption);
    // With no kind allowed the label keeps the text it already has.
    if (!text.empty()) {
        txtPaypalWithdrawOption->SetText(text);
    }
}

void WithdrawMoney::OnBackButtonTap() {
    WalletPanel::SwitchTo(this, &WalletPanel::balancePanel);
}

void WithdrawMoney::PositiveValueValidation() {
    AmountEntry::PositiveValueValidation(inputAmount);
}

void WithdrawMoney::DifferentValue(bool incrementAction) {
    AmountEntry::DifferentValue(inputAmount, increamentValue, incrementAction);
}

void WithdrawMoney::OnSubmitButtonTap() {
    ShowAnswerMessage(DepositMoney::NOT_AVAILABLE_MESSAGE);
}

void WithdrawMoney::OnWithdrawButtonTap() {
    auto* ui = UIManager::Instance;
    if (ui == nullptr || ui->gameAssetData == nullptr || EventManager::Instance == nullptr) {
        return;
    }
    const double amount = AmountEntry::ReadAmount(inputAmount->Text());
    const Receiver receiver = ReceiverOf(inputPaypalInfo->Text());
    const RangeData& range = ui->gameAssetData->withdrawRange;
    // Both bounds are allowed: with a range of 20 to 800, 20 and 800 pass and 19.99 is refused.
    // The bounds are compared as doubles so that the fraction of the amount counts.
    if (amount < static_cast<double>(range.min) || amount > static_cast<double>(range.max)) {
        ShowAnswerMessage(AmountEntry::RangeMessage("Withdrawal", range.min, range.max));
        return;
    }
    // Comes after the range, so a form with both mistakes shows only the amount's message.
    if (receiver.text.empty()) {
        ShowAnswerMessage(ENTER_PAYPAL_INFO);
        return;
    }
    // Raised only after the checks, so a refused form never leaves the loader up.
    ui->DisplayLoader(true);
    EventManager::Instance->WithdrawMoney(
        amount, receiver.type, receiver.text,
        Answer<EventResponse<>>(this, AnswerOpening{.logLine = "WithdrawMoneyResponse: "},
                                [](WithdrawMoney& self, EventResponse<>& response) {
                                    if (response.IsSuccess()) {
                                        if (BackgroundManager::Instance != nullptr) {
                                            BackgroundManager::Instance->PlayerUpdateIntervalCall();
                                        }
                                        self.EmptyForm();
                                    }
                                    // Shown for both outcomes, after the form has been emptied on
                                    // success.
                                    ShowAnswerMessage(response.message);
                                }));
}
