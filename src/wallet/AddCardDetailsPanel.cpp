/*
 * Fills the expiry dropdowns, checks the typed card fields and sends a card deposit through
 * EventManager, whose successful answer carries a link to open. Start fills the dropdowns, while
 * Reset empties just the three text fields at every enabling, so typed data does not carry over to
 * the next opening. Paying runs ValidateAllFields first, and nothing is sent unless it passes.
 */
#include "wallet/AddCardDetailsPanel.h"

#include "connection/EventManager.h"
#include "engine/Dropdown.h"
#include "engine/InputField.h"
#include "engine/Wiring.h"
#include "shell/Answer.h"
#include "shell/TextCase.h"
#include "shell/UIManager.h"
#include "shell/Utility.h"
#include "wallet/DepositMoney.h"
#include "wallet/WalletPanel.h"

#include <chrono>
#include <string>
#include <vector>

void AddCardDetailsPanel::Awake() {
    engine::RequireWired(*this, {{"inputCardNumber", inputCardNumber},
                                 {"inputCardHolderName", inputCardHolderName},
                                 {"inputCardCVV", inputCardCVV},
                                 {"dropdownMonth", dropdownMonth},
                                 {"dropdownYear", dropdownYear}});
}

void AddCardDetailsPanel::Start() {
    dropdownMonth->ClearOptions();
    dropdownMonth->AddOptions({"January", "February", "March", "April", "May", "June", "July",
                               "August", "September", "October", "November", "December"});
    // The date is UTC, since system_clock carries no time zone. year_month_day is built from whole
    // days, hence the floor.
    const std::chrono::year_month_day today{
        std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
    const int year = static_cast<int>(today.year());
    std::vector<std::string> years;
    // The current year comes first: with YEARS_SHOWN at 11, a start in 2025 offers 2025 to 2035.
    for (int i = 0; i < YEARS_SHOWN; ++i) {
        years.push_back(std::to_string(year + i));
    }
    dropdownYear->ClearOptions();
    dropdownYear->AddOptions(years);
    // Done after the options are in place, so index 0 means January and the current year; change
    // handlers are not run for this preset.
    dropdownMonth->SetValueWithoutNotify(0);
    dropdownYear->SetValueWithoutNotify(0);
}

void AddCardDetailsPanel::OnEnable() {
    Reset();
}

void AddCardDetailsPanel::Reset() {
    inputCardNumber->SetText("");
    inputCardHolderName->SetText("");
    inputCardCVV->SetText("");
}

void AddCardDetailsPanel::OnBackButtonTap() {
    WalletPanel::SwitchTo(this, &WalletPanel::depositMoney);
}

// The first failing check wins, so the player sees one message at a time, in the order number,
// holder, CVV.
bool AddCardDetailsPanel::ValidateAllFields() {
    const char* failure = nullptr;
    if (inputCardNumber->Text().empty()) {
        failure = CARD_NUMBER_INVALID;
    } else if (inputCardHolderName->Text().empty()) {
        failure = CARD_HOLDER_NAME_INVALID;
    } else if (TextCase::Utf16Length(inputCardCVV->Text()) != 3) {
        failure = CVV_INVALID;
    }
    if (failure != nullptr) {
        ShowAnswerMessage(failure);
        return false;
    }
    return true;
}

void AddCardDetailsPanel::OnPayButtonTap() {
    // Validation stands on the left so that a bad field is still reported when there is no
    // EventManager to send with.
    if (!ValidateAllFields() || EventManager::Instance == nullptr) {
        return;
    }
    // The captions are joined as displayed, so the expiry goes out as text such as "March-2027".
    const std::string cardExpiry = dropdownMonth->CaptionText() + "-" + dropdownYear->CaptionText();
    if (auto* ui = UIManager::Instance) {
        ui->DisplayLoader(true);
    }
    EventManager::Instance->DepositMoney(
        inputCardHolderName->Text(), inputCardNumber->Text(), cardExpiry, inputCardCVV->Text(),
        Answer<EventResponse<>>(this, AnswerOpening{.logLine = "DepositMoneyResponse: "},
                                [](AddCardDetailsPanel&, EventResponse<>& response) {
                                    if (response.IsSuccess()) {
                                        Utility::OpenLink(response.result);
                                    } else {
                                        ShowAnswerMessage(response.message);
                                    }
                                }));
    ShowAnswerMessage(DepositMoney::NOT_AVAILABLE_MESSAGE);
}
