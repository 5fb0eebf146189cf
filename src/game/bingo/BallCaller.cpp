/*
 * Turns a drawn number into speech. CallNumber asks ClipFor for a clip, which comes from the
 * per-number cache or is synthesised from CallText, and plays it on the audio player that Awake
 * adds to the node. Awake must therefore run before a number is called. A failed synthesis sets
 * unavailable_, and CallNumber then returns early.
 */
#include "game/bingo/BallCaller.h"

#include "account/PlayPreferences.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "net/GameRecords.h"
#include "platform/Audio.h"
#include "platform/SpeechSynthesizer.h"
#include "shell/SoundManager.h"

BallCaller::BallCaller() = default;
// Defaulted here because the header only forward-declares SpeechSynthesizer, and destroying the
// unique_ptr needs the complete type.
BallCaller::~BallCaller() = default;

void BallCaller::Awake() {
    player_ = GetNode()->AddComponent<AudioPlayer>();
    player_->SetVolume(VOLUME);
    player_->SetMute(SoundManager::Instance != nullptr && !SoundManager::Instance->SoundStatus());
    SoundManager::OnSoundOptionChanged.Add(this, [this](bool on) { player_->SetMute(!on); });
}

std::string BallCaller::CallText(std::int32_t number) {
    if (number < 1 || number > HIGHEST_NUMBER) {
        return std::to_string(number);
    }
    // Fifteen numbers share a letter: 15 gives 14 / 15 = 0, B, while 16 gives 15 / 15 = 1, I, and
    // 75 gives 4, O.
    static constexpr char LETTERS[] = {'B', 'I', 'N', 'G', 'O'};
    return std::string(1, LETTERS[(number - 1) / 15]) + " " + std::to_string(number);
}

std::shared_ptr<const AudioClip> BallCaller::ClipFor(std::int32_t number) {
    // Numbers outside 0 to 75 have no slot in clips_, so they are synthesised again at each call.
    const bool cached = number >= 0 && number <= HIGHEST_NUMBER;
    if (cached && clips_[static_cast<std::size_t>(number)]) {
        return clips_[static_cast<std::size_t>(number)];
    }
    const std::string text = CallText(number);
    SpeechSynthesizer::Result spoken =
        synthesizer ? synthesizer->Speak(text, text)
                    : SpeechSynthesizer::Result{nullptr, "no speech synthesiser"};
    if (!spoken.clip) {
        unavailable_ = true;
        engine::Log::Warning("BallCaller: no voice, the numbers are not called: " + spoken.error);
        return nullptr;
    }
    if (cached) {
        clips_[static_cast<std::size_t>(number)] = spoken.clip;
    }
    return spoken.clip;
}

void BallCaller::CallNumber(const WithdrawNumberData& data) {
    if (unavailable_ || !PlayPreferences::BallCaller()) {
        return;
    }
    if (auto clip = ClipFor(data.number)) {
        player_->SetClip(std::move(clip));
        player_->Play();
    }
}
