/*
 * Computes the client's sounds as sample buffers instead of loading them. Each effect starts from
 * a silent buffer, mixes decaying sine tones into it with AddTone and wraps the result with Make;
 * the background tune writes its chords directly. DefaultSounds ties the clips to the names,
 * volumes and loop flags that SoundManager plays them by.
 */
#include "shell/SoundClips.h"

#include "platform/Audio.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace {

constexpr double TWO_PI = 2 * std::numbers::pi;
// Each length serves both the synthesised clip and the silent one in DefaultSounds, which keeps
// the two equally long.
constexpr double CLICK_SECONDS = 0.035;
constexpr double POP_SECONDS = 0.09;
constexpr double CONFIRM_SECONDS = 0.3;
constexpr double CHIME_SECONDS = 0.75;
constexpr double CHORD_SECONDS = 2.0;
constexpr double TUNE_SECONDS = 4 * CHORD_SECONDS;

// A fraction of a sample is cut off: 0.035 s at 44100 Hz is 1543.5, giving 1543 samples.
std::vector<float> Silence(double seconds) {
    return std::vector<float>(static_cast<std::size_t>(seconds * SoundClips::SAMPLE_RATE), 0.0f);
}

// Adds a sine from `frequency` towards `endFrequency` at `start` seconds, with a short
// attack and an exponential decay of `decay` seconds.
void AddTone(std::vector<float>& samples, double start, double length, double frequency,
             double endFrequency, double amplitude, double decay) {
    const double rate = SoundClips::SAMPLE_RATE;
    const auto first = static_cast<std::size_t>(start * rate);
    const auto count = static_cast<std::size_t>(length * rate);
    double phase = 0;
    // The second condition drops whatever would run past the end of the buffer, so a tone can't
    // write outside it.
    for (std::size_t n = 0; n < count && first + n < samples.size(); ++n) {
        const double t = static_cast<double>(n) / rate;
        const double progress = t / length;
        // Moves linearly between the two pitches: halfway through a 700 to 1400 Hz sweep it is
        // 1050 Hz.
        const double f = frequency + (endFrequency - frequency) * progress;
        // The phase is summed sample by sample because the pitch changes on the way; sin(2 * pi *
        // f * t) with a moving f would give the wrong pitch.
        phase += TWO_PI * f / rate;
        // Rises from 0 to 1 in 4 ms, about 176 samples, so the tone starts without a click.
        const double attack = std::min(1.0, t / 0.004);
        // The tail fades to zero so no clip ends with a crack.
        const double tail = std::min(1.0, (length - t) / 0.01);
        // The exponential falls to about 37% after `decay` seconds, so a small `decay` makes a
        // tone short and dry whatever its `length`.
        const double envelope = attack * std::exp(-t / decay) * tail;
        // Added, not assigned, so several tones can sound together in one buffer.
        samples[first + n] += static_cast<float>(amplitude * envelope * std::sin(phase));
    }
}

std::shared_ptr<const AudioClip> Make(std::string name, std::vector<float> samples) {
    return std::make_shared<const AudioClip>(std::move(name), SoundClips::SAMPLE_RATE,
                                             std::move(samples));
}

} // namespace

std::shared_ptr<const AudioClip> SoundClips::Click() {
    auto samples = Silence(CLICK_SECONDS);
    AddTone(samples, 0, CLICK_SECONDS, 1800, 1500, 0.5, 0.008);
    return Make("click", std::move(samples));
}

std::shared_ptr<const AudioClip> SoundClips::Pop() {
    auto samples = Silence(POP_SECONDS);
    AddTone(samples, 0, POP_SECONDS, 700, 1400, 0.6, 0.03);
    // A quiet overtone that dies away twice as fast as the main tone, so it colours mostly the
    // start.
    AddTone(samples, 0, POP_SECONDS, 2100, 2800, 0.15, 0.015);
    return Make("pop", std::move(samples));
}

std::shared_ptr<const AudioClip> SoundClips::ConfirmTone() {
    auto samples = Silence(CONFIRM_SECONDS);
    AddTone(samples, 0, CONFIRM_SECONDS, 220, 220, 0.45, 0.15);
    // 330 Hz against 220 Hz is a ratio of 3 to 2, a fifth above the base tone.
    AddTone(samples, 0, CONFIRM_SECONDS, 330, 330, 0.25, 0.12);
    return Make("confirm", std::move(samples));
}

std::shared_ptr<const AudioClip> SoundClips::Chime() {
    // C5, E5, G5, each ringing on under the next.
    auto samples = Silence(CHIME_SECONDS);
    const double notes[] = {523.25, 659.25, 783.99};
    for (int i = 0; i < 3; ++i) {
        // Notes start at 0, 0.15 and 0.3 s, and each length is shortened by its start so that all
        // of them fade out exactly at the end of the clip.
        AddTone(samples, i * 0.15, CHIME_SECONDS - i * 0.15, notes[i], notes[i], 0.35, 0.25);
        // The same note an octave higher, much quieter and fading sooner.
        AddTone(samples, i * 0.15, CHIME_SECONDS - i * 0.15, notes[i] * 2, notes[i] * 2, 0.08,
                0.12);
    }
    return Make("chime", std::move(samples));
}

std::shared_ptr<const AudioClip> SoundClips::BackgroundTune() {
    // Four soft chords of two seconds (C, A minor, F, G), each swelling in and out, so the
    // loop joins without a seam.
    const double chords[4][3] = {{261.63, 329.63, 392.00},
                                 {220.00, 261.63, 329.63},
                                 {174.61, 220.00, 261.63},
                                 {196.00, 246.94, 293.66}};
    auto samples = Silence(TUNE_SECONDS);
    const double rate = SAMPLE_RATE;
    // 88200 samples a chord; four of them fill the 352800 of the buffer exactly, so the index
    // below stays in range.
    const auto perChord = static_cast<std::size_t>(CHORD_SECONDS * rate);
    for (std::size_t c = 0; c < 4; ++c) {
        for (std::size_t n = 0; n < perChord; ++n) {
            const double t = static_cast<double>(n) / rate;
            // Zero at both ends of a chord and 1 in its middle, which hides the jump in phase
            // where the next chord begins.
            const double swell = std::sin(std::numbers::pi * t / CHORD_SECONDS);
            double value = 0;
            for (double f : chords[c]) {
                value += std::sin(TWO_PI * f * t);
            }
            // Three sines at 0.12 each reach 0.36 at most, well inside the -1 to 1 range.
            samples[c * perChord + n] += static_cast<float>(0.12 * swell * swell * value);
        }
    }
    return Make("tune", std::move(samples));
}

std::vector<Sound> SoundClips::DefaultSounds() {
    // With no output device nothing is heard: the clips keep their names and lengths, so
    // the players run just the same, and the synthesis is skipped.
    const bool audible = dynamic_cast<NullAudioOutput*>(&AudioOutput::Current()) == nullptr;
    // Takes the maker as a function pointer, so that the synthesis runs only when `audible` holds.
    const auto clip = [audible](std::shared_ptr<const AudioClip> (*make)(), const char* name,
                                double seconds) {
        return audible ? make() : Make(name, Silence(seconds));
    };
    // SoundManager looks sounds up by these exact names, so a renamed entry must be renamed there
    // too. The null players are filled in by SoundManager::Awake.
    std::vector<Sound> sounds;
    sounds.push_back(
        Sound{"mouseClick1", clip(Click, "click", CLICK_SECONDS), 0.6f, false, nullptr});
    sounds.push_back(Sound{"mouseClick2", clip(Pop, "pop", POP_SECONDS), 0.8f, false, nullptr});
    sounds.push_back(Sound{"ticketSubmitClick", clip(ConfirmTone, "confirm", CONFIRM_SECONDS), 0.8f,
                           false, nullptr});
    sounds.push_back(
        Sound{"patternWin", clip(Chime, "chime", CHIME_SECONDS), 1.0f, false, nullptr});
    sounds.push_back(
        Sound{"gameBackground1", clip(BackgroundTune, "tune", TUNE_SECONDS), 0.35f, true, nullptr});
    return sounds;
}
