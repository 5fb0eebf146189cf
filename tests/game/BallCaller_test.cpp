/*
 * Checks the voice that reads out drawn numbers in a live game. Each test draws into a game with
 * one ticket, then reads the name of the clip the caller's player holds, which equals the call
 * text.
 */
#include "game/bingo/BallCaller.h"
#include "game/LiveGameFixture.h"

#include "account/PlayPreferences.h"
#include "platform/Audio.h"
#include "platform/SpeechSynthesizer.h"
#include "shell/SoundManager.h"

#include <gtest/gtest.h>

namespace {

using namespace livetest;

class BallCallerTest : public LiveGameTest {
protected:
    void SetUp() override {
        LiveGameTest::SetUp();
        Open();
        Room(RoomState(Json::array({Ticket("a", 0)})));
        caller = play->ballCaller;
    }
    // Empty both when the player is idle and when it has no clip, so "" means silence.
    std::string Playing() const {
        AudioPlayer* player = caller->Player();
        return player->IsPlaying() && player->Clip() ? player->Clip()->Name() : "";
    }

    BallCaller* caller = nullptr;
};

// The letter changes every fifteen numbers: 15 is still B, 16 is already I. Outside 1 to 75 the
// bare number comes back.
TEST(BallCallerText, EachNumberWithItsColumnsLetter) {
    const struct {
        int number;
        const char* text;
    } cases[] = {{1, "B 1"}, {7, "B 7"}, {15, "B 15"}, {16, "I 16"}, {31, "N 31"},
                 {46, "G 46"}, {75, "O 75"}, {0, "0"}, {76, "76"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(BallCaller::CallText(c.number), c.text);
    }
}

TEST_F(BallCallerTest, CallsEachDrawnNumberOnlyWhileTheSettingIsOn) {
    Draw(7);
    EXPECT_EQ(Playing(), "");
    PlayPreferences::SetBallCaller(true);
    Draw(7, 2);
    EXPECT_EQ(Playing(), "B 7");
    Draw(64, 3);
    EXPECT_EQ(Playing(), "O 64");
    // The numbers are marked as before.
    EXPECT_EQ(TicketAt(0)->SelectedNumberCount(), 1);
}

// Muting leaves the clip playing, so sound switched on again takes effect in mid-call.
TEST_F(BallCallerTest, TheSoundSettingMutesTheVoice) {
    PlayPreferences::SetBallCaller(true);
    sound->SetSoundStatus(false);
    Draw(16);
    EXPECT_EQ(Playing(), "I 16");
    EXPECT_TRUE(caller->Player()->Mute());
    sound->SetSoundStatus(true);
    EXPECT_FALSE(caller->Player()->Mute());
}

TEST_F(BallCallerTest, WithoutVoiceDataTheGameGoesOnSilently) {
    // Replaced before the first draw, so that first call already meets the missing voice data.
    caller->synthesizer = SpeechSynthesizer::CreateDefault("/nonexistent/voice-data");
    PlayPreferences::SetBallCaller(true);
    Draw(1);
    EXPECT_TRUE(caller->Unavailable());
    EXPECT_EQ(Playing(), "");
    Draw(16, 2);
    EXPECT_EQ(TicketAt(0)->SelectedNumberCount(), 2);
    EXPECT_EQ(play->txtWithdrawNumberStats->Text(), "02/75");
}

} // namespace
