/*
 * Turns player notifications into SDL2_mixer channels. Started gets a cached chunk for the
 * player's clip, plays it on a channel the mixer picks and records that channel; Changed and
 * Stopped find it again by the player's address. Clips and chunks are keyed by address too, so
 * clips_ shares ownership of each clip: its address cannot pass to another clip while the chunk is
 * cached. Open has to succeed before an object exists, and the destructor closes what it opened.
 */
#include "app/MixerAudioOutput.h"

#include "engine/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <cstring>

std::unique_ptr<MixerAudioOutput> MixerAudioOutput::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(SAMPLE_RATE, AUDIO_S16SYS, 1, 1024) != 0) {
        error = std::string("no audio device: ") + Mix_GetError();
        // No object exists yet whose destructor would balance the SDL_InitSubSystem above.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(16);
    return std::unique_ptr<MixerAudioOutput>(new MixerAudioOutput());
}

MixerAudioOutput::~MixerAudioOutput() {
    // Playback ends before the chunks go: their samples lie in Chunk::bytes, which the map frees
    // after this body.
    Mix_HaltChannel(-1);
    for (auto& [clip, chunk] : chunks_) {
        Mix_FreeChunk(chunk.chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioOutput::ChunkFor(const AudioClip& clip) {
    if (auto found = chunks_.find(&clip); found != chunks_.end()) {
        return found->second.chunk;
    }
    // The mixer plays at one rate; a clip of another rate is resampled linearly.
    std::vector<std::int16_t> samples = clip.ToInt16();
    if (clip.SampleRate() != SAMPLE_RATE && clip.SampleRate() > 0 && !samples.empty()) {
        const double ratio = static_cast<double>(clip.SampleRate()) / SAMPLE_RATE;
        // A 22050 Hz clip has ratio 0.5, so 1000 samples become 2000; output 3 sits at 1.5,
        // halfway between samples 1 and 2.
        const auto count = static_cast<std::size_t>(static_cast<double>(samples.size()) / ratio);
        std::vector<std::int16_t> resampled(count);
        for (std::size_t i = 0; i < count; ++i) {
            const double at = static_cast<double>(i) * ratio;
            const auto j = std::min(static_cast<std::size_t>(at), samples.size() - 1);
            // At the last sample k equals j, which repeats it instead of reading past the end.
            const auto k = std::min(j + 1, samples.size() - 1);
            const double t = at - static_cast<double>(j);
            resampled[i] = static_cast<std::int16_t>(samples[j] * (1 - t) + samples[k] * t);
        }
        samples = std::move(resampled);
    }
    Chunk& entry = chunks_[&clip];
    // The chunk only points at these bytes, so they must stay in the map entry unchanged while it
    // is in use.
    entry.bytes.resize(samples.size() * sizeof(std::int16_t));
    std::memcpy(entry.bytes.data(), samples.data(), entry.bytes.size());
    entry.chunk = Mix_QuickLoad_RAW(entry.bytes.data(), static_cast<Uint32>(entry.bytes.size()));
    return entry.chunk;
}

int MixerAudioOutput::VolumeOf(const AudioPlayer& player) const {
    return player.Mute() ? 0 : static_cast<int>(std::lround(player.Volume() * MIX_MAX_VOLUME));
}

void MixerAudioOutput::Started(AudioPlayer& player) {
    const auto& clip = player.Clip();
    if (!clip) {
        return;
    }
    Stopped(player);
    clips_[clip.get()] = clip; // the chunk's samples live as long as the output
    Mix_Chunk* chunk = ChunkFor(*clip);
    if (chunk == nullptr) {
        return;
    }
    // -1 asks for a free channel, and the call fails when all 16 are busy. As a loop count, -1
    // repeats endlessly and 0 plays once.
    const int channel = Mix_PlayChannel(-1, chunk, player.Loop() ? -1 : 0);
    if (channel < 0) {
        engine::Log::Warning(std::string("Audio: cannot play ") + clip->Name() + ": " +
                             Mix_GetError());
        return;
    }
    // A channel keeps the volume of its previous sound, so it is set for each start.
    Mix_Volume(channel, VolumeOf(player));
    channels_[&player] = channel;
}

void MixerAudioOutput::Stopped(AudioPlayer& player) {
    const auto found = channels_.find(&player);
    if (found == channels_.end()) {
        return;
    }
    // The channel may have finished and gone to another sound meanwhile.
    const auto& clip = player.Clip();
    const auto chunk = clip ? chunks_.find(clip.get()) : chunks_.end();
    if (chunk != chunks_.end() && Mix_Playing(found->second) != 0 &&
        Mix_GetChunk(found->second) == chunk->second.chunk) {
        Mix_HaltChannel(found->second);
    }
    channels_.erase(found);
}

void MixerAudioOutput::Changed(AudioPlayer& player) {
    if (const auto found = channels_.find(&player); found != channels_.end()) {
        Mix_Volume(found->second, VolumeOf(player));
    }
}
