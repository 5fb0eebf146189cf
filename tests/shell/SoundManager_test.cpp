/*
 * Tests the sound manager through the state of its audio players, so nothing has to be heard. A
 * manager is built with the default clips, asked to play by name or through its shortcuts, and the
 * player behind each entry is then inspected. The on/off choice lives in the settings store under
 * SOUND_STATUS, which tests write before or after building the manager, depending on whether they
 * check startup or later reads. Button and toggle tests go through the click components, which
 * reach the manager without being handed it.
 */
#include "ShellTest.h"
#include "engine/Button.h"
#include "engine/Toggle.h"
#include "platform/Audio.h"
#include "shell/BrioButtonSound.h"
#include "shell/BrioToggleSound.h"
#include "shell/SoundClips.h"
#include "shell/SoundManager.h"

#include <optional>
#include <string>

namespace {

class SoundTest : public shelltest::ShellTest {
protected:
    SoundManager* Make() {
        return Root()->AddChild("Sound")->AddComponent<SoundManager>(SoundClips::DefaultSounds());
    }
    // Returns a reference into the manager's own list, so it holds only as long as that list is
    // not changed. A misspelt name throws and fails the test instead of yielding a null player.
    const Sound& Entry(SoundManager* manager, const std::string& name) {
        for (const Sound& sound : manager->sounds) {
            if (sound.name == name) {
                return sound;
            }
        }
        throw std::runtime_error("no sound " + name);
    }
};

TEST_F(SoundTest, SoundsPlayByNameAndAnUnknownNameIsReported) {
    SoundManager* manager = Make();
    ASSERT_EQ(SoundManager::Instance, manager);
    manager->Play("unknown", true);
    EXPECT_TRUE(log.Has("Sound: unknown not found!"));

    manager->TicketNumberSelection();
    EXPECT_TRUE(Entry(manager, "mouseClick2").source->IsPlaying());
    EXPECT_FALSE(Entry(manager, "mouseClick1").source->IsPlaying());
    manager->BackgroundMusic1(true);
    AudioPlayer* music = Entry(manager, "gameBackground1").source;
    EXPECT_TRUE(music->Loop());
    EXPECT_FLOAT_EQ(music->Volume(), 0.35f);
    // Ten seconds of frames. The clip test below keeps the tune under 10 s and the other sounds
    // under 1 s, so a player still running here must be looping.
    Frame(60 * 10); // longer than the tune: it loops on, the pop has ended
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FALSE(Entry(manager, "mouseClick2").source->IsPlaying());
    manager->BackgroundMusic1(false);
    EXPECT_FALSE(music->IsPlaying());
}

TEST_F(SoundTest, MuteActsOnThePlayersAndTheChoiceIsKept) {
    // Stored before Make(), so the manager finds sound switched off when it starts.
    settings.SetInt("SOUND_STATUS", 0);
    std::vector<bool> told;
    // Subscribed before Make() too, because the first value expected in `told`, false, is
    // announced by the manager's startup.
    SoundManager::OnSoundOptionChanged.Add(static_cast<const void*>(this),
                                           [&](bool on) { told.push_back(on); });
    SoundManager* manager = Make();
    EXPECT_FALSE(manager->SoundStatus());
    AudioPlayer* music = Entry(manager, "gameBackground1").source;
    EXPECT_TRUE(music->Mute());

    manager->BackgroundMusic1(true); // started while muted
    // Muting silences a player without stopping it, so music started while muted is already
    // running when sound comes back and needs no second Play().
    EXPECT_TRUE(music->IsPlaying());
    manager->SetSoundStatus(true);
    EXPECT_FALSE(music->Mute());
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(settings.GetInt("SOUND_STATUS"), 1);
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
    // The event is static and outlives this test, while the handler refers to the local `told`;
    // left in place, it would be called with a dangling reference.
    SoundManager::OnSoundOptionChanged.Remove(static_cast<const void*>(this));

    // A second manager leaves the first in charge.
    Make();
    Frame();
    EXPECT_EQ(SoundManager::Instance, manager);
}

TEST_F(SoundTest, SoundIsOnOnlyForAStoredOneOrNothingStored) {
    SoundManager* manager = Make();
    const struct {
        std::optional<int> stored;
        bool on;
    } cases[] = {{std::nullopt, true}, {1, true}, {0, false}, {2, false}, {-1, false}};
    // The manager is built once and the store changes underneath it, so SoundStatus() has to look
    // at the stored value on each call. Values such as 2 and -1 count as off, while a missing key
    // counts as on.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        // Removes the previous case's value; without it the absent case could see a leftover.
        settings.DeleteKey("SOUND_STATUS");
        if (c.stored) {
            settings.SetInt("SOUND_STATUS", *c.stored);
        }
        EXPECT_EQ(manager->SoundStatus(), c.on);
    }
}

TEST_F(SoundTest, ButtonsAndTogglesClick) {
    SoundManager* manager = Make();
    AudioPlayer* click = Entry(manager, "mouseClick1").source;
    engine::Node* node = Root()->AddChild("Button");
    auto* button = node->AddComponent<engine::Button>();
    node->AddComponent<BrioButtonSound>();
    button->Click();
    EXPECT_TRUE(click->IsPlaying());

    engine::Node* toggleNode = Root()->AddChild("Toggle");
    auto* toggle = toggleNode->AddComponent<engine::Toggle>();
    toggleNode->AddComponent<BrioToggleSound>();
    for (const bool value : {true, false}) {
        // Stopped before each switch, so that a playing click can only come from this change; both
        // directions must sound.
        click->Stop();
        toggle->SetIsOn(value);
        EXPECT_TRUE(click->IsPlaying()) << value;
    }
}

TEST(SoundClips, ClipsAreShortAudibleSoundsWithinRange) {
    for (const Sound& sound : SoundClips::DefaultSounds()) {
        ASSERT_TRUE(sound.clip) << sound.name;
        const auto& samples = sound.clip->Samples();
        ASSERT_FALSE(samples.empty()) << sound.name;
        float peak = 0;
        for (float s : samples) {
            // The largest magnitude on either side of zero: above 0.05 the clip is audible, and up
            // to 1.0 it fits the sample range without clipping.
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_GT(peak, 0.05f) << sound.name;
        EXPECT_LE(peak, 1.0f) << sound.name;
        // The background tune alone loops, and so is allowed a longer length than the short
        // effects.
        EXPECT_EQ(sound.loop, sound.name == "gameBackground1");
        EXPECT_LT(sound.clip->LengthSeconds(), sound.loop ? 10.0 : 1.0) << sound.name;
    }
}

} // namespace
