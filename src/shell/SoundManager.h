#pragma once
// Every sound effect and the game music, played by name, and the player's sound on/off
// choice kept across runs under "SOUND_STATUS". Muting acts on the players, not on the
// calls: with sound off, sounds still start and stop (the music keeps playing), unheard.

#include "engine/Behaviour.h"
#include "shell/Delegates.h"

#include <memory>
#include <string>
#include <vector>

class AudioClip;
class AudioPlayer;

struct Sound {
    std::string name;
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    bool loop = false;
    // Made on the manager's node at creation.
    AudioPlayer* source = nullptr;
};

class SoundManager : public engine::Behaviour {
public:
    static constexpr const char* SOUND_STATUS = "SOUND_STATUS";

    static SoundManager* Instance;
    static BrioDelegateEvent OnSoundOptionChanged;

    std::vector<Sound> sounds;

    explicit SoundManager(std::vector<Sound> sounds = {});

    // Starts the named sound from its beginning, or stops it.
    void Play(const std::string& name, bool play);
    void MouseClick1();
    void TicketNumberSelection();
    void TicketSubmitClick();
    void PatternWinSound();
    void BackgroundMusic1(bool play);

    bool SoundStatus() const;
    void SetSoundStatus(bool on);

protected:
    void Awake() override;
    void OnDestroy() override;
};
