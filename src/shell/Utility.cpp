/*
 * Implements the client's shared helpers on top of the engine's services, which are looked up at
 * each use and may be null; a helper then logs, falls back to a default or does nothing. Settings
 * and credentials pass through the small wrappers at the top, and a password found in the plain
 * settings is moved to the secret store before each load. Motions, layout refreshes and picture
 * downloads are routines started on this behaviour, holding weak handles because their targets can
 * be destroyed between frames. Log mode is applied when the object wakes, so RefreshLogMode has to
 * be called again after LogEnable or the device list changes.
 */
#include "shell/Utility.h"

#include "engine/AppInfo.h"
#include "engine/ContentSizeFitter.h"
#include "engine/Engine.h"
#include "engine/HttpFetch.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ScrollRect.h"
#include "engine/SecretStore.h"
#include "engine/SettingsStore.h"
#include "engine/Sha256.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/Time.h"
#include "engine/UrlOpener.h"
#include "engine/WebAddress.h"
#include "net/JsonRecord.h"
#include "net/JsonText.h"
#include "net/socketio/Packet.h"
#include "platform/DatePicker.h"
#include "platform/LogViewer.h"
#include "shell/MyExtension.h"
#include "shell/NumberFormat.h"
#include "engine/Services.h"
#include "shell/UIManager.h"
#include "shell/UtilityMessagePanel.h"

#include <algorithm>
#include <ctime>
#include <regex>
#include <utility>

// Null until the first Utility wakes, and null again once that one is destroyed.
Utility* Utility::Instance = nullptr;

namespace {

engine::SettingsStore* Settings() {
    return engine::Services::Get().settings;
}

// The same fallback serves when there is no store at all, so a caller cannot tell that case from
// the default.
std::int32_t GetInt(const char* key, std::int32_t fallback) {
    engine::SettingsStore* settings = Settings();
    return settings != nullptr ? settings->GetInt(key, fallback) : fallback;
}

// Without a store the result is empty, which StorePasswordOnce and ClearPlayerCredentials read as
// nothing stored.
std::string GetString(const char* key) {
    engine::SettingsStore* settings = Settings();
    return settings != nullptr ? settings->GetString(key) : std::string();
}

void SetInt(const char* key, std::int32_t value) {
    if (engine::SettingsStore* settings = Settings()) {
        settings->SetInt(key, value);
    } else {
        // Only the key goes to the log, because a value can be a user name.
        engine::Log::Error(std::string("Utility: no stored settings, not kept: ") + key);
    }
}

void SetString(const char* key, const std::string& value) {
    if (engine::SettingsStore* settings = Settings()) {
        settings->SetString(key, value);
    } else {
        engine::Log::Error(std::string("Utility: no stored settings, not kept: ") + key);
    }
}

// The secret store when one can keep secrets; says once per run why nothing is kept.
engine::SecretStore* Secrets() {
    // Asked anew on each call, so a store that becomes available later is used. Only the warning
    // below is limited to once.
    engine::SecretStore* secrets = engine::Services::Get().secrets;
    if (secrets != nullptr && secrets->Available()) {
        return secrets;
    }
    static bool told = false;
    if (!told) {
        told = true;
        engine::Log::Warning("Utility: no protected credential storage; the password is not kept");
    }
    return nullptr;
}

bool EqualsIgnoringAsciiCase(const std::string& a, const std::string& b) {
    // The sizes are compared first because std::equal reads as many characters of b as a has. Only
    // A to Z are folded, whatever the locale.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

// Digits at [at, at + count) as a number, or -1.
int Digits(const std::string& text, std::size_t at, std::size_t count) {
    // There is no bounds check: the caller must make sure that at + count lies within the text, as
    // GetDateTime does with its length test. "07" gives 0, then 0 * 10 + 7 = 7. A sign or a space
    // gives -1, so -1 cannot be mistaken for a parsed value.
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return -1;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

std::string TwoDigits(int value) {
    // 7 becomes "07" and 12 stays "12".
    return (value < 10 ? "0" : "") + std::to_string(value);
}

std::string FourDigits(int value) {
    std::string text = std::to_string(value);
    // Pads on the left up to four characters: 987 becomes "0987". A longer number is kept whole.
    while (text.size() < 4) {
        text.insert(text.begin(), '0');
    }
    return text;
}

} // namespace

void Utility::Awake() {
    // The first instance keeps the role; a later one does not replace it, though it still applies
    // its own log mode below.
    if (Instance == nullptr) {
        Instance = this;
    }
    RefreshLogMode();
}

void Utility::OnDestroy() {
    // Destroying a second instance must not clear the pointer to the one in use.
    if (Instance == this) {
        Instance = nullptr;
    }
}

GameAssetData* Utility::Session() const {
    // Null before the UIManager exists or while its session field is unset, so callers test the
    // result.
    return UIManager::Instance != nullptr ? UIManager::Instance->gameAssetData : nullptr;
}

// ---- Credentials --------------------------------------------------------------------------

void Utility::StorePasswordOnce() {
    // A password left in the plain store by an earlier installation moves to the secret store;
    // the plain key is emptied even when no secret store can take it, so it is never kept in
    // the clear.
    const std::string plain = GetString(PlayerLoginConstans::PASSWORD);
    // Besides saving a write, this keeps an empty text from replacing the password already held in
    // the secret store, since the function runs on every load.
    if (plain.empty()) {
        return;
    }
    if (engine::SecretStore* secrets = Secrets()) {
        if (!secrets->Store(PlayerLoginConstans::PASSWORD, plain)) {
            engine::Log::Warning("Utility: the stored password could not be moved");
        }
    }
    SetString(PlayerLoginConstans::PASSWORD, "");
}

void Utility::SavePlayerCredentials(const PlayerCredentials& creds) {
    // Nothing is written and nothing is erased here: credentials saved earlier stay until
    // ClearPlayerCredentials is called.
    if (!creds.isRemember) {
        return;
    }
    SetInt(PlayerLoginConstans::REMEMBER_CREDENTIALS, PlayerLoginConstans::RememberMeEnabled);
    SetString(PlayerLoginConstans::EMAILUSERNAME, creds.emailUsername);
    // With no secret store the flag and the user name are still kept, so a later load returns them
    // with an empty password.
    if (engine::SecretStore* secrets = Secrets()) {
        secrets->Store(PlayerLoginConstans::PASSWORD, creds.password);
    }
}

PlayerCredentials Utility::LoadPlayerCredentials() {
    // Must come before the lookup, so that a password moved just now is already found by this same
    // call.
    StorePasswordOnce();
    std::string password;
    if (engine::SecretStore* secrets = Secrets()) {
        password = secrets->Lookup(PlayerLoginConstans::PASSWORD).value_or("");
    }
    // A flag that was never stored counts as disabled.
    const bool remember =
        GetInt(PlayerLoginConstans::REMEMBER_CREDENTIALS,
               PlayerLoginConstans::RememberMeDisabled) == PlayerLoginConstans::RememberMeEnabled;
    return PlayerCredentials(GetString(PlayerLoginConstans::EMAILUSERNAME), std::move(password),
                             remember);
}

void Utility::ClearPlayerCredentials() {
    // The session's player id is emptied together with the stored values; before a session exists
    // there is nothing to empty.
    if (GameAssetData* session = Session()) {
        session->SetPlayerId("");
    }
    SetInt(PlayerLoginConstans::REMEMBER_CREDENTIALS, PlayerLoginConstans::RememberMeDisabled);
    SetString(PlayerLoginConstans::EMAILUSERNAME, "");
    if (engine::SecretStore* secrets = Secrets()) {
        secrets->Remove(PlayerLoginConstans::PASSWORD);
    }
    // A plain value of an earlier installation goes too.
    if (!GetString(PlayerLoginConstans::PASSWORD).empty()) {
        SetString(PlayerLoginConstans::PASSWORD, "");
    }
}

bool Utility::NotificationStatus() const {
    // Notifications are on until switched off, since a missing value reads as 1. A stored value
    // other than 1 reads as off.
    return GetInt(NOTIFICATION_STATUS, 1) == 1;
}

void Utility::SetNotificationStatus(bool on) {
    // Writes only a change. With nothing stored, switching on writes nothing, because the default
    // already reads as on.
    if (NotificationStatus() != on) {
        SetInt(NOTIFICATION_STATUS, on ? 1 : 0);
    }
}

// ---- Identity and log mode ----------------------------------------------------------------

std::string Utility::DeviceId() const {
    return engine::AppInfo::DeviceId();
}

std::string Utility::GetOSName() const {
    return OS_NAME;
}

std::string Utility::GetApplicationVersion() const {
    return std::string(engine::AppInfo::Version());
}

std::string Utility::GetApplicationVersionWithOS() const {
    // Version "1.2.3" gives "v1.2.3a".
    return "v" + GetApplicationVersion() + "a";
}

std::string Utility::ProductName() const {
    return engine::AppInfo::ProductName();
}

bool Utility::FindTestingDevice() const {
    // With no devices listed, the device id is not even asked for.
    if (TestingDeviceList.empty()) {
        return false;
    }
    const std::string id = DeviceId();
    return std::any_of(TestingDeviceList.begin(), TestingDeviceList.end(),
                       [&](const TestingDeviceData& device) { return device.deviceId == id; });
}

bool Utility::IsRunningOnTestingDevice() const {
    // Answers from the current fields, not from the state RefreshLogMode last applied, so the two
    // can differ until that is called again.
    if (LogEnable) {
        return true;
    }
    if (FindTestingDevice()) {
        engine::Log::Info("Testing device found!");
        return true;
    }
    return false;
}

void Utility::RefreshLogMode() {
    // The device line is written once the log is on, so it is not lost.
    const bool listed = !LogEnable && FindTestingDevice();
    // The device list is searched only when LogEnable is off, so the line about a found device
    // appears only when the list is what turned the log on.
    const bool on = LogEnable || listed;
    engine::Log::SetEnabled(on);
    if (listed) {
        engine::Log::Info("Testing device found!");
    }
    // The viewer follows the same switch as the log. It may be unset, or destroyed before this
    // object.
    if (reporter != nullptr && !reporter->IsDestroyed()) {
        reporter->SetPresent(on);
    }
}

bool Utility::IsLogModeLogin(const std::string& emailUsername, const std::string& password) const {
    // Either value missing turns the switch off. Without this test an empty name typed at login
    // would equal an empty logModeUser.
    if (logModeUser.empty() || logModePasswordSha256.empty()) {
        return false;
    }
    // The user name must match exactly, case included. The hash ignores case because hex digits
    // may be configured in capitals or small letters.
    return emailUsername == logModeUser &&
           EqualsIgnoringAsciiCase(engine::Sha256Hex(password), logModePasswordSha256);
}

// ---- Packets ------------------------------------------------------------------------------

std::string Utility::GetPacketString(const socketio::Packet& packet) {
    const auto value = ParseJsonText(packet.Text());
    if (!value || !value->is_array() || value->empty()) {
        return {};
    }
    // For ["login",{"a":1}] this is the object, returned as {"a":1}; for ["login","ok"] it is the
    // string, returned as ok without quotes. An array with one element returns that element.
    const nlohmann::json& last = value->back();
    if (last.is_string()) {
        return last.get<std::string>();
    }
    // Written on one line without spaces. Bytes that are not valid UTF-8 are replaced by the
    // replacement character; the default handler would throw.
    return last.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// ---- Dates --------------------------------------------------------------------------------

std::chrono::system_clock::time_point Utility::GetDateTime(std::string text) {
    // Both separators are accepted: "18-01-2024 10:05:00" is read as "18/01/2024 10:05:00". The
    // error texts below quote the changed form.
    std::replace(text.begin(), text.end(), '-', '/');
    // dd/MM/yyyy HH:mm:ss
    const bool shape = text.size() == 19 && text[2] == '/' && text[5] == '/' && text[10] == ' ' &&
                       text[13] == ':' && text[16] == ':';
    // Digits is called only when the shape holds, because it reads at fixed positions without
    // checking the length. Otherwise each part is -1 and the test below refuses the text.
    const int day = shape ? Digits(text, 0, 2) : -1;
    const int month = shape ? Digits(text, 3, 2) : -1;
    const int year = shape ? Digits(text, 6, 4) : -1;
    const int hour = shape ? Digits(text, 11, 2) : -1;
    const int minute = shape ? Digits(text, 14, 2) : -1;
    const int second = shape ? Digits(text, 17, 2) : -1;
    using namespace std::chrono;
    // Month and day take unsigned values, so a failed -1 is turned into 0, which date.ok()
    // refuses. That call also refuses days the month lacks, such as 31/02 or 29/02 outside a leap
    // year.
    const year_month_day date{std::chrono::year(year), std::chrono::month(month > 0 ? month : 0),
                              std::chrono::day(day > 0 ? day : 0)};
    if (!shape || year < 1 || month < 1 || day < 1 || !date.ok() || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 59) {
        throw DateParseError("not a date in the form dd/MM/yyyy HH:mm:ss: \"" + text + "\"");
    }
    // The clock counts nanoseconds: a year far from now (the server's "1013") would overflow it.
    const sys_seconds moment = sys_days(date) + hours(hour) + minutes(minute) + seconds(second);
    // Compared in whole seconds, before the conversion to the clock's finer unit, since the
    // conversion itself would overflow. The one-second margin covers the fraction lost when the
    // limits are cut to seconds.
    if (moment < time_point_cast<seconds>(system_clock::time_point::min()) + seconds(1) ||
        moment > time_point_cast<seconds>(system_clock::time_point::max()) - seconds(1)) {
        throw DateParseError("date out of the clock's range: \"" + text + "\"");
    }
    return time_point_cast<system_clock::duration>(moment);
}

DateTimeLocal Utility::ToLocal(std::chrono::system_clock::time_point time) {
    // The zone rules valid at that instant; TZ is read anew so a changed zone shows at once.
    tzset();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The C structure counts years from 1900 and months from 0, so 124 and 0 mean January 2024.
    return DateTimeLocal{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                         local.tm_hour,        local.tm_min,     local.tm_sec};
}

DateTimeLocal Utility::GetDateTimeLocal(std::string text) {
    return ToLocal(GetDateTime(std::move(text)));
}

std::string Utility::GetDateString(const DateTimeLocal& date) {
    // 5 March 2024 gives "05/03/2024".
    return TwoDigits(date.day) + "/" + TwoDigits(date.month) + "/" + FourDigits(date.year);
}

std::string Utility::GetDateStringYearMonthDay(const DateTimeLocal& date) {
    // The same day gives "2024-03-05", which also sorts by date when compared as text.
    return FourDigits(date.year) + "-" + TwoDigits(date.month) + "-" + TwoDigits(date.day);
}

void Utility::OpenDatePicker(std::function<void(const DateTimeLocal&)> callback) {
    DatePicker* picker = DatePicker::Current();
    if (picker == nullptr) {
        engine::Log::Warning("Utility.OpenDatePicker: no date picker on this platform");
        // The callback is not called in this case, so a caller must not wait for it.
        return;
    }
    picker->Open(PickedDate{2000, 1, 18}, [callback = std::move(callback)](
                                              std::optional<PickedDate> chosen) {
        // An empty choice skips the callback but still runs the cleanup below. The time of day is
        // set to midnight.
        if (chosen && callback) {
            callback(DateTimeLocal{chosen->year, chosen->month, chosen->day, 0, 0, 0});
        }
        // The picker may answer after the engine has gone, when there is no node tree left to
        // search.
        if (engine::Engine::HasInstance()) {
            engine::Destroy(engine::Engine::Instance().Root()->FindDescendant(DATE_PICKER_OBJECT));
        }
    });
}

// ---- Validation ---------------------------------------------------------------------------

bool Utility::ValidateEmail(const std::string& email) {
    // The library's matcher recurses once per character, so a long pasted text would overflow
    // the stack; no address that mail can carry is longer than this.
    if (email.size() > MAX_EMAIL_LENGTH) {
        return false;
    }
    static const std::regex pattern(
        R"(^([a-zA-Z0-9_\-\.]+)@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.)|(([a-zA-Z0-9\-]+\.)+))([a-zA-Z]{2,4}|[0-9]{1,3})(\]?)$)",
        std::regex::ECMAScript);
    return std::regex_match(email, pattern);
}

bool Utility::ValidateNumber(const std::string& number) {
    // The empty text is refused separately because all_of is true for an empty range. "007"
    // passes, "-5" and "1.5" do not. Length is not limited, so a caller that converts the text
    // must still mind the range.
    return !number.empty() &&
           std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// ---- Look and links -----------------------------------------------------------------------

engine::Color Utility::GetYellowColor() {
    return engine::Color::FromBytes(254, 219, 57, 255);
}

std::shared_ptr<const engine::Sprite> Utility::GetGame2BallSprite(const std::string& color) const {
    return GetGame2BallSprite(color, false);
}

std::shared_ptr<const engine::Sprite> Utility::GetGame2BallSprite(const std::string& color,
                                                                  bool colourSafe) const {
    // Index 4 is the picture for any other colour word. Both picture lists must keep this order:
    // blue, red, white, green, other.
    std::size_t index = 4;
    if (color == "blue") {
        index = 0;
    } else if (color == "red") {
        index = 1;
    } else if (color == "white") {
        index = 2;
    } else if (color == "green") {
        index = 3;
    }
    // A short or empty pattern list falls back to the ordinary pictures: with three patterned
    // pictures, "green" (index 3) comes from the ordinary list.
    if (colourSafe && index < spriteListGame2SafeBalls.size()) {
        return spriteListGame2SafeBalls[index];
    }
    if (index >= spriteListGame2Balls.size()) {
        engine::Log::Warning("Utility.GetGame2BallSprite: no ball picture for " + color);
        // Callers have to expect null when the list was not filled far enough.
        return nullptr;
    }
    return spriteListGame2Balls[index];
}

void Utility::ClearChilds(engine::Node* parent) {
    if (parent == nullptr || parent->IsDestroyed()) {
        return;
    }
    // Destroy detaches at once, so take from the end until none are left.
    while (parent->ChildCount() > 0) {
        // The loop ends only because Destroy lowers the child count at once; with a delayed detach
        // it would take the same child again and again.
        engine::Destroy(parent->GetChild(parent->ChildCount() - 1));
    }
}

bool Utility::OpenLink(const std::string& url) {
    // Information pages give contact addresses as mailto: and tel: links.
    if (engine::UrlOpener::IsContactLink(url)) {
        return engine::UrlOpener::Open(url);
    }
    std::string error;
    const auto address = engine::WebAddress::Parse(url, &error);
    // The error text is filled when parsing fails; an address that parses but has a refused scheme
    // is logged without a reason.
    if (!address || !(address->IsHttps() || address->IsLoopback())) {
        engine::Log::Warning("Utility.OpenLink: refused address \"" + url + "\"" +
                             (error.empty() ? "" : ": " + error));
        if (UIManager::Instance != nullptr && UIManager::Instance->messagePopup != nullptr) {
            UIManager::Instance->messagePopup->DisplayMessagePopup("",
                                                                   "This link cannot be opened.");
        }
        return false;
    }
    return engine::UrlOpener::Open(url);
}

// ---- Motion -------------------------------------------------------------------------------

engine::RoutineHandle Utility::MoveObject(engine::Node* obj, engine::Vec3 fromPos,
                                          engine::Vec3 toPos, double time) {
    // The node is not checked here, because the routine tests its weak handle at each step.
    return StartRoutine(Motion(obj, fromPos, toPos, time, false));
}

engine::RoutineHandle Utility::MoveObject(engine::Node* obj, engine::Vec3 toPos, double time) {
    if (obj == nullptr || obj->IsDestroyed()) {
        return {};
    }
    // The start is the position at the time of the call, not at the first step of the routine.
    return MoveObject(obj, obj->Rect().LocalPosition(), toPos, time);
}

engine::RoutineHandle Utility::ChangeScale(engine::Node* obj, engine::Vec3 toScale, double time) {
    if (obj == nullptr || obj->IsDestroyed()) {
        return {};
    }
    // The last argument makes the routine write the scale instead of the position.
    return StartRoutine(Motion(obj, obj->Rect().LocalScale(), toScale, time, true));
}

engine::Routine Utility::Motion(engine::Weak<engine::Node> obj, engine::Vec3 from, engine::Vec3 to,
                                double time, bool scale) {
    // Progress is summed from frame durations; the last step lands on the end value exactly,
    // and a sum that misses 1 only by rounding counts as done.
    constexpr double ROUNDING = 1e-9;
    double i = 0;
    while (i < 1) {
        // With a time of 0.5 and frames of 0.1 seconds each step adds 0.2, so the end is reached
        // on the fifth. A time of zero or less goes to the end in one step and avoids the
        // division.
        i = time > 0 ? i + engine::Time::DeltaTime() / time : 1;
        if (i >= 1 - ROUNDING) {
            i = 1;
        }
        // Progress runs on while the object is inactive, but nothing is written to it; switched on
        // again midway, it continues from the point the time has reached.
        if (obj && obj->ActiveInHierarchy()) {
            const engine::Vec3 value = i >= 1 ? to : engine::Lerp(from, to, static_cast<float>(i));
            if (scale) {
                obj->Rect().SetLocalScale(value);
            } else {
                obj->Rect().SetLocalPosition(value);
            }
        }
        // Leaves before the wait, so the routine ends in the same frame that wrote the end value.
        if (i >= 1) {
            break;
        }
        co_await engine::NextFrame{};
    }
}

// ---- Layout refresh -----------------------------------------------------------------------

void Utility::RefreshContentSizeFitter(engine::ContentSizeFitter* fitter,
                                       engine::ScrollRect* scrollView) {
    // An inactive fitter is left alone, and no scrolling happens then either.
    if (fitter == nullptr || fitter->IsDestroyed() || !fitter->GetNode()->ActiveInHierarchy()) {
        return;
    }
    StartRoutine(RefreshFitter(fitter, scrollView));
}

engine::Routine Utility::RefreshFitter(engine::Weak<engine::ContentSizeFitter> fitter,
                                       engine::Weak<engine::ScrollRect> scrollView) {
    // Noted before the first wait, because the handle empties if the view is destroyed meanwhile.
    const bool scroll = static_cast<bool>(scrollView);
    fitter->SetEnabled(false);
    co_await engine::WaitForEndOfFrame{};
    // The fitter can be destroyed during the wait, so the handle is tested again before use.
    if (fitter) {
        fitter->SetEnabled(true);
    }
    if (scroll) {
        // The second wait gives the fitter, just switched on, a frame to resize the content;
        // scrolling earlier would aim at the old bottom.
        co_await engine::WaitForEndOfFrame{};
        MyExtension::ScrollToBottom(scrollView.Get());
    }
}

// ---- Pictures -----------------------------------------------------------------------------

void Utility::DownloadPlayerProfileImage(const std::string& playerId, const std::string& url,
                                         engine::Image* image) {
    // Both the player and the path must match, so a player with a changed picture is downloaded
    // again.
    for (const PlayerProfileSpriteData& entry : playerProfileSpriteList) {
        if (entry.playerId == playerId && entry.url == url) {
            if (image != nullptr && !image->IsDestroyed()) {
                image->SetSprite(entry.sprite);
            }
            return;
        }
    }
    const auto& baseUrl = engine::Services::Get().baseUrl;
    std::string error;
    // The given path is joined to the configured base address. When that is refused, the image
    // keeps what it shows and nothing is cached.
    const auto address =
        engine::WebAddress::JoinPicturePath(baseUrl ? baseUrl() : std::string(), url, &error);
    if (!address) {
        engine::Log::Error("Utility.DownloadPlayerProfileImage: refused picture path \"" + url +
                           "\": " + error);
        return;
    }
    // The path as given travels along with the full address, because the cache is searched by the
    // path. The entry is made only when the download ends, so calls made before that each start a
    // download.
    StartRoutine(FetchProfileImage(playerId, url, address->ToString(), image));
}

engine::Routine Utility::FetchProfileImage(std::string playerId, std::string url,
                                           std::string address, engine::Weak<engine::Image> image) {
    engine::HttpFetch* http = engine::Services::Get().http;
    if (http == nullptr) {
        engine::Log::Error("Utility.DownloadPlayerProfileImage: no picture downloads");
        co_return;
    }
    // Declared before the request on purpose: locals are destroyed in reverse order, so the
    // request goes before the variable its callback writes to.
    std::optional<engine::TextureFetchResult> result;
    // The request lives in this routine: stopping the routine cancels it.
    engine::HttpFetch::Request request = http->FetchTexture(
        address, [&result](engine::TextureFetchResult done) { result = std::move(done); });
    // The callback only fills the result; everything after this line runs in the routine, not
    // inside the callback.
    co_await engine::WaitUntil([&result] { return result.has_value(); });
    // A failed download leaves no cache entry, so the next call for this player tries again.
    if (!result->ok || !result->texture) {
        engine::Log::Error(result->error);
        co_return;
    }
    // The sprite shares ownership of the texture and the cache shares the sprite, so the picture
    // outlives the image it was first fetched for.
    auto texture = std::make_shared<engine::Texture>(std::move(*result->texture));
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "profile-" + playerId;
    sprite->texture = texture;
    sprite->rect = engine::Rect{0, 0, static_cast<float>(texture->Width()),
                                static_cast<float>(texture->Height())};
    sprite->pivot = {0, 0};
    // The image may be gone by now; the picture is cached all the same.
    if (image) {
        image->SetSprite(sprite);
    }
    // Searched after the wait, since another download may have changed the list meanwhile.
    // Matching by player alone makes a new picture replace the old one instead of adding a second
    // entry.
    const auto entry = std::find_if(
        playerProfileSpriteList.begin(), playerProfileSpriteList.end(),
        [&](const PlayerProfileSpriteData& data) { return data.playerId == playerId; });
    if (entry != playerProfileSpriteList.end()) {
        entry->url = url;
        entry->sprite = sprite;
    } else {
        playerProfileSpriteList.push_back(PlayerProfileSpriteData{playerId, sprite, url});
    }
}
