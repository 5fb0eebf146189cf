#pragma once
// A one-line (or multi-line) text entry. The content type filters what can be typed and set
// (digits only for a pin, one "@" in an e-mail address...), the character limit counts
// characters, not bytes. SetText raises onValueChanged when the text changes;
// SetTextWithoutNotify does not. One field at a time has the input focus.
//
// The front end feeds it: TypeText and Backspace while focused, Submit on Enter (onSubmit,
// then the focus leaves with onEndEdit). The field writes DisplayText() into its text label
// and shows its placeholder while the text is empty.

#include "engine/Event.h"
#include "engine/Selectable.h"
#include "engine/Weak.h"

#include <string>
#include <string_view>

namespace engine {

class Label;

class InputField : public Selectable {
public:
    enum class ContentType { Standard, EmailAddress, Password, IntegerNumber, DecimalNumber, Pin };

    ~InputField() override;

    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    // The text as shown: one "*" per character for passwords and pins.
    std::string DisplayText() const;

    // 0 means no limit. A lower limit shortens the current text (without notifying).
    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    ContentType GetContentType() const { return contentType_; }
    void SetContentType(ContentType type);
    bool MultiLine() const { return multiLine_; }
    void SetMultiLine(bool multiLine) { multiLine_ = multiLine; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

    bool IsFocused() const;
    // The field that has the focus, or null.
    static InputField* Focused();
    // Takes the focus when the field takes input; the field that had it loses it (with its
    // onEndEdit).
    void ActivateInputField();
    // Gives the focus up and raises onEndEdit; nothing happens when it had no focus.
    void DeactivateInputField();

    // Typing, for the front end: appends what the content type and limit allow, while the
    // field is focused, takes input and is not read-only.
    void TypeText(std::string_view utf8);
    void Backspace();
    void Submit();

    Label* TextComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Label* label);
    Node* Placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Node* placeholder);

    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;
    Event<std::string> onSubmit;

protected:
    // A field that leaves the screen loses the focus quietly.
    void OnDisable() override;

private:
    std::string Sanitise(std::string_view text) const;
    void Apply(std::string text, bool notify);
    void ShowText();

    std::string text_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    bool multiLine_ = false;
    bool readOnly_ = false;
    Weak<Label> textComponent_;
    Weak<Node> placeholder_;
};

} // namespace engine
