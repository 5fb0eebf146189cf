/*
 * Fills one row of the transaction list from a TransactionHistory record. SetData drives
 * everything: the category picks sign, colour and background, optional fields fall back to empty
 * text, and the date is reformatted if it can be parsed. Colours are rich-text tags inside the
 * label strings, so each opened tag needs its closing one.
 */
#include "wallet/PrefabTransactionHistoryDetail.h"

#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Wiring.h"
#include "net/UnityConstants.h"
#include "net/WalletRecords.h"
#include "shell/NumberFormat.h"
#include "shell/TextCase.h"

#include <cstdio>

namespace {

// Replaces the first {VALUE} and no later one; a text without it comes back unchanged.
std::string WithValue(const char* text, const std::string& value) {
    std::string out = text;
    const std::string key = "{VALUE}";
    if (const auto at = out.find(key); at != std::string::npos) {
        out.replace(at, key.size(), value);
    }
    return out;
}

} // namespace

void PrefabTransactionHistoryDetail::Awake() {
    engine::RequireWired(
        *this, {{"txtTransactionAmount", txtTransactionAmount},
                {"txtTransactionType", txtTransactionType},
                {"txtStatus", txtStatus},
                {"txtGameName", txtGameName},
                {"imgMainPanel", imgMainPanel},
                {"imgShadow", imgShadow},
                {"localizationTextTransactionId", localizationTextTransactionId},
                {"localizationTextTransactionDateTime", localizationTextTransactionDateTime}});
}

std::string PrefabTransactionHistoryDetail::DateTimeText(const DateTimeLocal& time) {
    // Hours 0 and 12 both leave remainder 0 and must show as 12: 0 gives 12 AM, 12 gives 12 PM, 13
    // gives 01 PM.
    const int hour12 = time.hour % 12 == 0 ? 12 : time.hour % 12;
    char text[40];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d %s", time.day, time.month, time.year,
                  hour12, time.minute, time.hour < 12 ? "AM" : "PM");
    return text;
}

// The comparison is exact, including case: "Decline" is red, but "decline" falls through to yellow
// like any unlisted status.
std::string PrefabTransactionHistoryDetail::StatusColour(const std::string& status) {
    if (status == "success") {
        return "<color=#6CFF00>";
    }
    if (status == "fail" || status == "Decline") {
        return "<color=#FF1717>";
    }
    return "<color=#FFE800>";
}

void PrefabTransactionHistoryDetail::SetStatus(const std::string& status) {
    if (status.empty()) {
        return;
    }
    // The colour is looked up with the status as received, since the upper-case form would match
    // none of the known values. "success" becomes "STATUS: <color=#6CFF00>SUCCESS</color>".
    txtStatus->SetText("STATUS: " + StatusColour(status) + TextCase::ToUpper(status) + "</color>");
}

void PrefabTransactionHistoryDetail::SetData(const TransactionHistory& data) {
    const std::string currency(UnityConstants::StringClass::currencySymbol);
    const std::string amount = NumberFormat::General(data.amount);
    // Just the exact text "debit" counts as money out; a missing or different category is shown as
    // a credit, with a green plus.
    const bool debit = data.category.value_or("") == "debit";
    txtTransactionAmount->SetText(currency + (debit ? " <color=#FF1717>-" : " <color=#6CFF00>+") +
                                  amount + "</color>");
    imgMainPanel->SetSprite(debit ? spriteTransparentPanel : spriteGreenPanel);
    // The shadow goes with the transparent debit panel and is hidden on the green one.
    imgShadow->GetNode()->SetActive(debit);

    txtTransactionType->SetText(TextCase::ToUpper(data.remark.value_or("")));
    const std::string id = data.transactionId.value_or("");
    localizationTextTransactionId->SetText(WithValue(TRANSACTION_ID_TEXT, id));
    if (!data.gameName.empty()) {
        txtGameName->SetText("GAME NAME: " + data.gameName);
        txtGameName->GetNode()->SetActive(true);
    }

    const std::string date = data.date.value_or("");
    // The raw text is the fallback: if parsing throws, the row shows the date as received,
    // gameStartedTime keeps its former value and the remaining fields are still filled.
    std::string shown = date;
    try {
        gameStartedTime = Utility::GetDateTimeLocal(date);
        shown = DateTimeText(gameStartedTime);
    } catch (const DateParseError& error) {
        engine::Log::Error("PrefabTransactionHistoryDetail.SetData(): " +
                           std::string(error.what()));
    }
    localizationTextTransactionDateTime->SetText(WithValue(TRANSACTION_DATE_TIME_TEXT, shown));
    SetStatus(data.status);
    SetTransactionId(id);
}
