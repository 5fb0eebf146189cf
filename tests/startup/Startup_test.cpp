/*
 * Runs the startup screen frame by frame and checks when it hands over and to what: the login
 * panel, or the lobby after an automatic login with remembered credentials. Tests write stored
 * settings first, connect at a chosen time, step to later times and answer the login request by
 * hand. A second fixture opens the server picker without the designed scene and checks which
 * addresses it shows and stores.
 */
#include "net/ServerDetails.h"
#include "scene/AccountScreens.h"
#include "startup/CustomURLScene.h"
#include "startup/SplashScreenPanel.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using screentest::FRAME;
using screentest::Json;

class StartupTest : public screentest::ScreenTest {
protected:
    void SetUp() override { Build(/*withSplash=*/true); }

    // Runs frames until the startup screen has handed over (or `limit` seconds passed) and
    // returns the time of the hand-over.
    std::optional<double> RunUntilHandOver(double limit) {
        // The limit is a point on the test's clock, not a length of time: after RunTo(3.2) a limit
        // of 10 leaves 6.8 seconds. A frame runs before each check of the screen.
        while (now < limit) {
            Step();
            if (!Shown(splash)) {
                return now;
            }
        }
        return std::nullopt;
    }
    void RunTo(double time) {
        // The half frame absorbs rounding in the summed frame times. RunTo(1.0) from zero stops
        // after 60 frames; comparing now alone could run a 61st if the sum fell just short.
        while (now + FRAME / 2 < time) {
            Step();
        }
    }
    // Tests that rely on now must advance through this: Frame and Run move the engine but leave
    // now behind.
    void Step() {
        Frame();
        now += FRAME;
    }
    float Fill() const { return splash->imgLoader->FillAmount(); }

    double now = 0;
};

// Connected at 1.0, the bar has two seconds left to be full at 3.0, so it is about half full at
// 2.0. The hand-over follows around 3.5.
TEST_F(StartupTest, QuickConnectionFillsTheBarInTheRestOfThreeSeconds) {
    EXPECT_TRUE(Shown(splash));
    EXPECT_TRUE(Shown(background));
    EXPECT_TRUE(Shown(splash->txtVersion));
    EXPECT_EQ(splash->txtVersion->Text(), utility->GetApplicationVersionWithOS());

    RunTo(1.0);
    EXPECT_FLOAT_EQ(Fill(), 0);
    Connect();
    RunTo(2.0);
    EXPECT_GT(Fill(), 0.35f);
    EXPECT_LT(Fill(), 0.65f);
    RunTo(3.2);
    EXPECT_FLOAT_EQ(Fill(), 1);
    EXPECT_TRUE(Shown(splash));

    const auto handOver = RunUntilHandOver(10);
    ASSERT_TRUE(handOver.has_value());
    EXPECT_NEAR(*handOver, 3.5, 0.2);
    EXPECT_TRUE(Shown(login));
    EXPECT_FALSE(Sent("LoginPlayer").has_value());
}

// With the three seconds already past at 5.0, the bar still fills visibly instead of jumping: part
// full at 5.3, full by 5.45, with the hand-over around 5.5.
TEST_F(StartupTest, LateConnectionFillsTheBarInAFewTenthsAndHandsOverHalfASecondLater) {
    RunTo(5.0);
    EXPECT_FLOAT_EQ(Fill(), 0);
    EXPECT_TRUE(Shown(splash));
    Connect();
    RunTo(5.3);
    EXPECT_GT(Fill(), 0.5f);
    EXPECT_LT(Fill(), 1.0f);
    RunTo(5.45);
    EXPECT_FLOAT_EQ(Fill(), 1);

    const auto handOver = RunUntilHandOver(10);
    ASSERT_TRUE(handOver.has_value());
    EXPECT_NEAR(*handOver, 5.5, 0.1);
    EXPECT_TRUE(Shown(login));
}

// Any status but "fail" counts as success, "logout" included.
class AutomaticLoginTest : public StartupTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(AutomaticLoginTest, RememberedPlayerReachesTheLobbyOnAnyAnswerButFail) {
    utility->SavePlayerCredentials(PlayerCredentials("player@example.com", "secret1", true));
    Connect();

    // 4.0 is past the 3.5 or so at which the screen hands over when nobody is remembered, so the
    // pending login is what still holds it.
    RunTo(4.0);
    // The startup screen stays up until the answer arrives.
    EXPECT_TRUE(Shown(splash));
    auto sent = Sent("LoginPlayer");
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->args.at(0).at("forceLogin"), true);
    EXPECT_EQ(sent->args.at(0).at("email"), "player@example.com");
    EXPECT_EQ(sent->args.at(0).at("password"), "secret1");
    EXPECT_TRUE(Shown(loader));

    // Answer delivers the reply itself, so the screens must have changed without a further frame.
    Answer(*sent,
           Envelope(GetParam(), "", Json{{"playerId", "p-1"}, {"points", 5}, {"realMoney", 7.0}}));
    EXPECT_FALSE(Shown(splash));
    EXPECT_FALSE(Shown(loader));
    EXPECT_FALSE(Shown(login));
    EXPECT_TRUE(Shown(gameSelection));
    EXPECT_TRUE(session.IsLoggedIn);
    EXPECT_EQ(session.PlayerId(), "p-1");
    // The stored credentials are left as they were.
    EXPECT_TRUE(utility->LoadPlayerCredentials().isRemember);
    EXPECT_EQ(settings.GetString(PlayerLoginConstans::EMAILUSERNAME), "player@example.com");
}

INSTANTIATE_TEST_SUITE_P(Statuses, AutomaticLoginTest, ::testing::Values("success", "logout"),
                         [](const auto& info) { return std::string(info.param); });

// Remembered, but no password kept (no keyring, or a keyring without it): a login with an
// empty password would only be refused, so the player gets the login panel under the e-mail.
class NoKeptPasswordTest : public StartupTest, public ::testing::WithParamInterface<bool> {};

TEST_P(NoKeptPasswordTest, RememberedPlayerGetsTheLoginPanelWithTheEmailAndNothingIsSent) {
    secrets.SetAvailable(GetParam());
    // The settings are written directly, not through SavePlayerCredentials, so no password is
    // stored whether or not the secret store is available.
    settings.SetInt(PlayerLoginConstans::REMEMBER_CREDENTIALS, 1);
    settings.SetString(PlayerLoginConstans::EMAILUSERNAME, "player@example.com");
    Connect();
    ASSERT_TRUE(RunUntilHandOver(10).has_value());
    EXPECT_TRUE(Shown(login));
    EXPECT_EQ(login->inputEmailUsername->Text(), "player@example.com");
    EXPECT_EQ(login->inputPassword->Text(), "");
    EXPECT_FALSE(Shown(loader));
    // One more second gives a late request the chance to appear.
    Run(1);
    EXPECT_FALSE(Sent("LoginPlayer").has_value());
}

INSTANTIATE_TEST_SUITE_P(Keyring, NoKeptPasswordTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Present" : "Absent"; });

TEST_F(StartupTest, RefusedAutomaticLoginOpensTheLoginPanelWithoutAMessage) {
    utility->SavePlayerCredentials(PlayerCredentials("player@example.com", "stale1", true));
    Connect();
    RunTo(4.0);
    auto sent = Sent("LoginPlayer");
    ASSERT_TRUE(sent.has_value());
    EXPECT_TRUE(Shown(splash));
    // The answer carries a message, so the hidden popup shows that it was held back, not that
    // there was none.
    Answer(*sent, Envelope("fail", "Wrong password"));
    EXPECT_FALSE(Shown(splash));
    EXPECT_TRUE(Shown(login));
    EXPECT_FALSE(Shown(popup));
    EXPECT_FALSE(session.IsLoggedIn);
}

TEST_F(StartupTest, AnAutomaticLoginAnswerWithoutAPlayerOpensTheLoginPanel) {
    utility->SavePlayerCredentials(PlayerCredentials("player@example.com", "secret1", true));
    Connect();
    RunTo(4.0);
    auto sent = Sent("LoginPlayer");
    ASSERT_TRUE(sent.has_value());
    // Acknowledged by hand because Envelope always adds a result, and this case needs a success
    // without one.
    peer.Ack(*sent, Json::array({Json{{"status", "success"}}}));
    peer.Flush();
    EXPECT_FALSE(Shown(splash));
    EXPECT_TRUE(Shown(login));
    EXPECT_FALSE(Shown(gameSelection));
    EXPECT_FALSE(session.IsLoggedIn);
    EXPECT_EQ(session.PlayerId(), "");
}

TEST_F(StartupTest, StoredRememberOtherThanOneCountsAsNotRemembered) {
    // As a plain truth value 2 would count as remembered; the test pins that it does not.
    settings.SetInt(PlayerLoginConstans::REMEMBER_CREDENTIALS, 2);
    Connect();
    ASSERT_TRUE(RunUntilHandOver(10).has_value());
    EXPECT_TRUE(Shown(login));
    EXPECT_FALSE(Sent("LoginPlayer").has_value());
}

class ServerPickerTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            UnityConstants::ServerDetails::SetProductionBaseUrl("https://live.example.com"));
        ASSERT_TRUE(UnityConstants::ServerDetails::SetStagingUrl("https://staging.example.com"));
        ASSERT_TRUE(UnityConstants::ServerDetails::SetDevelopmentUrl("https://dev.example.com"));
    }
    // The addresses are static state and would otherwise carry over into the next test.
    void TearDown() override { UnityConstants::ServerDetails::Reset(); }

    // The picker's scene as the program builds it.
    void Open() {
        // A counter stands in for loading the main scene. Stored settings must be written before
        // this call, since the picker's first state comes from them.
        picker = AccountScreens::BuildCustomURLScene(engine.Root(), [this] { ++mainSceneLoads; });
        dropdown = picker->dropdownServerList;
        input = picker->inptSocketURL;
        example = picker->txtEgUrl;
        Frame();
    }

    CustomURLScene* picker = nullptr;
    engine::Dropdown* dropdown = nullptr;
    engine::InputField* input = nullptr;
    engine::Label* example = nullptr;
    int mainSceneLoads = 0;
};

TEST_F(ServerPickerTest, NamedServerIsReadOnlyAndLeavesTheTypedAddressAlone) {
    settings.SetString(CustomURLScene::DROPDOWN_CUSTOM_URL, "http://127.0.0.1:3000");
    Open();
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_EQ(input->Text(), "http://127.0.0.1:3000");
    EXPECT_FALSE(input->ReadOnly());
    EXPECT_TRUE(Shown(example));

    // Entry 0 is the editable typed address; 2 is staging, shown read-only.
    dropdown->SetValue(2);
    EXPECT_EQ(input->Text(), "https://staging.example.com");
    EXPECT_TRUE(input->ReadOnly());
    EXPECT_FALSE(Shown(example));

    picker->SumbitButtonTap();
    EXPECT_EQ(settings.GetInt(CustomURLScene::SERVER_INDEX), 2);
    EXPECT_EQ(settings.GetString(CustomURLScene::CUSTOM_URL), "https://staging.example.com");
    // CUSTOM_URL takes the chosen address and DROPDOWN_CUSTOM_URL the last typed one, so picking a
    // named server does not lose what was typed.
    EXPECT_EQ(settings.GetString(CustomURLScene::DROPDOWN_CUSTOM_URL), "http://127.0.0.1:3000");
    EXPECT_EQ(mainSceneLoads, 1);
}

TEST_F(ServerPickerTest, TypedAddressIsStoredForTheNextStart) {
    settings.SetInt(CustomURLScene::SERVER_INDEX, 3);
    Open();
    EXPECT_EQ(input->Text(), "https://dev.example.com");
    // No typed address is stored in this test, so entry 0 comes up empty instead of keeping the
    // development address.
    dropdown->SetValue(0);
    EXPECT_EQ(input->Text(), "");
    input->SetText("http://localhost:3100");
    picker->SumbitButtonTap();
    EXPECT_EQ(settings.GetInt(CustomURLScene::SERVER_INDEX), 0);
    EXPECT_EQ(settings.GetString(CustomURLScene::CUSTOM_URL), "http://localhost:3100");
    EXPECT_EQ(settings.GetString(CustomURLScene::DROPDOWN_CUSTOM_URL), "http://localhost:3100");
}

} // namespace
