/*
 * Drives the host video panel against the recording video service and checks both the calls it
 * makes and what it shows. Opening the panel creates an engine, joining configures that engine and
 * enters the channel, and raised callbacks switch between the host's picture and an icon. The
 * tests clear the call list between steps, so a comparison covers just the calls made since then.
 * The last test uses the desktop service alone, without the fixture.
 */
#include "platform/VideoService.h"
#include "scene/SocialScreens.h"
#include "social/FakeVideoService.h"
#include "social/HostVideoPanel.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

constexpr std::uint32_t HOST = 77;
constexpr std::uint32_t PLAYER = 12;

class HostVideoPanelTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        Build();
        session.videoDetails.appId = "0123456789abcdef0123456789abcdef";
        // The app id and the service are in place before the panel is built, so it finds both
        // whenever it asks.
        VideoService::SetCurrent(&video);
        panel = SocialScreens::BuildHostVideoPanel(canvas, {40, 0}, {360, 300});
    }
    // The panel lets go of the service before the service goes.
    void TearDown() override {
        // The fake is a member of this class and is destroyed before the base fixture's engine and
        // scene, so the panel must have given up its video engine by then.
        MyExtension::Close(panel);
        VideoService::SetCurrent(nullptr);
        ScreenTest::TearDown();
    }

    // Drops the create entry, so later comparisons begin with the join.
    void Open() {
        MyExtension::Open(panel);
        video.calls.clear();
    }
    void JoinGame(const std::string& token) { panel->Join("g-1", HOST, token, PLAYER, "bingo"); }
    bool HostShown() const {
        return Shown(panel->gameObjectHostView) && panel->remoteHostView &&
               panel->remoteHostView->Drawing() && !Shown(panel->imgHostIcon);
    }
    // Not the negation of HostShown: a half-switched panel, with picture and icon both showing,
    // fails both checks.
    bool IconShown() const {
        return Shown(panel->imgHostIcon) && !Shown(panel->gameObjectHostView) &&
               !(panel->remoteHostView && panel->remoteHostView->Drawing());
    }

    videotest::FakeVideoService video;
    HostVideoPanel* panel = nullptr;
};

TEST_F(HostVideoPanelTest, JoiningUsesTheTokenWhenThereIsOneAndTheSoundSettingOfThatMoment) {
    struct Case {
        const char* name;
        std::string token;
        bool soundOn;
        Calls calls;
    };
    // These four come from the join and not from opening, because the list is cleared in between.
    const Calls start = {"profile live", "role audience", "video on", "frames on"};
    auto with = [&start](Calls tail) {
        Calls all = start;
        all.insert(all.end(), tail.begin(), tail.end());
        return all;
    };
    // An empty token gives the plain join with uid 0; a token gives the join with PLAYER, 12.
    // Sound off puts a mute ahead of the join, while sound on adds nothing.
    const std::vector<Case> cases = {
        {"no token, sound on", "", true, with({"join g-1 info= uid=0"})},
        {"token, sound off", "tok", false, with({"mute", "join g-1 token=tok info= uid=12"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sound->SetSoundStatus(c.soundOn);
        // In the second round the panel is still open; closing it makes the next open create an
        // engine again.
        MyExtension::Close(panel);
        MyExtension::Open(panel);
        EXPECT_EQ(panel->appId, "0123456789abcdef0123456789abcdef");
        // Just the last entry is compared, because the second round's close leaves entries before
        // it.
        EXPECT_EQ(video.calls.back(), "create 0123456789abcdef0123456789abcdef");
        video.calls.clear();
        JoinGame(c.token);
        EXPECT_EQ(video.calls, c.calls);
        EXPECT_EQ(panel->channelName, "g-1");
        EXPECT_EQ(panel->gameType, "bingo");
        EXPECT_EQ(panel->hostUid, HOST);
        EXPECT_TRUE(IconShown());
    }
}

TEST_F(HostVideoPanelTest, OnlyTheHostsPictureReplacesTheIconAndItsLeavingBringsTheIconBack) {
    Open();
    JoinGame("");
    video.JoinSucceeded("g-1", 5);
    // User 78 is in the channel but is not the host, so the icon stays.
    video.UserJoined(HOST + 1);
    EXPECT_TRUE(IconShown());

    video.UserJoined(HOST);
    ASSERT_TRUE(HostShown());
    EXPECT_EQ(panel->remoteHostView->BoundUser(), HOST);
    EXPECT_EQ(panel->remoteHostView->Kind(), VideoSurfaceKind::RawImage);
    EXPECT_EQ(panel->remoteHostView->FrameRate(), HostVideoPanel::HOST_FRAME_RATE);

    video.UserOffline(HOST + 1);
    video.TokenWillExpire();
    EXPECT_TRUE(HostShown());
    video.UserOffline(HOST);
    EXPECT_TRUE(IconShown());

    video.UserJoined(HOST);
    video.ChannelLeft();
    EXPECT_TRUE(IconShown());
}

TEST_F(HostVideoPanelTest, SoundChangesMuteTheHostAtOnceAndClosingLeavesAndDestroysTheEngine) {
    sound->SetSoundStatus(true);
    Open();
    JoinGame("");
    video.UserJoined(HOST);
    video.calls.clear();
    sound->SetSoundStatus(false);
    sound->SetSoundStatus(true);
    EXPECT_EQ(video.calls, (Calls{"mute", "unmute"}));

    video.calls.clear();
    // A weak reference lets the test see the old surface go without keeping it alive.
    const engine::Weak<VideoSurface> first = panel->remoteHostView;
    MyExtension::Close(panel);
    EXPECT_EQ(video.calls, (Calls{"leave", "video off", "frames off", "destroy"}));
    EXPECT_EQ(panel->mRtcEngine, nullptr);
    // ActiveSelf is read here because Shown is false for anything under a closed panel.
    EXPECT_TRUE(panel->imgHostIcon->GetNode()->ActiveSelf());
    EXPECT_FALSE(panel->gameObjectHostView->ActiveSelf());

    // Closed: neither the sound nor a join reaches a service.
    video.calls.clear();
    sound->SetSoundStatus(false);
    JoinGame("");
    EXPECT_TRUE(video.calls.empty());

    // The next game gets a fresh engine and a fresh surface.
    MyExtension::Open(panel);
    Frame();
    EXPECT_EQ(video.calls, (Calls{"create 0123456789abcdef0123456789abcdef"}));
    EXPECT_FALSE(first);
    EXPECT_TRUE(panel->remoteHostView);
    EXPECT_TRUE(IconShown());
}

TEST(DesktopVideoServiceTest, TheStandInJoinsNothingAndRaisesNoCallback) {
    DesktopVideoService service;
    VideoEngine* engine = service.CreateEngine("app");
    EXPECT_EQ(service.CreateEngine("app"), engine);
    bool raised = false;
    engine->callbacks.onUserJoined = [&raised](std::uint32_t, int) { raised = true; };
    engine->callbacks.onJoinChannelSuccess = [&raised](const std::string&, std::uint32_t, int) {
        raised = true;
    };
    engine->JoinChannel("g-1", "", 0);
    engine->JoinChannelWithToken("tok", "g-1", "", 3);
    EXPECT_FALSE(raised);
    service.DestroyEngine();
}

} // namespace
