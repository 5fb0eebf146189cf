// The synthesiser of a build without a speech library: it never speaks, and says why.

#include "platform/SpeechSynthesizer.h"

namespace {

class SpeechUnavailable final : public SpeechSynthesizer {
public:
    Result Speak(const std::string&, const std::string&) override {
        return {nullptr, "this build has no speech synthesis"};
    }
};

} // namespace

std::unique_ptr<SpeechSynthesizer> SpeechSynthesizer::CreateDefault(const std::string&) {
    return std::make_unique<SpeechUnavailable>();
}
