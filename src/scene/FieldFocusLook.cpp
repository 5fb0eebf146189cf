/*
 * Each late update recolours the outline from the field's current focus; both widgets are held
 * weakly, so before Watch, or once either one is destroyed, the update does nothing.
 */
#include "scene/FieldFocusLook.h"

#include "engine/Image.h"
#include "engine/InputField.h"

void FieldFocusLook::Watch(engine::InputField* field, engine::Image* outline, engine::Color normal,
                           engine::Color focused) {
    field_ = field;
    outline_ = outline;
    normal_ = normal;
    focused_ = focused;
}

void FieldFocusLook::LateUpdate() {
    engine::InputField* field = field_.Get();
    engine::Image* outline = outline_.Get();
    if (field != nullptr && outline != nullptr) {
        outline->SetColor(field->IsFocused() ? focused_ : normal_);
    }
}
