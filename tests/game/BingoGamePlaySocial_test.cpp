/*
 * Drives one live game through a recording video double and checks its social side: the chat
 * history request, joining the host's video, the room given up to the open chat, and the reload
 * after a reconnection. The fixture installs the double before the base set-up and removes it only
 * after the container is closed, so the video calls of the whole game end up in the double's list.
 */
#include "../social/FakeVideoService.h"
#include "engine/LayoutGroup.h"
#include "game/LiveGameFixture.h"
#include "game/bingo/BingoGamePlayPanel.h"
#include "scene/SocialScreens.h"
#include "social/ChatPanel.h"
#include "social/HostVideoPanel.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace {

using livetest::Json;

// The live game with its chat and host video, the video service a test double.
class BingoGamePlaySocialTest : public livetest::LiveGameTest {
protected:
    void SetUp() override {
        VideoService::SetCurrent(&video);
        LiveGameTest::SetUp();
    }
    void TearDown() override {
        // Closing makes the leave and destroy calls, so the double must still be the current
        // service here. The pointer is cleared before the member it points to goes away with the
        // fixture.
        MyExtension::Close(container);
        VideoService::SetCurrent(nullptr);
        LiveGameTest::TearDown();
    }
    bool VideoCalled(const std::string& call) const {
        return std::find(video.calls.begin(), video.calls.end(), call) != video.calls.end();
    }

    videotest::FakeVideoService video;
};

TEST_F(BingoGamePlaySocialTest, TheGameStartsItsChatJoinsItsHostAndMakesRoomForTheOpenChat) {
    Open();
    const auto history = Sent("GameChatHistory");
    ASSERT_TRUE(history.has_value());
    EXPECT_EQ(history->nsp, livetest::ROOM);
    EXPECT_EQ(history->args[0]["gameId"], livetest::GAME_ID);
    EXPECT_TRUE(Shown(play->chatPanel));
    EXPECT_FALSE(play->chatPanel->OpenChatPanel());
    EXPECT_TRUE(Shown(play->hostVideoPanel));

    Json state = livetest::RoomState(Json::array());
    state["agoraToken"] = "tok";
    state["hostUid"] = 9;
    state["playerUid"] = 4;
    Room(state);
    // The token and the uid in the recorded call come from agoraToken and playerUid; hostUid goes
    // to the panel instead.
    EXPECT_TRUE(VideoCalled(std::string("join ") + livetest::GAME_ID + " token=tok info= uid=4"));
    EXPECT_EQ(play->hostVideoPanel->hostUid, 9u);

    // The left padding doubles as the closed value of the right one: opening adds CHAT_WIDTH to
    // it, and the second toggle must bring it back exactly.
    const float left = play->horLayGrpTicketContainer->Padding().left;
    play->chatPanel->OpenCloseChatPanel();
    EXPECT_EQ(play->horLayGrpTicketContainer->Padding().right, left + SocialScreens::CHAT_WIDTH);
    play->chatPanel->OpenCloseChatPanel();
    EXPECT_EQ(play->horLayGrpTicketContainer->Padding().right, left);

    // After a reconnection the chat loads its history again.
    play->Reconnect();
    EXPECT_TRUE(Sent("GameChatHistory").has_value());

    // Emptied so that the leave found below can only come from this close.
    video.calls.clear();
    MyExtension::Close(container);
    EXPECT_TRUE(VideoCalled("leave"));
    EXPECT_EQ(video.calls.back(), "destroy");
}

} // namespace
