/*
 * Keeps the chosen index inside the option list and the caption label in step with it. Changes to
 * the options or the value end in RefreshShownValue, while listeners hear only of changes made
 * through SetValue, which Choose also uses.
 */
#include "engine/Dropdown.h"

#include "engine/Label.h"

#include <algorithm>

namespace engine {

void Dropdown::SetOptions(std::vector<OptionData> options) {
    options_ = std::move(options);
    // With index 4 and three new options the value becomes 2, without raising onValueChanged.
    value_ = Clamp(value_);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        options_.push_back({text, nullptr});
    }
    // Appending cannot put the index out of range, but the first option added to an empty list
    // changes the caption.
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

int Dropdown::Clamp(int value) const {
    if (options_.empty()) {
        return 0;
    }
    return std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::SetValue(int value) {
    if (options_.empty()) {
        return;
    }
    const int clamped = Clamp(value);
    // Compared after clamping, so asking for 9 while on the last option raises nothing.
    if (clamped == value_) {
        return;
    }
    SetValueWithoutNotify(clamped);
    onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int value) {
    if (options_.empty()) {
        return;
    }
    value_ = Clamp(value);
    RefreshShownValue();
}

std::string Dropdown::CaptionText() const {
    if (options_.empty()) {
        return {};
    }
    return options_[static_cast<std::size_t>(value_)].text;
}

void Dropdown::SetCaptionLabel(Label* label) {
    captionLabel_ = label;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (Label* label = captionLabel_.Get()) {
        label->SetText(CaptionText());
    }
}

void Dropdown::Show() {
    if (IsInteractable() && !options_.empty()) {
        expanded_ = true;
    }
}

void Dropdown::Choose(int index) {
    if (!expanded_ || !IsInteractable()) {
        return;
    }
    // Closed before the value is set, so listeners already see a closed list.
    expanded_ = false;
    SetValue(index);
}

} // namespace engine
