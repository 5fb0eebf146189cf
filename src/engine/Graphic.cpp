/*
 * Changes the fade multiplier at once or step by step in a routine. Both setters stop the running
 * routine first, so an older fade cannot overwrite the new value in a later frame.
 */
#include "engine/Graphic.h"

#include "engine/Time.h"

namespace engine {

void Graphic::SetFadeAlpha(float alpha) {
    StopRoutine(fade_);
    fadeAlpha_ = Clamp01(alpha);
}

void Graphic::CrossFadeAlpha(float alpha, double duration, bool ignoreTimeScale) {
    StopRoutine(fade_);
    alpha = Clamp01(alpha);
    // Written as a negated test so that a NaN duration also takes the value at once.
    if (!(duration > 0) || !IsActiveAndEnabled()) {
        fadeAlpha_ = alpha;
        return;
    }
    fade_ = StartRoutine(Fade(fadeAlpha_, alpha, duration, ignoreTimeScale));
}

Routine Graphic::Fade(float from, float to, double duration, bool realTime) {
    double elapsed = 0;
    while (elapsed < duration) {
        co_await NextFrame{};
        elapsed += realTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
        fadeAlpha_ = Lerp(from, to, static_cast<float>(elapsed / duration));
    }
}

} // namespace engine
