/*
 * Keeps playback state in AudioPlayer and reports changes to the current AudioOutput. The player
 * counts its own position from frame time rather than asking the output, so clips end on time even
 * with the silent one. State is changed before the output is told, so an output reading the player
 * sees the new values.
 */
#include "platform/Audio.h"

#include "engine/Time.h"

#include <algorithm>
#include <cmath>
#include <utility>

// A rate of at least 1 keeps LengthSeconds from dividing by zero.
AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(std::max(1, sampleRate)), samples_(std::move(samples)) {}

double AudioClip::LengthSeconds() const {
    return static_cast<double>(samples_.size()) / sampleRate_;
}

std::vector<std::int16_t> AudioClip::ToInt16() const {
    std::vector<std::int16_t> out;
    out.reserve(samples_.size());
    for (float sample : samples_) {
        const float clipped = std::clamp(sample, -1.0f, 1.0f);
        // Scaling by 32767 keeps both ends in range: 1.5 is clipped and gives 32767, and -1 gives
        // -32767.
        out.push_back(static_cast<std::int16_t>(std::lround(clipped * 32767.0f)));
    }
    return out;
}

namespace {
AudioOutput* currentOutput = nullptr;
}

AudioOutput& AudioOutput::Current() {
    static NullAudioOutput silent;
    return currentOutput != nullptr ? *currentOutput : silent;
}

// Passing null brings back the silent output.
void AudioOutput::SetCurrent(AudioOutput* output) {
    currentOutput = output;
}

void AudioPlayer::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Stopping first lets the output see the old clip in its Stopped call.
    if (playing_) {
        Stop();
    }
    clip_ = std::move(clip);
}

void AudioPlayer::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioOutput::Current().Changed(*this);
}

void AudioPlayer::SetMute(bool mute) {
    if (mute_ == mute) {
        return;
    }
    mute_ = mute;
    AudioOutput::Current().Changed(*this);
}

void AudioPlayer::Play() {
    if (!clip_) {
        return;
    }
    position_ = 0;
    playing_ = true;
    AudioOutput::Current().Started(*this);
}

void AudioPlayer::Stop() {
    if (!playing_) {
        return;
    }
    playing_ = false;
    position_ = 0;
    AudioOutput::Current().Stopped(*this);
}

void AudioPlayer::Update() {
    if (!playing_ || !clip_) {
        return;
    }
    position_ += engine::Time::UnscaledDeltaTime();
    const double length = clip_->LengthSeconds();
    if (position_ < length) {
        return;
    }
    // The overshoot is carried over: at 2.1 s in a 2 s clip, the position becomes 0.1. An empty
    // clip stops even when looping, since a remainder by zero is not a number.
    if (loop_ && length > 0) {
        position_ = std::fmod(position_, length);
    } else {
        Stop();
    }
}

void AudioPlayer::OnDisable() {
    Stop();
}
