#pragma once
// Audio: a clip of mono samples, a player component that holds the playback state (clip,
// volume, loop, mute, playing, position) and an output that makes it heard. The desktop front
// end implements AudioOutput with SDL2_mixer; without one the silent output keeps state only,
// so everything above works the same with and without sound hardware.

#include "engine/Behaviour.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Mono samples in -1..1 at a sample rate.
class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    const std::vector<float>& Samples() const { return samples_; }
    double LengthSeconds() const;
    // The samples as signed 16-bit values, clipped to range.
    std::vector<std::int16_t> ToInt16() const;

private:
    std::string name_;
    int sampleRate_;
    std::vector<float> samples_;
};

class AudioPlayer;

// Told about every change of a player that affects what is heard.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void Started(AudioPlayer& player) = 0;
    virtual void Stopped(AudioPlayer& player) = 0;
    // Volume or mute changed.
    virtual void Changed(AudioPlayer& player) = 0;

    // The output players use; the silent one when none was set. Not owned.
    static AudioOutput& Current();
    static void SetCurrent(AudioOutput* output);
};

class NullAudioOutput final : public AudioOutput {
public:
    void Started(AudioPlayer&) override {}
    void Stopped(AudioPlayer&) override {}
    void Changed(AudioPlayer&) override {}
};

class AudioPlayer : public engine::Behaviour {
public:
    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float Volume() const { return volume_; }
    // Clamped to 0..1.
    void SetVolume(float volume);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool Mute() const { return mute_; }
    void SetMute(bool mute);

    // Starts the clip from its beginning (again, when it is playing). Nothing without a clip.
    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    // Seconds into the clip.
    double Position() const { return position_; }

protected:
    // Playback time follows real frame time; a clip that is not looping ends by itself.
    void Update() override;
    void OnDisable() override;

private:
    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool playing_ = false;
    double position_ = 0;
};
