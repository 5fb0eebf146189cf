/*
 * Keeps a field's UTF-8 text within its content type and character limit, and tracks which field
 * has the focus. Typing and Backspace edit a copy of the text and pass it to Apply, which filters
 * it with Sanitise, stores it, updates the label and placeholder, and then reports a change. Focus
 * lives in one variable shared by all fields, and typing, Backspace and Submit do nothing on a
 * field without it.
 */
#include "engine/InputField.h"

#include "engine/Label.h"
#include "engine/Node.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

Weak<InputField> focusedField;

// The bytes are a view into the decoded text, which must outlive the code point.
struct CodePoint {
    char32_t value;
    std::string_view bytes;
};

// Splits UTF-8 text into code points; a malformed byte is dropped.
std::vector<CodePoint> Decode(std::string_view text) {
    std::vector<CodePoint> points;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the length: 0xC3 starts two bytes, while a stray
        // continuation byte such as 0xA9 gives 0 and is invalid.
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
        bool valid = length != 0 && i + length <= text.size();
        char32_t value = length == 1   ? lead
                         : length == 2 ? (lead & 0x1F)
                         : length == 3 ? (lead & 0x0F)
                                       : (lead & 0x07);
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            // Each continuation byte adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9, the
            // letter é.
            value = (value << 6) | (next & 0x3F);
        }
        if (!valid) {
            // Skips one byte, not the whole expected length, so a good character after a broken
            // one survives: C3 41 loses C3 and keeps "A".
            ++i;
            continue;
        }
        points.push_back({value, text.substr(i, length)});
        i += length;
    }
    return points;
}

bool IsDigit(char32_t c) {
    return c >= '0' && c <= '9';
}

bool IsAsciiAlphanumeric(char32_t c) {
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Whether `c` may follow `text` in a field of this kind.
bool Accepts(InputField::ContentType type, bool multiLine, std::string_view text, char32_t c) {
    using Type = InputField::ContentType;
    if (c == '\n' || c == '\r') {
        return multiLine && type == Type::Standard;
    }
    if (c < 0x20 || c == 0x7F) {
        return false;
    }
    switch (type) {
    case Type::Standard:
    case Type::Password:
        return true;
    case Type::Pin:
        return IsDigit(c);
    case Type::IntegerNumber:
        // The minus sign must come first: "1-2" becomes "12".
        return IsDigit(c) || (c == '-' && text.empty());
    case Type::DecimalNumber:
        return IsDigit(c) || (c == '-' && text.empty()) ||
               (c == '.' && text.find('.') == std::string_view::npos);
    case Type::EmailAddress:
        if (c == '@') {
            return text.find('@') == std::string_view::npos;
        }
        if (c == '.') {
            // No dot at the start or after another dot: "a..b" becomes "a.b".
            return !text.empty() && text.back() != '.';
        }
        // The ASCII test must come before the cast, which would cut U+0121 down to 0x21 and accept
        // it as "!".
        return IsAsciiAlphanumeric(c) ||
               (c < 0x80 && std::string_view("!#$%&'*+-/=?^_`{|}~").find(static_cast<char>(c)) !=
                                std::string_view::npos);
    }
    return false;
}

} // namespace

InputField::~InputField() = default;

// Judges each character against what has been kept so far, so the decimal text "1.2.3" becomes
// "1.23". The limit counts code points, not bytes; refused characters do not use it up, and 0
// means no limit.
std::string InputField::Sanitise(std::string_view text) const {
    std::string result;
    int count = 0;
    for (const CodePoint& point : Decode(text)) {
        if (characterLimit_ > 0 && count >= characterLimit_) {
            break;
        }
        if (Accepts(contentType_, multiLine_, result, point.value)) {
            result.append(point.bytes);
            ++count;
        }
    }
    return result;
}

void InputField::Apply(std::string text, bool notify) {
    std::string clean = Sanitise(text);
    const bool changed = clean != text_;
    text_ = std::move(clean);
    // Shown before the event, so listeners find the label and placeholder up to date. It also runs
    // for unchanged text, as a new content type can change how the same text is displayed.
    ShowText();
    if (changed && notify) {
        onValueChanged.Invoke(text_);
    }
}

void InputField::SetText(std::string text) {
    Apply(std::move(text), true);
}

void InputField::SetTextWithoutNotify(std::string text) {
    Apply(std::move(text), false);
}

std::string InputField::DisplayText() const {
    if (contentType_ == ContentType::Password || contentType_ == ContentType::Pin) {
        // One star for each code point: é takes two bytes but shows one star.
        return std::string(Decode(text_).size(), '*');
    }
    return text_;
}

void InputField::SetCharacterLimit(int limit) {
    // A negative limit becomes 0, which means unlimited. The present text is then cut to the new
    // limit without onValueChanged.
    characterLimit_ = std::max(0, limit);
    Apply(text_, false);
}

void InputField::SetContentType(ContentType type) {
    contentType_ = type;
    Apply(text_, false);
}

bool InputField::IsFocused() const {
    return focusedField.Get() == this;
}

InputField* InputField::Focused() {
    return focusedField.Get();
}

void InputField::ActivateInputField() {
    if (IsFocused() || !IsInteractable()) {
        return;
    }
    // The previous field loses the focus first, so its onEndEdit runs before this field has it.
    if (InputField* previous = focusedField.Get()) {
        previous->DeactivateInputField();
    }
    focusedField = this;
}

void InputField::DeactivateInputField() {
    if (!IsFocused()) {
        return;
    }
    // Cleared before the event, so a listener that deactivates the field again does not cause a
    // second onEndEdit.
    focusedField.Reset();
    onEndEdit.Invoke(text_);
}

// Gives up the focus without invoking onEndEdit.
void InputField::OnDisable() {
    if (IsFocused()) {
        focusedField.Reset();
    }
}

void InputField::TypeText(std::string_view utf8) {
    if (!IsFocused() || readOnly_ || !IsInteractable()) {
        return;
    }
    std::string text = text_;
    // Input goes at the end of the text. Typing "a" into a Pin field leaves the text unchanged
    // after filtering, so no event follows.
    text.append(utf8);
    Apply(std::move(text), true);
}

void InputField::Backspace() {
    if (!IsFocused() || readOnly_ || !IsInteractable() || text_.empty()) {
        return;
    }
    std::string text = text_;
    // Drop the last code point: continuation bytes first, then its lead byte.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) {
        text.pop_back();
    }
    if (!text.empty()) {
        text.pop_back();
    }
    Apply(std::move(text), true);
}

void InputField::Submit() {
    if (!IsFocused()) {
        return;
    }
    // onSubmit comes before onEndEdit. If a listener has already moved the focus away, the call
    // below does nothing.
    onSubmit.Invoke(text_);
    DeactivateInputField();
}

void InputField::SetTextComponent(Label* label) {
    textComponent_ = label;
    ShowText();
}

void InputField::SetPlaceholder(Node* placeholder) {
    placeholder_ = placeholder;
    ShowText();
}

void InputField::ShowText() {
    if (Label* label = textComponent_.Get()) {
        label->SetText(DisplayText());
    }
    if (Node* placeholder = placeholder_.Get()) {
        // Follows the stored text, so the placeholder is active just while the field is empty.
        placeholder->SetActive(text_.empty());
    }
}

} // namespace engine
