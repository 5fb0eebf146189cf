/*
 * Plays sounds in the page: the methods give clips and voices integer ids, and the bingo_audio_
 * functions act on those ids in Module.bingoAudio. The constructor creates that object, which the
 * other functions need. Until the first pointer, key or touch event creates the AudioContext,
 * looping voices wait and others are only counted; then the waiting ones start. Each start of a
 * player gets a new voice id, so the end of an old sound cannot remove a newer one.
 */
#include "app/web/WebAudioOutput.h"

#include <emscripten/emscripten.h>

// The page's side. `Module.bingoAudio` keeps the clips, the sounding voices and what was
// played (`played` with sound, `muted` at gain 0, `early` before the first gesture) for the
// page and its tests to see.
EM_JS(void, bingo_audio_open, (), {
    const audio = { context: null, clips: new Map(), voices: new Map(), waiting: new Map(),
                    played: 0, muted: 0, early: 0 };
    Module.bingoAudio = audio;
    const unlock = () => {
        if (audio.context) return;
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        audio.context = new Context();
        audio.context.resume();
        audio.waiting.forEach((wait, voice) => audio.start(voice, wait.clip, wait.loop, wait.gain));
        audio.waiting.clear();
        for (const name of ["pointerdown", "keydown", "touchend"]) window.removeEventListener(name, unlock, true);
    };
    for (const name of ["pointerdown", "keydown", "touchend"]) window.addEventListener(name, unlock, true);
    audio.start = (voice, clip, loop, gain) => {
        const samples = audio.clips.get(clip);
        if (!samples || samples.data.length === 0) return;
        const context = audio.context;
        if (!samples.buffer) {
            // Made at a clip's first start, because it needs the context, and reused afterwards.
            // It keeps the clip's own rate and the browser converts it: 22050 samples at 22050 Hz
            // last one second.
            samples.buffer = context.createBuffer(1, samples.data.length, samples.rate);
            samples.buffer.copyToChannel(samples.data, 0);
        }
        const source = context.createBufferSource();
        source.buffer = samples.buffer;
        source.loop = loop;
        const volume = context.createGain();
        volume.gain.value = gain;
        source.connect(volume).connect(context.destination);
        source.onended = () => {
            const sounding = audio.voices.get(voice);
            if (sounding && sounding.source === source) audio.voices.delete(voice);
        };
        audio.voices.set(voice, { source, volume });
        source.start();
        if (gain > 0) audio.played += 1; else audio.muted += 1;
    };
});

// `samples` arrives as a byte offset into the module's memory, while `count` is in floats.
EM_JS(void, bingo_audio_clip, (int clip, int rate, const float* samples, int count), {
    // A copy: the module's memory may move.
    const data = new Float32Array(HEAPF32.buffer, samples, count).slice();
    Module.bingoAudio.clips.set(clip, { rate, data, buffer: null });
});

// Without a context a loop is kept together with its gain, to begin at the first gesture; a
// one-shot is dropped rather than heard late.
EM_JS(void, bingo_audio_play, (int voice, int clip, int loop, double gain), {
    const audio = Module.bingoAudio;
    if (audio.context) return audio.start(voice, clip, loop !== 0, gain);
    if (loop !== 0) audio.waiting.set(voice, { clip, loop: true, gain });
    else audio.early += 1;
});

// Covers both states: a waiting loop is forgotten so that the first gesture does not start it, and
// a sounding one is stopped. A voice that already ended is no longer in the map, and nothing
// happens.
EM_JS(void, bingo_audio_stop, (int voice), {
    const audio = Module.bingoAudio;
    audio.waiting.delete(voice);
    const sounding = audio.voices.get(voice);
    if (!sounding) return;
    audio.voices.delete(voice);
    sounding.source.onended = null;
    sounding.source.stop();
});

// A waiting loop takes the new gain too, so one muted before the first tap starts at 0.
EM_JS(void, bingo_audio_gain, (int voice, double gain), {
    const audio = Module.bingoAudio;
    const waiting = audio.waiting.get(voice);
    if (waiting) waiting.gain = gain;
    const sounding = audio.voices.get(voice);
    if (sounding) sounding.volume.gain.value = gain;
});

namespace {

// Muting only sets the gain to 0; the voice runs on, and unmuting picks the sound up where it has
// got to.
double GainOf(const AudioPlayer& player) {
    return player.Mute() ? 0.0 : static_cast<double>(player.Volume());
}

} // namespace

WebAudioOutput::WebAudioOutput() {
    bingo_audio_open();
}

int WebAudioOutput::ClipId(const std::shared_ptr<const AudioClip>& clip) {
    if (const auto found = clips_.find(clip.get()); found != clips_.end()) {
        return found->second.first;
    }
    // Clips and voices share one counter: the first sound gets clip 1 and voice 2, and playing it
    // again keeps clip 1 but takes voice 3.
    const int id = nextId_++;
    // The clip stays alive as long as the page may hold its id.
    clips_[clip.get()] = {id, clip};
    const auto& samples = clip->Samples();
    bingo_audio_clip(id, clip->SampleRate(), samples.data(), static_cast<int>(samples.size()));
    return id;
}

void WebAudioOutput::Started(AudioPlayer& player) {
    const auto& clip = player.Clip();
    // The page's createBuffer does not accept a rate of zero or less.
    if (!clip || clip->SampleRate() <= 0) {
        return;
    }
    // Overwriting the map entry alone would lose the old voice's id and leave a loop that nothing
    // can stop.
    Stopped(player);
    const int clipId = ClipId(clip);
    const int voice = nextId_++;
    voices_[&player] = voice;
    bingo_audio_play(voice, clipId, player.Loop() ? 1 : 0, GainOf(player));
}

void WebAudioOutput::Stopped(AudioPlayer& player) {
    // A one-shot that ended by itself still has its entry here; the page ignores its id and the
    // entry goes.
    if (const auto found = voices_.find(&player); found != voices_.end()) {
        bingo_audio_stop(found->second);
        voices_.erase(found);
    }
}

void WebAudioOutput::Changed(AudioPlayer& player) {
    if (const auto found = voices_.find(&player); found != voices_.end()) {
        bingo_audio_gain(found->second, GainOf(player));
    }
}
