#pragma once
// An on/off switch. Changing the value through SetIsOn or Click raises onValueChanged;
// SetIsOnWithoutNotify shows a value without running the listeners. The optional check mark
// graphic is shown fully when on and hidden (faded out) when off.

#include "engine/Event.h"
#include "engine/Graphic.h"
#include "engine/Selectable.h"
#include "engine/Weak.h"

namespace engine {

class Toggle : public Selectable {
public:
    bool IsOn() const { return isOn_; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool isOn);
    void SetIsOnWithoutNotify(bool isOn);
    // Flips the value when the toggle takes input; returns whether it did.
    bool Click();

    Graphic* CheckMark() const { return checkMark_.Get(); }
    void SetCheckMark(Graphic* graphic);

    Event<bool> onValueChanged;

private:
    void ShowCheckMark();

    bool isOn_ = false;
    Weak<Graphic> checkMark_;
};

} // namespace engine
