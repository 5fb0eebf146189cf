/*
 * Gives each entry of the sound table its own player and starts or stops players by name. Awake
 * must run first: it claims Instance, creates the players and applies the stored on/off choice.
 * The short methods such as MouseClick1 only bind a fixed name to Play.
 */
#include "shell/SoundManager.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/SettingsStore.h"
#include "platform/Audio.h"
#include "engine/Services.h"

#include <utility>

SoundManager* SoundManager::Instance = nullptr;
BrioDelegateEvent SoundManager::OnSoundOptionChanged;

SoundManager::SoundManager(std::vector<Sound> sounds) : sounds(std::move(sounds)) {}

void SoundManager::Awake() {
    // A second manager removes itself before creating players, leaving the first one and its
    // sounds in place.
    if (Instance != nullptr && Instance != this) {
        engine::Destroy(this);
        return;
    }
    Instance = this;
    // Iterates by reference, because the new player has to be stored in the table entry itself.
    for (Sound& sound : sounds) {
        sound.source = GetNode()->AddComponent<AudioPlayer>();
        sound.source->SetClip(sound.clip);
        sound.source->SetLoop(sound.loop);
        sound.source->SetVolume(sound.volume);
    }
    // Mutes the new players if sound is off; it also writes the choice back and notifies the
    // listeners once at start.
    SetSoundStatus(SoundStatus());
}

void SoundManager::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the manager still in use.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void SoundManager::Play(const std::string& name, bool play) {
    for (Sound& sound : sounds) {
        if (sound.name != name) {
            continue;
        }
        // The name is known but its player is gone, so this ends quietly, without the "not found"
        // warning.
        if (sound.source == nullptr || sound.source->IsDestroyed()) {
            return;
        }
        if (play) {
            sound.source->Play();
        } else {
            sound.source->Stop();
        }
        return;
    }
    engine::Log::Warning("Sound: " + name + " not found!");
}

void SoundManager::MouseClick1() {
    Play("mouseClick1", true);
}

void SoundManager::TicketNumberSelection() {
    Play("mouseClick2", true);
}

void SoundManager::TicketSubmitClick() {
    Play("ticketSubmitClick", true);
}

void SoundManager::PatternWinSound() {
    Play("patternWin", true);
}

void SoundManager::BackgroundMusic1(bool play) {
    Play("gameBackground1", play);
}

bool SoundManager::SoundStatus() const {
    const engine::SettingsStore* settings = engine::Services::Get().settings;
    // Sound counts as on when there is no store; a stored value other than 1 reads as off.
    return (settings != nullptr ? settings->GetInt(SOUND_STATUS, 1) : 1) == 1;
}

void SoundManager::SetSoundStatus(bool on) {
    if (engine::SettingsStore* settings = engine::Services::Get().settings) {
        settings->SetInt(SOUND_STATUS, on ? 1 : 0);
    } else {
        engine::Log::Error("SoundManager: no stored settings, the sound choice is not kept");
    }
    // Runs even when nothing could be stored, so the choice still holds for this run.
    for (Sound& sound : sounds) {
        if (sound.source != nullptr && !sound.source->IsDestroyed()) {
            sound.source->SetMute(!on);
        }
    }
    OnSoundOptionChanged.Invoke(on);
}
