#pragma once
// Records of the account and the balance: the login answer with its limits and ranges, the
// profile and the balance poll. Read with FromJson (see JsonRecord.h for the rules).

#include "net/EventResponse.h"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

struct MonthlyLimitData {
    std::int64_t minMonthlyUsageLimit = 0;
    std::int64_t maxMonthlyUsageLimit = 2000;
    std::int64_t incrementValue = 500;
    std::int64_t monthlyUsageLimit = 0;
};

struct RangeData {
    std::vector<std::int64_t> list;
    std::int64_t min = 10;
    std::int64_t max = 200;
};

struct PaypalWithdrawOption {
    bool emailAllowed = true;
    bool phoneAllowed = false;
    bool paypalIdAllowed = true;
};

// Answer of "LoginPlayer" and "RegisterPlayer".
struct LoginRegisterResponse {
    // The video service's application id used when the answer has none. It is a deployment
    // setting: the application sets it from its configuration before the first login.
    static void SetDefaultAgoraAppId(std::string appId);
    static const std::string& DefaultAgoraAppId();

    std::string playerId;
    std::string username;
    double points = 0;
    double realMoney = 0;
    std::string storeUrl;
    std::string agoraAppId = DefaultAgoraAppId();
    bool isSmsEnabled = false;
    bool isEmailEnabled = false;
    bool isTelephoneEnabled = false;
    MonthlyLimitData monthlyLimitData;
    RangeData depositRange;
    RangeData withdrawRange;
    PaypalWithdrawOption paypalWithdrawOption;
    bool enableWalletFeature = true;
};

// The login answer's own rule, on an envelope already read: an answer that would start a
// session (any status but "fail") yet names no player becomes unreadable, with
// UNEXPECTED_ANSWER_MESSAGE as its message, since a lobby with an empty player id and zero
// balances is no session. (Registration answers share the record but not the rule: they
// start no session.)
void CheckLoginAnswer(EventResponse<LoginRegisterResponse>& response);

// Answer of "Playerprofile" and "UpdateProfile".
struct PlayerProfile {
    std::string playerId;
    std::string email;
    std::string username;
    std::string nickname;
    std::string phone;
    std::optional<std::string> dob;
    // Path on the server, joined to its base address; empty when the player has no picture.
    std::string profilePic;
};

// Answer of "PlayerUpdateInterval" and "InAppPurchase".
struct PlayerDataResponse {
    double points = 0;
    double realMoney = 0;
};

bool FromJson(const nlohmann::json& json, MonthlyLimitData& record);
bool FromJson(const nlohmann::json& json, RangeData& record);
bool FromJson(const nlohmann::json& json, PaypalWithdrawOption& record);
bool FromJson(const nlohmann::json& json, LoginRegisterResponse& record);
bool FromJson(const nlohmann::json& json, PlayerProfile& record);
bool FromJson(const nlohmann::json& json, PlayerDataResponse& record);

void ToJson(nlohmann::ordered_json& json, const MonthlyLimitData& record);
void ToJson(nlohmann::ordered_json& json, const RangeData& record);
void ToJson(nlohmann::ordered_json& json, const PaypalWithdrawOption& record);
void ToJson(nlohmann::ordered_json& json, const LoginRegisterResponse& record);
void ToJson(nlohmann::ordered_json& json, const PlayerProfile& record);
void ToJson(nlohmann::ordered_json& json, const PlayerDataResponse& record);
