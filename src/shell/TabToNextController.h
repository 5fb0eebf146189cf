#pragma once
// On an input field: Tab while it has the focus gives the focus to `nextField`.

#include "engine/Behaviour.h"
#include "engine/Weak.h"

#include <cstdint>

namespace engine {
class InputField;
}

class TabToNextController : public engine::Behaviour {
public:
    // Looked at every frame, so a weak handle: a field destroyed elsewhere reads as unset.
    engine::Weak<engine::InputField> nextField;

protected:
    void Update() override;
};
