#pragma once
// The sound players made audible through SDL2_mixer: each clip becomes a mixer chunk once,
// each playing player holds a mixer channel with its volume (0 when muted).

#include "platform/Audio.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

class MixerAudioOutput final : public AudioOutput {
public:
    static constexpr int SAMPLE_RATE = 44100;

    // Null (and the reason) when there is no audio device.
    static std::unique_ptr<MixerAudioOutput> Open(std::string& error);
    ~MixerAudioOutput() override;

    void Started(AudioPlayer& player) override;
    void Stopped(AudioPlayer& player) override;
    void Changed(AudioPlayer& player) override;

private:
    MixerAudioOutput() = default;
    struct Chunk {
        std::vector<std::uint8_t> bytes;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    int VolumeOf(const AudioPlayer& player) const;

    std::map<const AudioClip*, std::shared_ptr<const AudioClip>> clips_;
    std::map<const AudioClip*, Chunk> chunks_;
    std::map<const AudioPlayer*, int> channels_;
};
