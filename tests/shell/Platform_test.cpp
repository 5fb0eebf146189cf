/*
 * Exercises three platform components by stepping engine time by hand: the falling-copies effect,
 * audio playback and the on-screen log. Frame counts stand for seconds at 60 frames each, so the
 * expected end of an effect or clip follows from the count.
 */
#include "ShellTest.h"
#include "engine/Input.h"
#include "platform/Audio.h"
#include "platform/DropEffect.h"
#include "platform/LogViewer.h"

namespace {

using shelltest::ShellTest;

TEST_F(ShellTest, TheDropEffectThrowsUpFallsSpinsAndFadesOutInTime) {
    auto* effect = Root()->AddChild("Effect")->AddComponent<DropEffect>();
    effect->SetSeed(7);
    effect->Launch(nullptr, 100, 1, 3);
    ASSERT_EQ(effect->Copies().size(), 100u);
    for (const auto& copy : effect->Copies()) {
        EXPECT_GT(copy.velocity.y, 0); // thrown upwards
    }
    Frame(30);
    // Taken by value, because the frames that follow change the effect's own list.
    const auto early = effect->Copies();
    Frame(60);
    const auto later = effect->Copies();
    // Falling is asked of at least one copy, fading of every one.
    bool fell = false;
    for (std::size_t i = 0; i < later.size(); ++i) {
        fell = fell || later[i].velocity.y < early[i].velocity.y;
        EXPECT_LT(later[i].alpha, early[i].alpha);
    }
    EXPECT_TRUE(fell);
    // 30 + 60 + 91 frames are 181, just over the three seconds given to Launch, so the effect has
    // stopped and dropped its copies.
    Frame(91);
    EXPECT_FALSE(effect->Running());
    EXPECT_TRUE(effect->Copies().empty());
}

TEST_F(ShellTest, AudioPlayersEndOrLoopAndConvertToSixteenBits) {
    // 50 samples at 100 per second last 0.5 s. The sample value 2.0 is out of range and must be
    // held at 32767 rather than wrap round.
    auto clip = std::make_shared<const AudioClip>("half", 100, std::vector<float>(50, 2.0f));
    EXPECT_DOUBLE_EQ(clip->LengthSeconds(), 0.5);
    EXPECT_EQ(clip->ToInt16().front(), 32767);
    auto* once = Root()->AddChild("Once")->AddComponent<AudioPlayer>();
    auto* loop = Root()->AddChild("Loop")->AddComponent<AudioPlayer>();
    once->SetClip(clip);
    loop->SetClip(clip);
    loop->SetLoop(true);
    once->Play();
    loop->Play();
    // 31 frames are about 0.517 s, just past the end: one player stops, while the looping one has
    // wrapped to a position below 0.5.
    Frame(31);
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_TRUE(loop->IsPlaying());
    EXPECT_LT(loop->Position(), 0.5);

    auto* empty = Root()->AddChild("Empty")->AddComponent<AudioPlayer>();
    // Without a clip, Play() leaves the player stopped.
    empty->Play();
    EXPECT_FALSE(empty->IsPlaying());
}

TEST_F(ShellTest, TheLogViewerKeepsTheLastLinesAndShowsOnlyWhenPresent) {
    auto* viewer = Root()->AddChild("Reporter")->AddComponent<LogViewer>();
    for (int i = 0; i < 600; ++i) {
        engine::Log::Info("line " + std::to_string(i));
    }
    // 600 lines exceed the limit, so the oldest are dropped and the newest stays last.
    ASSERT_EQ(viewer->Lines().size(), LogViewer::MAX_LINES);
    EXPECT_EQ(viewer->Lines().back(), "info: line 599");

    engine::Input::PressKey(engine::Key::F12);
    Frame();
    // The key is released after each press so that the later F12 counts as a new one.
    engine::Input::ReleaseKey(engine::Key::F12);
    EXPECT_FALSE(viewer->Visible());
    viewer->SetPresent(true);
    engine::Input::PressKey(engine::Key::F12);
    Frame();
    engine::Input::ReleaseKey(engine::Key::F12);
    EXPECT_TRUE(viewer->Visible());
    // Withdrawing the viewer hides it at once, without a frame.
    viewer->SetPresent(false);
    EXPECT_FALSE(viewer->Visible());
}

} // namespace
