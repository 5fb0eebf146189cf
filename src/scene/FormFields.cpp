/*
 * Builds the account forms' widgets as node trees under a parent the caller supplies and returns
 * the components the caller has to wire. PasswordField starts from Field, which wraps
 * PrefabInputField, and PickerCover takes a field that already exists. DateBox connects its own
 * end-of-edit handlers, while the eye toggle, picker button and text link come back without any.
 * The icons are drawn on a 64 by 64 canvas at each call, so a caller that needs one often should
 * keep the returned sprite.
 */
#include "scene/FormFields.h"

#include "account/DatePickerInputBox.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "scene/PixelCanvas.h"
#include "scene/Prefabs.h"
#include "scene/SceneNodes.h"
#include "scene/Theme.h"

namespace {

using engine::Alignment;
using engine::Color;

constexpr float EYE_SIZE = 56;
constexpr float EYE_MARGIN = 12;
constexpr float DATE_GAP = 24;

void Caption(engine::Node* parent, const std::string& name, const std::string& text,
             engine::Vec2 fieldPosition, float width) {
    // The caption hangs on the parent, not on the field, and uses the same centre anchor, so a
    // field moved later leaves its caption behind.
    engine::Node* node = SceneNodes::Place(
        parent, "Caption - " + name, {0.5f, 0.5f},
        {fieldPosition.x, fieldPosition.y + Theme::FIELD_CAPTION_OFFSET},
        {width, Theme::FIELD_CAPTION_HEIGHT});
    SceneNodes::AddLabel(node, text, Theme::SMALL, Theme::TEXT_SECONDARY, true,
                         Alignment::MiddleLeft)
        ->SetWrap(false);
}

} // namespace

engine::InputField* FormFields::Field(engine::Node* parent, const std::string& name,
                                      const std::string& caption, const std::string& placeholder,
                                      engine::Vec2 position, float width,
                                      engine::InputField::ContentType type) {
    // An empty caption makes no caption node at all, so nothing named "Caption - ..." can be found
    // for such a field.
    if (!caption.empty()) {
        Caption(parent, name, caption, position, width);
    }
    engine::InputField* field =
        PrefabInputField(parent, "Input - " + name, placeholder, {width, Theme::FIELD_HEIGHT}, type);
    field->GetNode()->Rect().SetAnchoredPosition(position);
    return field;
}

FormFields::Password FormFields::PasswordField(engine::Node* parent, const std::string& name,
                                               const std::string& caption, engine::Vec2 position,
                                               float width) {
    Password result;
    result.field = Field(parent, name, caption, "At least 6 characters", position, width,
                         engine::InputField::ContentType::Password);
    engine::Node* node = result.field->GetNode();
    // The typed text stops short of the eye.
    node->FindChild("Text")->Rect().SetSizeDelta({-56 - EYE_SIZE, 0});
    // For text stretched over the field with a centred pivot, the width shrinks by 56 + 56 = 112
    // and the centre moves 28 left. That leaves 28 free on the left and 84 on the right, more than
    // the eye and its margin need together (56 + 12 = 68).
    node->FindChild("Text")->Rect().SetAnchoredPosition({-EYE_SIZE / 2, 0});
    engine::Node* eyeNode = SceneNodes::Place(node, EYE_TOGGLE_NAME, {1, 0.5f}, {-EYE_MARGIN, 0},
                                              {EYE_SIZE, EYE_SIZE});
    // The closed eye matches the masked state the field starts in. Switching the toggle changes
    // neither the field nor the picture until the caller adds a handler, which is why all three
    // are returned.
    result.eyeImage = SceneNodes::AddImage(eyeNode, EyeSprite(false), Theme::TEXT_SECONDARY);
    result.eyeImage->SetPreserveAspect(true);
    result.eye = eyeNode->AddComponent<engine::Toggle>();
    return result;
}

engine::Button* FormFields::PickerCover(engine::InputField* field) {
    field->SetReadOnly(true);
    // The cover is a child stretched over the whole field, so it follows the field's size and
    // receives the tap in its place; its clear image gives the button an area to hit.
    engine::Node* cover = SceneNodes::Stretch(field->GetNode(), PICKER_BUTTON_NAME);
    SceneNodes::AddImage(cover, nullptr, Color::Clear());
    return cover->AddComponent<engine::Button>();
}

DatePickerInputBox* FormFields::DateBox(engine::Node* parent, const std::string& name,
                                        engine::Vec2 position, float width) {
    engine::Node* node =
        SceneNodes::Place(parent, name, {0.5f, 0.5f}, position, {width, Theme::FIELD_HEIGHT});
    // Day, month and year share the width 1 : 1 : 2 after two gaps of 24. A width of 648 gives a
    // part of 150, so the fields are 150, 150 and 300 wide.
    const float part = (width - 2 * DATE_GAP) / 4;
    struct Part {
        const char* name;
        const char* hint;
        float width;
    };
    const Part parts[] = {{"Day", "DD", part}, {"Month", "MM", part}, {"Year", "YYYY", 2 * part}};
    engine::InputField* fields[3] = {};
    float left = -width / 2;
    for (int i = 0; i < 3; ++i) {
        fields[i] = PrefabInputField(node, std::string("Input - ") + parts[i].name, parts[i].hint,
                                     {parts[i].width, Theme::FIELD_HEIGHT},
                                     engine::InputField::ContentType::IntegerNumber);
        fields[i]->SetCharacterLimit(i == 2 ? 4 : 2);
        // `left` is the running left edge and each field is placed by its centre. At width 648 the
        // centres are -249, -75 and 174, and the year ends at 324, the box's right edge.
        fields[i]->GetNode()->Rect().SetAnchoredPosition({left + parts[i].width / 2, 0});
        left += parts[i].width + DATE_GAP;
    }
    // The node stays off until the box has its three inputs and handlers, so that work done on
    // activation does not meet null fields.
    node->SetActive(false);
    auto* box = node->AddComponent<DatePickerInputBox>();
    box->inputDay = fields[0];
    box->inputMonth = fields[1];
    box->inputYear = fields[2];
    // The edited field is refreshed before OnValueChangeEnd runs; keep this order in all three
    // handlers.
    fields[0]->onEndEdit.Add(box, [box](const std::string&) {
        box->RefreshDayField();
        box->OnValueChangeEnd();
    });
    fields[1]->onEndEdit.Add(box, [box](const std::string&) {
        box->RefreshMonthField();
        box->OnValueChangeEnd();
    });
    fields[2]->onEndEdit.Add(box, [box](const std::string&) {
        box->RefreshYearField();
        box->OnValueChangeEnd();
    });
    node->SetActive(true);
    return box;
}

engine::Button* FormFields::TextLink(engine::Node* parent, const std::string& name,
                                     const std::string& text, engine::Vec2 position, float width) {
    engine::Node* node = SceneNodes::Place(parent, name, {0.5f, 0.5f}, position, {width, 56});
    // The clear image makes the full strip, 56 high, respond to taps and not just the letters.
    SceneNodes::AddImage(node, nullptr, Color::Clear());
    auto* button = node->AddComponent<engine::Button>();
    engine::Node* caption = SceneNodes::Stretch(node, "Text");
    SceneNodes::AddLabel(caption, text, Theme::BODY, Theme::ACCENT, false)->SetWrap(false);
    return button;
}

std::shared_ptr<const engine::Sprite> FormFields::EyeSprite(bool open) {
    // An almond of two arcs around the pupil.
    PixelCanvas c(64, 64);
    const Color white = Color::White();
    // The circle centres lie 20 below and above the middle. With radius 32.8 and half a sweep of
    // 52.4 degrees, each arc reaches 26 sideways and 20 back towards the middle, so the two meet
    // at (6, 32) and (58, 32).
    c.Arc(32, 52, 32.8f, 5, -52.4f, 104.8f, white);
    c.Arc(32, 12, 32.8f, 5, 127.6f, 104.8f, white);
    c.Disc(32, 32, 9, white);
    if (!open) {
        c.Line(12, 52, 52, 12, 5, white);
    }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = open ? "icon-eye-open" : "icon-eye-closed";
    sprite->texture = c.ToTexture();
    return sprite;
}

// An arrow of two strokes pointing along (dx, dy), or a bar when both are zero.
std::shared_ptr<const engine::Sprite> FormFields::Arrow(int dx, int dy) {
    PixelCanvas c(64, 64);
    const Color white = Color::White();
    if (dx == 0 && dy == 0) {
        c.Line(14, 32, 50, 32, 7, white);
    } else {
        // Tip at the centre pushed towards the direction; the two strokes come back from it.
        const float tipX = 32 + dx * 12.0f;
        const float tipY = 32 + dy * 12.0f;
        const float backX = 32 - dx * 12.0f;
        const float backY = 32 - dy * 12.0f;
        // For (1, 0) the tip is (44, 32) and the strokes end at (20, 50) and (20, 14). Swapping dx
        // and dy gives the sideways spread for axis directions only; for (1, 1) both strokes fall
        // on one diagonal line.
        c.Line(tipX, tipY, backX + dy * 18.0f, backY + dx * 18.0f, 7, white);
        c.Line(tipX, tipY, backX - dy * 18.0f, backY - dx * 18.0f, 7, white);
    }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "icon-arrow";
    sprite->texture = c.ToTexture();
    return sprite;
}

