#pragma once
// On an input field: Tab while it has the focus gives the focus to `nextField`.

#include "engine/Behaviour.h"

#include <cstdint>

namespace engine {
class InputField;
}

class TabToNextController : public engine::Behaviour {
public:
    engine::InputField* nextField = nullptr;

protected:
    void Update() override;
};
