#pragma once
// The parts the account forms are built from: a field with its caption above it, a password
// field with the eye control, the three-field date box, a read-only field that opens a picker
// when tapped, and the accent text link under a form's button.

#include "engine/InputField.h"
#include "engine/Math.h"
#include "scene/Theme.h"

#include <memory>
#include <string>

namespace engine {
class Button;
class Image;
class Node;
class Toggle;
struct Sprite;
} // namespace engine

class DatePickerInputBox;

struct FormFields {
    static constexpr const char* EYE_TOGGLE_NAME = "Toggle - Show Password";
    static constexpr const char* PICKER_BUTTON_NAME = "Button - Pick";

    // A field centred at `position` of `parent`, its caption above it.
    static engine::InputField*
    Field(engine::Node* parent, const std::string& name, const std::string& caption,
          const std::string& placeholder, engine::Vec2 position, float width = Theme::FIELD_WIDTH,
          engine::InputField::ContentType type = engine::InputField::ContentType::Standard);
    // A masked field with the eye control at its right end ("Toggle - Show Password").
    struct Password {
        engine::InputField* field = nullptr;
        engine::Toggle* eye = nullptr;
        engine::Image* eyeImage = nullptr;
    };
    static Password PasswordField(engine::Node* parent, const std::string& name,
                                  const std::string& caption, engine::Vec2 position,
                                  float width = Theme::FIELD_WIDTH);
    // A read-only field covered by a transparent button ("Button - Pick") that opens a picker.
    static engine::Button* PickerCover(engine::InputField* field);
    // Day, month and year fields side by side; the box's node is returned through the box.
    static DatePickerInputBox* DateBox(engine::Node* parent, const std::string& name,
                                       engine::Vec2 position, float width = Theme::FIELD_WIDTH);
    // Accent text on a transparent, clickable strip.
    static engine::Button* TextLink(engine::Node* parent, const std::string& name,
                                    const std::string& text, engine::Vec2 position,
                                    float width = 400);
    // The eye picture: open while a password is readable, struck through while it is masked.
    static std::shared_ptr<const engine::Sprite> EyeSprite(bool open);
    // A chevron pointing along (dx, dy), y down; a minus bar for (0, 0).
    static std::shared_ptr<const engine::Sprite> Arrow(int dx, int dy);
};
