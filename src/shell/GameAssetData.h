#pragma once
// The logged-in player's state for one run of the app: credentials, identity, balances,
// consents, limits and the last known offline purchase queue. Nothing of it is stored; the
// values that outlive a run live in the stored settings (see Utility).

#include "net/AccountRecords.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {
struct Sprite;
}

struct PlayerCredentials {
    std::string emailUsername;
    std::string password;
    bool isRemember = false;

    PlayerCredentials() = default;
    PlayerCredentials(std::string emailUsername, std::string password, bool isRemember);
};

struct PlayerLoginConstans {
    static constexpr int RememberMeEnabled = 1;
    static constexpr int RememberMeDisabled = 0;
    static constexpr const char* EMAILUSERNAME = "EMAILUSERNAME";
    static constexpr const char* PASSWORD = "PASSWORD";
    static constexpr const char* REMEMBER_CREDENTIALS = "REMEMBER_CREDENTIALS";
    static constexpr const char* PLAYER_ID = "playerID";
};

struct PlayerGameData {
    std::string _playerId;
    std::string _username;
    std::string _email;
    std::string _nickname;
    std::string _mobileNumber;
    std::string _dateOfBirth;
    std::string _bankId;
    std::string firebaseToken;
    bool isSmsEnabled = false;
    bool isEmailEnabled = false;
    bool isTelephoneEnabled = false;
    double _points = 0;
    double _realMoney = 0;
    std::string _previousGameId;
    bool _enableWalletFeature = false;
};

struct VideoDetails {
    std::string appId;
};

struct IAPData {
    IAPData() = default;
    IAPData(double productValue) : productValue(productValue) {}

    double productValue = 0;
    // Who bought it and which entry it is; older stored queues have neither.
    std::optional<std::string> playerId;
    std::optional<std::string> id;
};

// The chip purchases the server has not confirmed yet, in the order they were made.
struct IAPOfflineData {
    std::vector<IAPData> iapDataList;
};

bool FromJson(const nlohmann::json& json, IAPData& record);
bool FromJson(const nlohmann::json& json, IAPOfflineData& record);
void ToJson(nlohmann::ordered_json& json, const IAPData& record);
void ToJson(nlohmann::ordered_json& json, const IAPOfflineData& record);

class GameAssetData {
public:
    bool IsLoggedIn = false;
    PlayerCredentials playerCredentials;
    PlayerGameData playerGameData;
    VideoDetails videoDetails;
    MonthlyLimitData monthlyLimitData;
    RangeData depositRange;
    RangeData withdrawRange;
    PaypalWithdrawOption paypalWithdrawOption;
    std::shared_ptr<const engine::Sprite> defaultAvatar;
    std::optional<IAPOfflineData> iapOfflineData;

    const std::string& PlayerId() const { return playerGameData._playerId; }
    void SetPlayerId(std::string playerId);

    // The single places where the balances change.
    double Points() const { return playerGameData._points; }
    void SetPoints(double points);
    double RealMoney() const { return playerGameData._realMoney; }
    void SetRealMoney(double realMoney);

    bool IsSms() const { return playerGameData.isSmsEnabled; }
    void SetIsSms(bool on) { playerGameData.isSmsEnabled = on; }
    bool IsEmail() const { return playerGameData.isEmailEnabled; }
    void SetIsEmail(bool on) { playerGameData.isEmailEnabled = on; }
    bool IsTelephone() const { return playerGameData.isTelephoneEnabled; }
    void SetIsTelephone(bool on) { playerGameData.isTelephoneEnabled = on; }

    const std::string& PreviousGameId() const { return playerGameData._previousGameId; }
    void SetPreviousGameId(std::string gameId);

    bool EnableWalletFeature() const { return playerGameData._enableWalletFeature; }
    void SetEnableWalletFeature(bool on) { playerGameData._enableWalletFeature = on; }

    void SetPlayerData(PlayerCredentials creds);
};
