/*
 * Keeps the on/off value, its check mark and its listeners in step; every change of value goes
 * through SetIsOnWithoutNotify.
 */
#include "engine/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool isOn) {
    if (isOn_ == isOn) {
        return;
    }
    // The value and mark change first, so a listener reading IsOn gets the new value.
    SetIsOnWithoutNotify(isOn);
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool isOn) {
    isOn_ = isOn;
    ShowCheckMark();
}

bool Toggle::Click() {
    if (!IsInteractable()) {
        return false;
    }
    SetIsOn(!isOn_);
    return true;
}

void Toggle::SetCheckMark(Graphic* graphic) {
    checkMark_ = graphic;
    ShowCheckMark();
}

void Toggle::ShowCheckMark() {
    if (Graphic* mark = checkMark_.Get()) {
        mark->SetFadeAlpha(isOn_ ? 1.0f : 0.0f);
    }
}

} // namespace engine
