/*
 * Ties the account and balance records to their JSON fields, holds the process-wide default for
 * agoraAppId, and applies the login answer's extra check. The default is copied into each
 * LoginRegisterResponse as it is constructed, so setting it later leaves existing records
 * unchanged. CheckLoginAnswer runs after the envelope has been read, because it relies on the
 * flags set then.
 */
#include "net/AccountRecords.h"

#include "engine/Log.h"
#include "net/JsonRecord.h"

#include <utility>

namespace {
// Built on first use, so a record constructed during another file's static initialization still
// finds a live string.
std::string& DefaultAgoraAppIdStorage() {
    static std::string appId;
    return appId;
}
} // namespace

void LoginRegisterResponse::SetDefaultAgoraAppId(std::string appId) {
    DefaultAgoraAppIdStorage() = std::move(appId);
}

const std::string& LoginRegisterResponse::DefaultAgoraAppId() {
    return DefaultAgoraAppIdStorage();
}

BINGO_JSON_RECORD(MonthlyLimitData, minMonthlyUsageLimit, maxMonthlyUsageLimit, incrementValue,
                  monthlyUsageLimit)
BINGO_JSON_RECORD(RangeData, list, min, max)
BINGO_JSON_RECORD(PaypalWithdrawOption, emailAllowed, phoneAllowed, paypalIdAllowed)
BINGO_JSON_RECORD(LoginRegisterResponse, playerId, username, points, realMoney, storeUrl,
                  agoraAppId, isSmsEnabled, isEmailEnabled, isTelephoneEnabled, monthlyLimitData,
                  depositRange, withdrawRange, paypalWithdrawOption, enableWalletFeature)
BINGO_JSON_RECORD(PlayerProfile, playerId, email, username, nickname, phone, dob, profilePic)
BINGO_JSON_RECORD(PlayerDataResponse, points, realMoney)

void CheckLoginAnswer(EventResponse<LoginRegisterResponse>& response) {
    // IsNotFail() is already false for an unread envelope, so a message set by an earlier failure
    // is not overwritten here.
    if (response.IsNotFail() && response.result.playerId.empty()) {
        engine::Log::Warning("LoginRegisterResponse: status \"" + response.status +
                             "\" without a player id; unreadable");
        // Clearing this flag alone makes WasRead() false: IsSuccess() and IsNotFail() then return
        // false and IsLogout() returns true, while status keeps the server's word.
        response.resultReadable = false;
        response.message = UNEXPECTED_ANSWER_MESSAGE;
    }
}
