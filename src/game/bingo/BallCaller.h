#pragma once
// The ball caller: an optional voice that calls each drawn number as "B 7" (the column's
// letter, then the number). The words are synthesised into a clip the first time a number is
// called and kept; they play through an audio player of their own, which the sound setting
// mutes like every other sound. Off until the player turns it on in the settings.
//
// It fails soft: when the synthesiser cannot speak (no voice data, or a build without speech)
// the reason is logged once and the game goes on without a voice.

#include "engine/Behaviour.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class AudioClip;
class AudioPlayer;
class SpeechSynthesizer;
struct WithdrawNumberData;

class BallCaller : public engine::Behaviour {
public:
    static constexpr std::int32_t HIGHEST_NUMBER = 75;
    static constexpr float VOLUME = 1.0f;

    // Set by the screen design; without one the caller stays silent.
    std::unique_ptr<SpeechSynthesizer> synthesizer;

    BallCaller();
    ~BallCaller() override;

    // "B 7", "O 75"; a number outside 1 to 75 is called without a letter.
    static std::string CallText(std::int32_t number);
    // Calls a newly drawn number, when the setting is on.
    void CallNumber(const WithdrawNumberData& data);

    AudioPlayer* Player() const { return player_; }
    // The synthesiser could not speak; nothing more is tried this run.
    bool Unavailable() const { return unavailable_; }

protected:
    void Awake() override;

private:
    std::shared_ptr<const AudioClip> ClipFor(std::int32_t number);

    AudioPlayer* player_ = nullptr;
    std::array<std::shared_ptr<const AudioClip>, HIGHEST_NUMBER + 1> clips_;
    bool unavailable_ = false;
};
