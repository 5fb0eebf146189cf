#pragma once
// Shows whether an input field has the focus: its outline turns accent while focused.

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Weak.h"

namespace engine {
class InputField;
class Image;
} // namespace engine

class FieldFocusLook : public engine::Behaviour {
public:
    void Watch(engine::InputField* field, engine::Image* outline, engine::Color normal,
               engine::Color focused);

protected:
    void LateUpdate() override;

private:
    engine::Weak<engine::InputField> field_;
    engine::Weak<engine::Image> outline_;
    engine::Color normal_;
    engine::Color focused_;
};
