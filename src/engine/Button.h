#pragma once
// A push button: Click() (from the front end or the automatic player) runs the onClick
// listeners when the button takes input.

#include "engine/Event.h"
#include "engine/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    // Returns whether the listeners ran.
    bool Click();

    Event<> onClick;
};

} // namespace engine
