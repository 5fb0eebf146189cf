#pragma once
// The one shared service of the client: stored settings and credentials, device and
// application identity, log mode, dates, validation, colours and ball pictures, motion of
// screen objects, layout refresh, picture downloads with a per-player cache, and the offline
// queue of chip purchases. Motion and download routines run on this behaviour.

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Math.h"
#include "shell/GameAssetData.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
class ContentSizeFitter;
class Image;
class Node;
class ScrollRect;
struct Sprite;
} // namespace engine

namespace socketio {
struct Packet;
}

class LogViewer;

struct TestingDeviceData {
    std::string deviceName;
    std::string deviceId;
};

struct PlayerProfileSpriteData {
    std::string playerId;
    std::shared_ptr<const engine::Sprite> sprite;
    std::string url;
};

// A date and time of day as shown to the player (no zone attached).
struct DateTimeLocal {
    int year = 1970;
    int month = 1; // 1..12
    int day = 1;   // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;

    friend bool operator==(const DateTimeLocal&, const DateTimeLocal&) = default;
};

// A date text that does not follow "dd/MM/yyyy HH:mm:ss".
class DateParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Utility : public engine::Behaviour {
public:
    static Utility* Instance;

    static constexpr const char* NOTIFICATION_STATUS = "NOTIFICATION_STATUS";
    static constexpr const char* IAP_OFFLINE_DATA = "IAPOfflineData";
    static constexpr const char* IAP_OFFLINE_DATA_UNREADABLE = "IAPOfflineDataUnreadable";
    static constexpr const char* OS_NAME = "android";
    static constexpr const char* DATE_PICKER_OBJECT = "MobileDateTimePicker";
    // The longest address mail can carry; longer texts are not e-mail addresses.
    static constexpr std::size_t MAX_EMAIL_LENGTH = 254;

    bool LogEnable = false;
    // From the configuration; no device is listed by default.
    std::vector<TestingDeviceData> TestingDeviceList;
    std::string webglDeviceId;
    // The in-app log viewer, shown only in log mode; may be null.
    LogViewer* reporter = nullptr;
    std::vector<PlayerProfileSpriteData> playerProfileSpriteList;
    // Ball pictures: blue, red, white, green and any other colour word.
    std::vector<std::shared_ptr<const engine::Sprite>> spriteListGame2Balls;
    // The same colours, each with a pattern of its own for colour-blind players; may be empty.
    std::vector<std::shared_ptr<const engine::Sprite>> spriteListGame2SafeBalls;

    // The log-mode switch of the login screen, from the configuration: the user name and the
    // SHA-256 (hex) of the password. Both empty means the switch is off.
    std::string logModeUser;
    std::string logModePasswordSha256;
    bool IsLogModeLogin(const std::string& emailUsername, const std::string& password) const;

    // Credentials: the password only ever goes to the secret store.
    void SavePlayerCredentials(const PlayerCredentials& creds);
    PlayerCredentials LoadPlayerCredentials();
    void ClearPlayerCredentials();
    bool NotificationStatus() const;
    void SetNotificationStatus(bool on);

    // Identity.
    std::string DeviceId() const;
    std::string GetOSName() const;
    std::string OSname() const { return GetOSName(); }
    std::string GetApplicationVersion() const;
    std::string AppVersion() const { return GetApplicationVersion(); }
    std::string GetApplicationVersionWithOS() const;
    std::string ProductName() const;

    // Log mode.
    bool IsRunningOnTestingDevice() const;
    void RefreshLogMode();

    // The last element of the packet's argument array: a string as it is, anything else as
    // its JSON text. Empty when the text is not a non-empty JSON array.
    static std::string GetPacketString(const socketio::Packet& packet);

    // Dates. GetDateTime reads "dd/MM/yyyy HH:mm:ss" (after every "-" becomes "/") as
    // universal time and throws DateParseError otherwise.
    static std::chrono::system_clock::time_point GetDateTime(std::string text);
    // The same moment in the device's time zone (TZ honoured).
    static DateTimeLocal GetDateTimeLocal(std::string text);
    static DateTimeLocal ToLocal(std::chrono::system_clock::time_point time);
    static std::string GetDateString(const DateTimeLocal& date);             // dd/MM/yyyy
    static std::string GetDateStringYearMonthDay(const DateTimeLocal& date); // yyyy-MM-dd
    // Opens the date picker at 18 January 2000; `callback` gets the chosen date.
    void OpenDatePicker(std::function<void(const DateTimeLocal&)> callback);

    // Validation.
    static bool ValidateEmail(const std::string& email);
    static bool ValidateNumber(const std::string& number);

    // Look and links.
    static engine::Color GetYellowColor();
    std::shared_ptr<const engine::Sprite> GetGame2BallSprite(const std::string& color) const;
    // From the colour-blind-safe set when asked and there is one.
    std::shared_ptr<const engine::Sprite> GetGame2BallSprite(const std::string& color,
                                                             bool colourSafe) const;
    static void ClearChilds(engine::Node* parent);
    // Only https, http to a loopback host, or a mailto: or tel: link; anything else is refused
    // with a popup.
    static bool OpenLink(const std::string& url);

    // Motion: linear, by frame duration, ending exactly at the end value.
    engine::RoutineHandle MoveObject(engine::Node* obj, engine::Vec3 fromPos, engine::Vec3 toPos,
                                     double time);
    engine::RoutineHandle MoveObject(engine::Node* obj, engine::Vec3 toPos, double time);
    engine::RoutineHandle ChangeScale(engine::Node* obj, engine::Vec3 toScale, double time);

    // Switches the fitter off and on again at the end of the frame, then scrolls the view to
    // the bottom at the end of the next frame.
    void RefreshContentSizeFitter(engine::ContentSizeFitter* fitter,
                                  engine::ScrollRect* scrollView = nullptr);

    // Another player's picture, from the cache when the same player has the same address.
    void DownloadPlayerProfileImage(const std::string& playerId, const std::string& url,
                                    engine::Image* image);

    // The offline purchase queue in the stored settings (UtilityPurchaseQueue.cpp). Every
    // entry carries an id and the player who bought it. A stored text that cannot be read
    // is moved aside to IAP_OFFLINE_DATA_UNREADABLE once, never overwritten, and a fresh
    // queue starts.
    std::optional<IAPOfflineData> GetOfflineIAPData();
    // Stores the entry with a new id (and the logged-in player when it names none) and
    // returns it as stored.
    IAPData AddOfflineIAPTransaction(IAPData iapData);
    // The entry with the same id; for an entry without an id, the first of the same value.
    void RemoveOfflineIAPTransaction(IAPData iapData);
    // The queued purchases of this player whose report is not awaiting an answer, each now
    // marked as awaiting one. Entries that name no player (an older queue) become this
    // player's. None for an empty player id.
    std::vector<IAPData> TakeOfflineIAPForReport(const std::string& playerId);
    // Marks a report as awaiting its answer, and ends that wait; an accepted report removes
    // its entry.
    void BeginOfflineIAPReport(const IAPData& iapData);
    void EndOfflineIAPReport(const IAPData& iapData, bool accepted);
    // The connection is gone: the answers of the reports sent on it never come.
    void ForgetOfflineIAPReports();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool FindTestingDevice() const;
    engine::Routine Motion(engine::Weak<engine::Node> obj, engine::Vec3 from, engine::Vec3 to,
                           double time, bool scale);
    engine::Routine RefreshFitter(engine::Weak<engine::ContentSizeFitter> fitter,
                                  engine::Weak<engine::ScrollRect> scrollView);
    engine::Routine FetchProfileImage(std::string playerId, std::string url, std::string address,
                                      engine::Weak<engine::Image> image);
    void StorePasswordOnce();
    GameAssetData* Session() const;
    void StoreOfflineIAPData(const IAPOfflineData& queue);

    // Ids of the queued purchases whose report awaits its answer in this run.
    std::set<std::string> iapReportsInFlight;
};
