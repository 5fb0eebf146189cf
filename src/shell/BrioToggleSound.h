#pragma once
// Gives the toggle of its node the standard click sound, on and off alike.

#include "engine/Behaviour.h"

namespace engine {
class Toggle;
}

class BrioToggleSound : public engine::Behaviour {
public:
    engine::Toggle* toggle = nullptr;
    void PlaySound(bool isOn);

protected:
    void Awake() override;
};
