// The desktop synthesiser: espeak-ng, synchronous, into memory. The library keeps one global
// state, so it is initialised once per process, with the first data folder that works.

#include "platform/SpeechSynthesizer.h"

#include "platform/Audio.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace {

constexpr const char* VOICE = "en";

struct Capture {
    std::vector<float> samples;
};

int Collect(short* wav, int count, espeak_EVENT* events) {
    if (wav == nullptr || events == nullptr || events->user_data == nullptr) {
        return 0;
    }
    auto* capture = static_cast<Capture*>(events->user_data);
    for (int i = 0; i < count; ++i) {
        capture->samples.push_back(static_cast<float>(wav[i]) / 32768.0f);
    }
    return 0;
}

// The library's state for this process: the sample rate once initialised, or why not.
struct Library {
    int sampleRate = 0;
    std::string error;
    std::string dataPath;
};

Library& Shared() {
    static Library library;
    return library;
}

// The folder espeak-ng reads when none is given (its environment variable, or its build's).
std::string DefaultDataPath() {
    espeak_ng_InitializePath(nullptr);
    const char* path = nullptr;
    espeak_Info(&path);
    return path != nullptr ? path : "";
}

bool Initialise(const std::string& wanted, std::string& error) {
    Library& library = Shared();
    if (wanted.empty() && library.sampleRate > 0) {
        return true;
    }
    const std::string path = wanted.empty() ? DefaultDataPath() : wanted;
    // Checked first: without its phoneme tables the library prints and fails deep inside.
    std::error_code ignored;
    if (path.empty() || !std::filesystem::exists(std::filesystem::path(path) / "phontab", ignored)) {
        error = "no espeak-ng voice data in \"" + path + "\"";
        return false;
    }
    if (library.sampleRate > 0) {
        return true;
    }
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, path.c_str(), 0);
    if (rate <= 0) {
        error = "espeak-ng did not start with the voice data in \"" + path + "\"";
        return false;
    }
    if (espeak_SetVoiceByName(VOICE) != EE_OK) {
        error = std::string("espeak-ng has no voice \"") + VOICE + "\"";
        return false;
    }
    espeak_SetSynthCallback(Collect);
    library.sampleRate = rate;
    library.dataPath = path;
    return true;
}

class EspeakSynthesizer final : public SpeechSynthesizer {
public:
    explicit EspeakSynthesizer(std::string dataPath) : dataPath_(std::move(dataPath)) {}

    Result Speak(const std::string& name, const std::string& text) override {
        Result result;
        if (!Initialise(dataPath_, result.error)) {
            return result;
        }
        Capture capture;
        const espeak_ERROR status =
            espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                         nullptr, &capture);
        if (status != EE_OK || capture.samples.empty()) {
            result.error = "espeak-ng could not speak \"" + text + "\"";
            return result;
        }
        result.clip =
            std::make_shared<AudioClip>(name, Shared().sampleRate, std::move(capture.samples));
        return result;
    }

private:
    std::string dataPath_;
};

} // namespace

std::unique_ptr<SpeechSynthesizer> SpeechSynthesizer::CreateDefault(const std::string& dataPath) {
    return std::make_unique<EspeakSynthesizer>(dataPath);
}
