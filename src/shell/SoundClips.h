#pragma once
// The sound table of the client with clips synthesised at start: a soft click, a brighter
// pop, a low confirm tone, a rising three-note chime and a calm looping tune.

#include "shell/SoundManager.h"

#include <memory>
#include <vector>

struct SoundClips {
    static constexpr int SAMPLE_RATE = 44100;

    static std::shared_ptr<const AudioClip> Click();
    static std::shared_ptr<const AudioClip> Pop();
    static std::shared_ptr<const AudioClip> ConfirmTone();
    static std::shared_ptr<const AudioClip> Chime();
    static std::shared_ptr<const AudioClip> BackgroundTune();

    // "mouseClick1", "mouseClick2", "ticketSubmitClick", "patternWin", "gameBackground1" with
    // their volumes; only the music loops. Synthesised only when an output device is set
    // (AudioOutput::SetCurrent); otherwise silent clips of the same names and lengths.
    static std::vector<Sound> DefaultSounds();
};
