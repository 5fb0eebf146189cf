#pragma once
// Text to speech into an audio clip, so that spoken words play through the same players as
// every other sound (and can be tested without an audio device). The desktop build speaks with
// the system's espeak-ng library; a build without it gets a synthesiser that says it cannot
// speak. Synthesis runs on the caller's thread and fails soft: missing voice data gives no
// clip and the reason.

#include <memory>
#include <string>

class AudioClip;

class SpeechSynthesizer {
public:
    struct Result {
        std::shared_ptr<const AudioClip> clip;
        // Why there is no clip; empty when there is one.
        std::string error;
    };

    virtual ~SpeechSynthesizer() = default;
    // The clip is named `name`.
    virtual Result Speak(const std::string& name, const std::string& text) = 0;

    // The platform's synthesiser. `dataPath` is the folder of the voice data; empty for the
    // library's own.
    static std::unique_ptr<SpeechSynthesizer> CreateDefault(const std::string& dataPath = {});
};
