#include "shell/TabToNextController.h"

#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/Time.h"

namespace {
// One move per Tab press: the field that just took the focus must not pass it on again in
// the same frame.
std::int64_t lastMoveFrame = -1;
} // namespace

void TabToNextController::Update() {
    if (!nextField || !engine::Input::GetKeyDown(engine::Key::Tab) ||
        lastMoveFrame == engine::Time::FrameCount()) {
        return;
    }
    auto* field = GetComponent<engine::InputField>();
    if (field == nullptr || !field->IsFocused()) {
        return;
    }
    lastMoveFrame = engine::Time::FrameCount();
    nextField->ActivateInputField();
}
