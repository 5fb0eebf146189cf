#pragma once
// Gives the button of its node the standard click sound.

#include "engine/Behaviour.h"

namespace engine {
class Button;
}

class BrioButtonSound : public engine::Behaviour {
public:
    engine::Button* button = nullptr;
    void PlaySound();

protected:
    void Awake() override;
};
