#pragma once
// The base of the widgets that draw something: a colour, whether the pointer can hit it, and
// a fade multiplier (CrossFadeAlpha) kept apart from the colour's own opacity.

#include "engine/Behaviour.h"
#include "engine/Color.h"

namespace engine {

class Graphic : public Behaviour {
public:
    engine::Color Color() const { return color_; }
    void SetColor(const engine::Color& color) { color_ = color; }

    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    float FadeAlpha() const { return fadeAlpha_; }
    // Sets the fade at once and ends a running cross-fade.
    void SetFadeAlpha(float alpha);
    // Moves the fade towards `alpha` over `duration` seconds, of real time when
    // `ignoreTimeScale`, else of game time. Without a duration, or when the graphic is not
    // active and enabled, the fade takes the value at once.
    void CrossFadeAlpha(float alpha, double duration, bool ignoreTimeScale);

    // The opacity to draw with: the colour's alpha times the fade.
    float DrawnAlpha() const { return color_.a * fadeAlpha_; }

protected:
    Graphic() = default;

private:
    Routine Fade(float from, float to, double duration, bool realTime);

    engine::Color color_ = engine::Color::White();
    bool raycastTarget_ = true;
    float fadeAlpha_ = 1;
    RoutineHandle fade_;
};

} // namespace engine
