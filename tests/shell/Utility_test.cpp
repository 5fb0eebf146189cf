/*
 * Calls the helper component that the shell's screens share and compares its answers with what it
 * leaves in the settings, the secret store, the log and the session. The fixture adds the helper,
 * then a UI manager that holds the test's session, through which the helper's changes to player id
 * and purchase queue become visible. Date tests depend on the process's time zone, which a guard
 * sets and puts back. Motion tests count frames, and the call that starts a motion already takes
 * the first step.
 */
#include "ShellTest.h"
#include "engine/AppInfo.h"
#include "engine/ContentSizeFitter.h"
#include "engine/ScrollRect.h"
#include "engine/Sprite.h"
#include "net/socketio/Packet.h"
#include "shell/RefreshContentSizeFitterScript.h"
#include "shell/UIManager.h"
#include "shell/Utility.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using shelltest::ShellTest;

class UtilityTest : public ShellTest {
protected:
    UtilityTest() {
        utility = Root()->AddChild("Utility")->AddComponent<Utility>();
        engine::Node* uiNode = Root()->AddChild("UI");
        // The node stays inactive until its manager has the session, so whatever the manager does
        // on activation finds gameAssetData set.
        uiNode->SetActive(false);
        UIManager* ui = uiNode->AddComponent<UIManager>();
        ui->gameAssetData = &session;
        uiNode->SetActive(true);
        // Logging is on at the start, so tests can look for log lines, and a test that expects
        // silence has to see it switched off.
        engine::Log::SetEnabled(true);
    }

    GameAssetData session;
    Utility* utility = nullptr;
};

// ---- Credentials and stored settings ------------------------------------------------------

TEST_F(UtilityTest, CredentialsAreRememberedOnlyForExactlyOne) {
    const struct {
        std::optional<int> stored;
        bool remembered;
    } cases[] = {{std::nullopt, false}, {0, false}, {1, true}, {2, false}, {-1, false}};
    for (const auto& c : cases) {
        // The key is removed before each case, so the absent case is really absent and no value
        // carries over from the case before.
        settings.DeleteKey("REMEMBER_CREDENTIALS");
        if (c.stored) {
            settings.SetInt("REMEMBER_CREDENTIALS", *c.stored);
        }
        EXPECT_EQ(utility->LoadPlayerCredentials().isRemember, c.remembered)
            << (c.stored ? std::to_string(*c.stored) : "absent");
    }
}

TEST_F(UtilityTest, SavedPasswordLivesOnlyInTheSecretStore) {
    utility->SavePlayerCredentials(PlayerCredentials("ann@example.com", "hunter22", true));
    EXPECT_EQ(settings.GetInt("REMEMBER_CREDENTIALS"), 1);
    EXPECT_EQ(settings.GetString("EMAILUSERNAME"), "ann@example.com");
    // The password goes to the secret store alone; the plain setting of the same name stays empty.
    EXPECT_EQ(settings.GetString("PASSWORD"), "");
    EXPECT_EQ(secrets.Lookup("PASSWORD"), "hunter22");

    // Not remembering stores nothing: the earlier credentials stay.
    utility->SavePlayerCredentials(PlayerCredentials("bob@example.com", "other", false));
    const PlayerCredentials loaded = utility->LoadPlayerCredentials();
    EXPECT_EQ(loaded.emailUsername, "ann@example.com");
    EXPECT_EQ(loaded.password, "hunter22");
    EXPECT_TRUE(loaded.isRemember);

    session.SetPlayerId("p-1");
    utility->ClearPlayerCredentials();
    EXPECT_EQ(session.PlayerId(), "");
    // The fallbacks 7 and "x" are not returned, so clearing writes 0 and an empty text under the
    // keys instead of deleting them. The secret itself is deleted.
    EXPECT_EQ(settings.GetInt("REMEMBER_CREDENTIALS", 7), 0);
    EXPECT_EQ(settings.GetString("EMAILUSERNAME", "x"), "");
    EXPECT_FALSE(secrets.Lookup("PASSWORD").has_value());
}

TEST_F(UtilityTest, APlainPasswordOfAnEarlierInstallationMovesToTheSecretStore) {
    settings.SetString("PASSWORD", "legacy-pass");
    settings.SetString("EMAILUSERNAME", "ann");
    settings.SetInt("REMEMBER_CREDENTIALS", 1);
    // The first load returns the plain password and moves it: the plain entry is overwritten with
    // an empty text and the secret store gets the value. The second load below can therefore only
    // find it in the secret store.
    EXPECT_EQ(utility->LoadPlayerCredentials().password, "legacy-pass");
    EXPECT_EQ(settings.GetString("PASSWORD", "x"), "");
    EXPECT_EQ(secrets.Lookup("PASSWORD"), "legacy-pass");
    EXPECT_EQ(utility->LoadPlayerCredentials().password, "legacy-pass");

    // Without a keyring the plain copy is still emptied: a password is never kept in clear.
    secrets.SetAvailable(false);
    settings.SetString("PASSWORD", "again");
    EXPECT_EQ(utility->LoadPlayerCredentials().password, "");
    EXPECT_EQ(settings.GetString("PASSWORD", "x"), "");
}

// A password is never kept in the clear: with no keyring it is kept nowhere, under no key.
TEST_F(UtilityTest, WithoutAKeyringThePasswordNeverReachesThePlainStore) {
    // A store on disk, whose files can be searched.
    const std::filesystem::path dir = testsupport::MakeTempDir("no-keyring");
    // From here the settings are kept in a file, which lets the test look at the bytes that really
    // reach the disk.
    ASSERT_TRUE(settings.Open(dir / "settings.db"));
    secrets.SetAvailable(false);
    const std::string password = "hunter22-unique-password";
    utility->SavePlayerCredentials(PlayerCredentials("ann@example.com", password, true));
    const PlayerCredentials loaded = utility->LoadPlayerCredentials();
    EXPECT_TRUE(loaded.isRemember);
    EXPECT_EQ(loaded.emailUsername, "ann@example.com");
    EXPECT_EQ(loaded.password, "");
    // The store's own files (the database and its write-ahead log) hold no trace of it, while
    // the e-mail stored beside it is there to be found.
    std::string bytes;
    // Recent writes can sit in the write-ahead log until they are merged into the database, so
    // both files are read into one buffer. A file that cannot be opened adds nothing.
    for (const char* suffix : {"", "-wal"}) {
        std::ifstream in(settings.FilePath().string() + suffix, std::ios::binary);
        bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Finding the e-mail proves that the search covers the written data. Without this check, an
    // empty buffer would let the password check below pass.
    EXPECT_NE(bytes.find("ann@example.com"), std::string::npos);
    EXPECT_EQ(bytes.find(password), std::string::npos);
    // The store is closed before its directory is removed, so no open database is left over
    // deleted files.
    settings.Close();
    std::filesystem::remove_all(dir);
}

TEST_F(UtilityTest, NotificationStatusWritesOnlyAChangedValue) {
    EXPECT_TRUE(utility->NotificationStatus());
    utility->SetNotificationStatus(true);
    // An absent key reads as on, so switching on changes nothing and must not create the key.
    EXPECT_FALSE(settings.HasKey("NOTIFICATION_STATUS"));

    settings.SetInt("NOTIFICATION_STATUS", 2); // reads as off
    EXPECT_FALSE(utility->NotificationStatus());
    // The stored 2 already reads as off, so switching off keeps the 2 and does not write 0.
    // Switching on is a real change and writes 1.
    utility->SetNotificationStatus(false);
    EXPECT_EQ(settings.GetInt("NOTIFICATION_STATUS"), 2);
    utility->SetNotificationStatus(true);
    EXPECT_EQ(settings.GetInt("NOTIFICATION_STATUS"), 1);
}

// ---- Identity and log mode ----------------------------------------------------------------

TEST_F(UtilityTest, IdentityTexts) {
    EXPECT_EQ(utility->GetOSName(), "android");
    EXPECT_EQ(utility->OSname(), "android");
    EXPECT_EQ(utility->AppVersion(), BINGO_VERSION);
    // The text is "v", the version and an "a" for the system: version 1.2 would read "v1.2a".
    EXPECT_EQ(utility->GetApplicationVersionWithOS(), std::string("v") + BINGO_VERSION + "a");
    EXPECT_TRUE(engine::AppInfo::IsUuidV4(utility->DeviceId()));
}

TEST_F(UtilityTest, NothingIsLoggedOutsideLogMode) {
    utility->RefreshLogMode();
    EXPECT_FALSE(engine::Log::Enabled());
    // Earlier lines are dropped, so an empty list afterwards shows that Info wrote nothing while
    // logging was off.
    log.lines.clear();
    engine::Log::Info("a diagnostic line");
    EXPECT_TRUE(log.lines.empty());

    // A filled list is not enough: the entry's id has to be this device's own. The name beside it
    // plays no part in the match.
    utility->TestingDeviceList = {{"someone else", "00000000-0000-4000-8000-000000000000"}};
    utility->RefreshLogMode();
    EXPECT_FALSE(engine::Log::Enabled());

    utility->TestingDeviceList.push_back({"this one", utility->DeviceId()});
    utility->RefreshLogMode();
    EXPECT_TRUE(engine::Log::Enabled());
    EXPECT_TRUE(log.Has("Testing device found!"));

    // The list is emptied first, so that LogEnable alone has to switch logging on.
    utility->TestingDeviceList.clear();
    utility->LogEnable = true;
    utility->RefreshLogMode();
    EXPECT_TRUE(engine::Log::Enabled());
}

TEST_F(UtilityTest, LogModeLoginComparesTheConfiguredUserAndPasswordHash) {
    // This runs before the test sets a user or a hash, and a blank login must not pass then.
    EXPECT_FALSE(utility->IsLogModeLogin("", ""));
    utility->logModeUser = "tester";
    // SHA-256 of "secret".
    utility->logModePasswordSha256 =
        "2BB80D537B1DA3E38BD30361AA855686BDE0EACD7162FEF6A25FE97BF527A25B";
    EXPECT_TRUE(utility->IsLogModeLogin("tester", "secret"));
    // The password is compared by its hash, so a single capital letter is enough to refuse it. The
    // user name has to match as well.
    EXPECT_FALSE(utility->IsLogModeLogin("tester", "Secret"));
    EXPECT_FALSE(utility->IsLogModeLogin("other", "secret"));
}

// ---- Packets ------------------------------------------------------------------------------

TEST_F(UtilityTest, PacketStringIsTheLastArgument) {
    // The packet's text is a JSON array and the last element is the answer, whether or not an
    // event name stands before it. An object comes back as JSON text, a string without its quotes,
    // and a number as its digits. An empty array or text that is not JSON gives an empty string,
    // not an error.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {{R"(["GameStart",{"gameId":"g1"}])", R"({"gameId":"g1"})"},
                 {R"([{"status":"success"}])", R"({"status":"success"})"},
                 {R"(["NotificationBroadcast","hello"])", "hello"},
                 {R"([1,2.5])", "2.5"},
                 {"[]", ""},
                 {"not json", ""},
                 {"", ""}};
    for (const auto& c : cases) {
        socketio::Packet packet;
        packet.text = c.text;
        EXPECT_EQ(Utility::GetPacketString(packet), c.expected) << c.text;
    }
}

// ---- Dates and validation -----------------------------------------------------------------

class ZoneGuard {
public:
    // Sets the process's time zone for as long as the guard lives. The old value is copied into a
    // string because the pointer from getenv may no longer be valid after setenv.
    explicit ZoneGuard(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            old_ = old;
        }
        setenv("TZ", zone, 1);
    }
    // A variable that was not set before is removed again, since an empty TZ is not the same as
    // none.
    ~ZoneGuard() {
        if (old_) {
            setenv("TZ", old_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
    }

private:
    std::optional<std::string> old_;
};

TEST_F(UtilityTest, DatesReadDayFirstAsUniversalTimeAndShowInTheLocalZone) {
    const auto dashed = Utility::GetDateTime("18-12-2026 20:05:00");
    EXPECT_EQ(dashed, Utility::GetDateTime("18/12/2026 20:05:00"));
    // 18 December 2026 is 20805 whole days after 1 January 1970, and 20:05 is 72300 seconds into
    // the day: 20805 * 86400 + 72300 = 1797624300.
    EXPECT_EQ(std::chrono::system_clock::to_time_t(dashed), 1797624300);

    // In this notation the number is what is added to local time to reach universal time, so -2
    // means two hours ahead and 20:05 becomes 22:05.
    ZoneGuard zone("TST-2"); // two hours ahead of universal time
    const DateTimeLocal local = Utility::GetDateTimeLocal("18-12-2026 20:05:00");
    EXPECT_EQ(local, (DateTimeLocal{2026, 12, 18, 22, 5, 0}));
    // Across midnight and the year.
    EXPECT_EQ(Utility::GetDateTimeLocal("31/12/2026 23:30:15"),
              (DateTimeLocal{2027, 1, 1, 1, 30, 15}));

    EXPECT_EQ(Utility::GetDateString({2000, 1, 18}), "18/01/2000");
    EXPECT_EQ(Utility::GetDateStringYearMonthDay({2000, 1, 18}), "2000-01-18");
}

// The zone's rules at each instant: both sides of the two daylight-saving changes.
TEST_F(UtilityTest, LocalTimesFollowDaylightSavingOnBothSidesOfAChange) {
    // A named zone takes its rules from the system's time zone data, unlike the offset spelled out
    // in the test above, so that data has to be installed where this runs.
    ZoneGuard zone("Europe/Oslo");
    const struct {
        const char* universal;
        DateTimeLocal local;
    } cases[] = {
        {"29-03-2026 00:59:59", {2026, 3, 29, 1, 59, 59}}, // winter time, one hour ahead
        {"29-03-2026 01:00:00", {2026, 3, 29, 3, 0, 0}},   // summer time, two hours ahead
        {"25-10-2026 00:59:59", {2026, 10, 25, 2, 59, 59}},
        {"25-10-2026 01:00:00", {2026, 10, 25, 2, 0, 0}}, // the hour from 2:00 comes twice
        {"18-12-2026 20:05:00", {2026, 12, 18, 21, 5, 0}},
    };
    // The offset has to be the one in force at the converted instant, not today's. In March one
    // second takes the local clock from 1:59:59 to 3:00:00, and in October from 2:59:59 back to
    // 2:00:00.
    for (const auto& c : cases) {
        EXPECT_EQ(Utility::GetDateTimeLocal(c.universal), c.local) << c.universal;
    }
}

// The text has to be exactly two-digit day and month, four-digit year, one space and two-digit
// hour, minute and second. "8/12/2026" lacks its zero, "+1" has a sign where a digit belongs, and
// a trailing space is too much. Values are checked too: 2026 is no leap year, so 29 February is
// refused.
TEST_F(UtilityTest, AnUnreadableDateIsAnErrorTheCallerCanCatch) {
    for (const char* text :
         {"", "18-12-2026", "18/12/2026 20:05", "8/12/2026 20:05:00", "18/12/26 20:05:00",
          "18/12/2026T20:05:00", "32/12/2026 20:05:00", "29/02/2026 10:00:00",
          "18/13/2026 20:05:00", "18/12/2026 24:00:00", "18/12/2026 20:60:00",
          "aa/12/2026 20:05:00", "18/12/2026 20:05:00 ", "+1/12/2026 20:05:00",
          // Beyond the clock's nanoseconds: once an overflow.
          "18-12-1013 20:05:00", "01/01/9999 00:00:00"}) {
        EXPECT_THROW(Utility::GetDateTime(text), DateParseError) << '"' << text << '"';
    }
    EXPECT_NO_THROW(Utility::GetDateTime("29/02/2028 10:00:00"));
    // A signed 64-bit count of nanoseconds reaches about 292 years to each side of 1970. The year
    // 1900 fits, while 1013 and 9999 do not and must throw.
    EXPECT_NO_THROW(Utility::GetDateTime("01/01/1900 00:00:00"));
}

// The pattern is narrower than what mail allows: a plus sign is refused, and so is a last part of
// one letter or of six, as in "museum". An address in square brackets passes. The whole text has
// to match, so a space at the end is enough to fail.
TEST_F(UtilityTest, EmailValidationFollowsTheOnePattern) {
    const struct {
        const char* email;
        bool valid;
    } cases[] = {{"first.last-name_x@mail.example.no", true},
                 {"a@b.co", true},
                 {"ann@example.com", true},
                 {"ann@[10.0.0.1]", true},
                 {"ann@example", false},
                 {"ann@example.c", false},
                 {"ann smith@example.com", false},
                 {"ann@exa mple.com", false},
                 {"ann@example.com ", false},
                 {"@example.com", false},
                 {"ann+tag@example.com", false},
                 {"ann@example.museum", false},
                 {"", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(Utility::ValidateEmail(c.email), c.valid) << c.email;
    }
    // The longest address mail can carry passes; a longer text, even a pasted one of many
    // thousand characters, is refused without overflowing the matcher's stack.
    const std::string domain = "@example.com";
    // The domain with its @ has 12 characters, so 242 letters before it give the longest accepted
    // length of 254, and 243 give 255, which is refused.
    EXPECT_TRUE(Utility::ValidateEmail(std::string(254 - domain.size(), 'a') + domain));
    EXPECT_FALSE(Utility::ValidateEmail(std::string(255 - domain.size(), 'a') + domain));
    EXPECT_FALSE(Utility::ValidateEmail(std::string(200000, 'a') + domain));
    // A number here is one or more digits and nothing else: leading zeros pass, but an empty text
    // or a sign does not.
    EXPECT_FALSE(Utility::ValidateNumber(""));
    EXPECT_TRUE(Utility::ValidateNumber("007"));
    EXPECT_FALSE(Utility::ValidateNumber("12a"));
    EXPECT_FALSE(Utility::ValidateNumber("-1"));
}

TEST_F(UtilityTest, BallPictureByColourWord) {
    for (const char* name : {"blue", "red", "white", "green", "other"}) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = name;
        utility->spriteListGame2Balls.push_back(sprite);
    }
    EXPECT_EQ(utility->GetGame2BallSprite("blue")->name, "blue");
    EXPECT_EQ(utility->GetGame2BallSprite("green")->name, "green");
    // A colour word with no picture of its own, the empty one included, falls back to "other" and
    // does not fail.
    EXPECT_EQ(utility->GetGame2BallSprite("purple")->name, "other");
    EXPECT_EQ(utility->GetGame2BallSprite("")->name, "other");
    EXPECT_EQ(Utility::GetYellowColor(), engine::Color::FromBytes(254, 219, 57));
}

// ---- Motion and layout --------------------------------------------------------------------

TEST_F(UtilityTest, AHalfSecondMoveTakesThirtyFramesAndEndsExactly) {
    engine::Node* obj = Root()->AddChild("ball");
    obj->Rect().SetLocalPosition({0, 0, 0});
    Frame(); // a frame duration of 1/60 for the first step
    const engine::Vec3 end{300.7f, -41.3f, 0};
    // Half a second at 1/60 s a frame is 30 steps. The first is taken inside this call, so 29 more
    // frames finish the move.
    const auto move = utility->MoveObject(obj, end, 0.5); // step 1 of 30
    Frame(14);                                            // steps 2 to 15
    // 15 of 30 steps is halfway: 300.7 / 2 = 150.35.
    EXPECT_NEAR(obj->Rect().LocalPosition().x, 300.7f / 2, 0.01f);
    Frame(14); // step 29
    EXPECT_TRUE(move.IsRunning());
    Frame(1); // step 30
    EXPECT_FALSE(move.IsRunning());
    // Compared without tolerance: the last step has to set the end point itself, as a sum of 30
    // rounded steps could miss it slightly.
    EXPECT_EQ(obj->Rect().LocalPosition(), end);
}

TEST_F(UtilityTest, InactiveFramesStillAdvanceAndScaleEndsExactly) {
    engine::Node* obj = Root()->AddChild("panel");
    Frame();
    // Step 1 of 30 happens in this call and the next 9 frames bring it to 10. The 10 inactive
    // frames count up to 20 without touching the scale, and the last 10 reach 30. If inactive time
    // did not count, the change would still be running at the end.
    const auto grow = utility->ChangeScale(obj, {2, 2, 1}, 0.5);
    Frame(9);
    obj->SetActive(false);
    const engine::Vec3 frozen = obj->Rect().LocalScale();
    Frame(10);
    EXPECT_EQ(obj->Rect().LocalScale(), frozen);
    obj->SetActive(true);
    Frame(10);
    EXPECT_FALSE(grow.IsRunning());
    EXPECT_EQ(obj->Rect().LocalScale(), (engine::Vec3{2, 2, 1}));

    // A destroyed object ends the move quietly.
    engine::Node* gone = Root()->AddChild("gone");
    const auto move = utility->MoveObject(gone, {0, 0, 0}, {5, 5, 0}, 0.1);
    // At 0.1 s the move needs about 6 steps, so the node disappears partway and the next step has
    // to notice that and not touch it.
    engine::Destroy(gone);
    Frame(10);
    EXPECT_FALSE(move.IsRunning());
}

TEST_F(UtilityTest, ContentSizeRefreshTurnsTheFitterOffForOneFrameThenScrolls) {
    engine::Node* list = Root()->AddChild("List");
    auto* scroll = list->AddComponent<engine::ScrollRect>();
    auto* fitter = list->AddChild("Content")->AddComponent<engine::ContentSizeFitter>();
    utility->RefreshContentSizeFitter(fitter, scroll);
    // The fitter goes off within the call and comes back one frame later, when the scroll position
    // is set to (0, 1). The position (0, 0) follows a frame after that, so a caller must allow two
    // frames before reading it.
    EXPECT_FALSE(fitter->Enabled());
    Frame();
    EXPECT_TRUE(fitter->Enabled());
    EXPECT_EQ(scroll->NormalizedPosition(), (engine::Vec2{0, 1}));
    Frame();
    EXPECT_EQ(scroll->NormalizedPosition(), (engine::Vec2{0, 0}));

    list->SetActive(false);
    utility->RefreshContentSizeFitter(fitter, scroll); // inactive: left alone
    EXPECT_TRUE(fitter->Enabled());
}

// Sees in the late update of each frame whether the fitter is switched on.
class FitterProbe : public engine::Behaviour {
public:
    engine::ContentSizeFitter* fitter = nullptr;
    // Borrowed from the test, so no frame may run with this probe alive once the list has gone out
    // of scope.
    std::vector<bool>* seen = nullptr;

protected:
    void LateUpdate() override { seen->push_back(fitter->Enabled()); }
};

TEST_F(UtilityTest, TheFitterScriptCyclesEveryFrameAndLetsADestroyedFitterGo) {
    engine::Node* list = Root()->AddChild("List");
    engine::Node* content = list->AddChild("Content");
    auto* fitter = content->AddComponent<engine::ContentSizeFitter>();
    std::vector<bool> seen;
    auto* probe = content->AddComponent<FitterProbe>();
    probe->fitter = fitter;
    probe->seen = &seen;
    list->AddComponent<RefreshContentSizeFitterScript>();
    Frame(3);
    // Each late update sees the fitter off, yet it is on once the frames are over, so the script
    // switches it off before the late update and on again after it, in every frame.
    EXPECT_EQ(seen, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(fitter->Enabled());

    // The fitter and its node are freed at the end of the frame; the script goes on quietly.
    engine::Destroy(content);
    Frame(3);
    // The probe went with its node, so the count stays at the three frames from before.
    EXPECT_EQ(seen.size(), 3u);
}

// ---- Offline purchase queue ---------------------------------------------------------------

TEST_F(UtilityTest, OfflineQueueAddsInOrderAndRemovesTheFirstEqualValue) {
    EXPECT_FALSE(utility->GetOfflineIAPData().has_value());
    utility->RemoveOfflineIAPTransaction(IAPData{4.99}); // nothing stored: nothing happens
    // Removing from a queue that was never stored must not leave an empty one behind, because an
    // absent queue and an empty one are told apart by has_value.
    EXPECT_FALSE(settings.HasKey("IAPOfflineData"));

    const auto values = [this] {
        std::vector<double> list;
        const IAPOfflineData queue = utility->GetOfflineIAPData().value_or(IAPOfflineData{});
        for (const IAPData& entry : queue.iapDataList) {
            list.push_back(entry.productValue);
        }
        return list;
    };
    // The value passed in has no id; the returned entry carries the one it was queued under.
    const IAPData first = utility->AddOfflineIAPTransaction(IAPData{4.99});
    utility->AddOfflineIAPTransaction(IAPData{9.99});
    utility->AddOfflineIAPTransaction(IAPData{4.99});
    EXPECT_TRUE(log.Has("IAP offline data saved 4.99"));
    EXPECT_EQ(values(), (std::vector<double>{4.99, 9.99, 4.99}));
    ASSERT_TRUE(first.id.has_value());
    // The id has to be in the stored text as well, or two purchases of the same value could not be
    // told apart after a restart.
    EXPECT_NE(settings.GetString("IAPOfflineData").find(*first.id), std::string::npos);
    ASSERT_TRUE(session.iapOfflineData.has_value());
    // The session holds its own copy of the queue, which has to follow each change to the stored
    // one.
    EXPECT_EQ(session.iapOfflineData->iapDataList.size(), 3u);

    // Without an id the first entry of the value goes.
    utility->RemoveOfflineIAPTransaction(IAPData{4.99});
    EXPECT_TRUE(log.Has("IAP offline data removed 4.99"));
    // Of 4.99, 9.99, 4.99 only the first 4.99 goes, and the rest keep their order.
    EXPECT_EQ(values(), (std::vector<double>{9.99, 4.99}));
    const std::string afterRemove = settings.GetString("IAPOfflineData");
    utility->RemoveOfflineIAPTransaction(IAPData{1.0}); // not queued
    // A value that is not queued leaves the stored text exactly as it was.
    EXPECT_EQ(settings.GetString("IAPOfflineData"), afterRemove);
    EXPECT_EQ(session.iapOfflineData->iapDataList.size(), 2u);
}

} // namespace
