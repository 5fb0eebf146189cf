/*
 * Plays through logged-in sessions a minute at a time and checks when the reality check interrupts
 * and what it reports. It follows the session's balance: rises add to money in, falls to money
 * out, and the popup appears each time the stored interval has passed. Log in first and change the
 * balance afterwards, because the balance at login is the starting point.
 */
#include "account/RealityCheck.h"
#include "account/PlayPreferences.h"
#include "account/SettingPanel.h"
#include "engine/Label.h"
#include "render/SceneRenderer.h"
#include "scene/SettingScreens.h"
#include "support/HeadlessFrontEnd.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The reality check on the designed scene, with a whole minute passing in each step.
class RealityCheckTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        BuildDesigned();
        Connect();
        MyExtension::Close(ui->splashScreenPanel);
        check = RealityCheck::Instance;
        ASSERT_NE(check, nullptr);
    }
    void LogIn(double balance) {
        session.SetPlayerId("p-9");
        session.SetRealMoney(balance);
        session.IsLoggedIn = true;
        // This frame lets the check notice the login with the balance already set, so that amount
        // does not count as money in.
        Frame();
    }
    // The clock and the engine move together, one minute per tick, so a case can stop on the last
    // minute before the popup and on the one that brings it up.
    void Minutes(int count) {
        for (int i = 0; i < count; ++i) {
            clock->Advance(60);
            engine.Tick(60);
        }
    }
    // Other messages use the same popup, so its title has to match as well.
    bool CheckShown() const { return Shown(popup) && popup->txtTitle->Text() == RealityCheck::TITLE; }

    RealityCheck* check = nullptr;
};

// The session is followed even while the check is off, so the time already played is known if it
// is turned on later.
TEST_F(RealityCheckTest, OffByDefault) {
    EXPECT_EQ(PlayPreferences::RealityCheckMinutes(), 0);
    LogIn(50);
    Minutes(120);
    EXPECT_FALSE(CheckShown());
    EXPECT_TRUE(check->InSession());
}

// The balance goes 100, 90, 130, 125: falls of 10 and 5 make 15 out, the rise of 40 is the money
// in, and the net is 25. The steps of 5, 5 and 4 minutes stop one short of the interval.
TEST_F(RealityCheckTest, ShowsTheSessionTimeAndNetPositionEveryInterval) {
    PlayPreferences::SetRealityCheckMinutes(15);
    LogIn(100);
    session.SetRealMoney(90); // tickets bought
    Minutes(5);
    session.SetRealMoney(130); // a win
    Minutes(5);
    session.SetRealMoney(125);
    Minutes(4);
    EXPECT_FALSE(CheckShown());
    Minutes(1);
    ASSERT_TRUE(CheckShown());
    EXPECT_EQ(popupMessage->Text(), "You have been playing for 15 min.\n"
                                    "Money in: 40   Money out: 15\n"
                                    "Net position: +25");
    EXPECT_EQ(popup->txtPositiveButton->Text(), RealityCheck::CONTINUE_BUTTON);
    TapPositive();
    EXPECT_FALSE(Shown(popup));
    EXPECT_TRUE(session.IsLoggedIn);

    // From 125 to 60 is another 65 out, which makes 80 in total and a net of -40. The totals and
    // the time run from the login and do not restart after a popup.
    session.SetRealMoney(60);
    Minutes(15);
    ASSERT_TRUE(CheckShown());
    EXPECT_EQ(popupMessage->Text(), "You have been playing for 30 min.\n"
                                    "Money in: 40   Money out: 80\n"
                                    "Net position: -40");
}

TEST_F(RealityCheckTest, LogOutEndsTheLoginAndTheSession) {
    PlayPreferences::SetRealityCheckMinutes(30);
    LogIn(20);
    MyExtension::Open(topBar);
    Minutes(30);
    ASSERT_TRUE(CheckShown());
    TapNegative();
    EXPECT_FALSE(Shown(popup));
    auto sent = Sent("LogOutPlayer");
    ASSERT_TRUE(sent.has_value());
    Answer(*sent, Envelope("success"));
    EXPECT_FALSE(session.IsLoggedIn);
    EXPECT_TRUE(Shown(login));
    // The check learns of the logout on the next frame, so its session is still to be ended when
    // the login flag has already gone.
    Frame();
    EXPECT_FALSE(check->InSession());

    // A new login starts from nothing.
    LogIn(70);
    // With the 30 minutes of the earlier login carried over, the popup would be due long before
    // this. The step from 20 to 70 between logins must not count as a win either.
    Minutes(29);
    EXPECT_FALSE(CheckShown());
    EXPECT_DOUBLE_EQ(check->NetPosition(), 0);
}

// The interval and the reported time have different starts: the popup comes 15 minutes after the
// change, but reports 50 + 15 = 65 minutes since the login.
TEST_F(RealityCheckTest, AChangedIntervalCountsFromTheChange) {
    LogIn(10);
    Minutes(50);
    PlayPreferences::SetRealityCheckMinutes(15);
    Minutes(14);
    EXPECT_FALSE(CheckShown());
    Minutes(1);
    EXPECT_TRUE(CheckShown());
    EXPECT_NE(popupMessage->Text().find("1 h 05 min"), std::string::npos);
}

// The choices form a ring: plus goes from Off through 15, 30 and 60 back to Off, and minus from
// Off goes to 60. Each tap must change both the label and the stored value.
TEST_F(RealityCheckTest, TheSettingsScreenStepsThroughTheIntervalsAndStoresThem) {
    MyExtension::Open(ui->settingPanel);
    engine::Label* value = ui->settingPanel->txtRealityCheck;
    EXPECT_EQ(value->Text(), "Off");
    auto tap = [this](const char* name) {
        auto* button = ui->settingPanel->GetNode()->FindDescendant(name)->GetComponent<engine::Button>();
        ASSERT_TRUE(button->Click()) << name;
    };
    const struct {
        const char* button;
        const char* shown;
        int stored;
    } steps[] = {
        {SettingScreens::REALITY_CHECK_PLUS_NAME, "15 min", 15},
        {SettingScreens::REALITY_CHECK_PLUS_NAME, "30 min", 30},
        {SettingScreens::REALITY_CHECK_PLUS_NAME, "60 min", 60},
        {SettingScreens::REALITY_CHECK_PLUS_NAME, "Off", 0},
        {SettingScreens::REALITY_CHECK_MINUS_NAME, "60 min", 60},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.shown);
        tap(step.button);
        EXPECT_EQ(value->Text(), step.shown);
        EXPECT_EQ(settings.GetInt(PlayPreferences::REALITY_CHECK_MINUTES), step.stored);
    }
    // A stored value that is no choice reads as off.
    settings.SetInt(PlayPreferences::REALITY_CHECK_MINUTES, 7);
    EXPECT_EQ(PlayPreferences::RealityCheckMinutes(), 0);
}

// For the eye: the settings screen with its play aids, and the popup.
TEST_F(RealityCheckTest, Screenshots) {
    const std::filesystem::path output = BINGO_TEST_OUTPUT;
    PlayPreferences::SetRealityCheckMinutes(60);
    MyExtension::Open(topBar);
    MyExtension::Open(ui->settingPanel);
    Frame();
    EXPECT_EQ(testsupport::SaveScreenshot(canvas, output / "settings-play-aids.png"), "");
    MyExtension::Close(ui->settingPanel);

    LogIn(100);
    // The drop from 100 to 62.5 puts an amount with a fraction, 37.5, into the popup.
    session.SetRealMoney(62.5);
    Minutes(60);
    ASSERT_TRUE(CheckShown());
    EXPECT_EQ(testsupport::SaveScreenshot(canvas, output / "reality-check.png"), "");
}

} // namespace
