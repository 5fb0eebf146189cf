#pragma once
// A choice among options. SetValue (and choosing from the open list) raises onValueChanged
// when the value changes; SetValueWithoutNotify shows a value without running the listeners.
// The value stays within the options; the caption shows the chosen option's text and is
// written into the caption label when one is set.

#include "engine/Event.h"
#include "engine/Selectable.h"
#include "engine/Sprite.h"
#include "engine/Weak.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Label;

class Dropdown : public Selectable {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<const engine::Sprite> image;
    };

    const std::vector<OptionData>& Options() const { return options_; }
    void SetOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<std::string>& texts);
    // Removes every option; the value becomes 0.
    void ClearOptions();

    int Value() const { return value_; }
    // Clamped to the options; raises onValueChanged when the value changes. Without options
    // nothing changes.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);

    // The text of the chosen option, or empty when there are none.
    std::string CaptionText() const;
    Label* CaptionLabel() const { return captionLabel_.Get(); }
    void SetCaptionLabel(Label* label);
    void RefreshShownValue();

    // The list of options, for the front end.
    bool IsExpanded() const { return expanded_; }
    // Opens the list when the dropdown takes input.
    void Show();
    void Hide() { expanded_ = false; }
    // The player chose an option from the open list.
    void Choose(int index);

    Event<int> onValueChanged;

protected:
    void OnDisable() override { expanded_ = false; }

private:
    int Clamp(int value) const;

    std::vector<OptionData> options_;
    int value_ = 0;
    bool expanded_ = false;
    Weak<Label> captionLabel_;
};

} // namespace engine
