/*
 * Speaks short bingo calls into memory clips and checks the outcome without playing them. A result
 * carries either a clip with an empty error, or no clip and an error text.
 */
#include "platform/SpeechSynthesizer.h"

#include "platform/Audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

TEST(SpeechSynthesizerTest, SpeaksACallIntoAClipWithoutAnAudioDevice) {
    auto synthesizer = SpeechSynthesizer::CreateDefault();
    const SpeechSynthesizer::Result spoken = synthesizer->Speak("B 7", "B 7");
    ASSERT_TRUE(spoken.clip) << spoken.error;
    EXPECT_EQ(spoken.error, "");
    EXPECT_EQ(spoken.clip->Name(), "B 7");
    // Two short words: well under three seconds, and audible.
    EXPECT_GT(spoken.clip->LengthSeconds(), 0.3);
    EXPECT_LT(spoken.clip->LengthSeconds(), 3.0);
    const auto& samples = spoken.clip->Samples();
    // Samples swing both ways around zero, so they are compared by size: -0.8 counts as louder
    // than 0.3, and the outer abs turns it into 0.8.
    const float loudest = std::abs(*std::max_element(
        samples.begin(), samples.end(), [](float a, float b) { return std::abs(a) < std::abs(b); }));
    EXPECT_GT(loudest, 0.05f);
}

TEST(SpeechSynthesizerTest, MissingVoiceDataGivesNoClipAndSaysWhere) {
    auto synthesizer = SpeechSynthesizer::CreateDefault("/nonexistent/voice-data");
    const SpeechSynthesizer::Result spoken = synthesizer->Speak("O 75", "O 75");
    EXPECT_FALSE(spoken.clip);
    // The error must name the folder that was tried.
    EXPECT_NE(spoken.error.find("/nonexistent/voice-data"), std::string::npos) << spoken.error;
}

} // namespace
