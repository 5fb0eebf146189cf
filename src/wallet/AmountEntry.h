#pragma once
// The amount fields of the deposit and withdrawal forms share their rules: an amount typed by
// the player is digits with at most one "." or "," as the decimal separator and no grouping,
// whatever the device's locale; anything else reads as 0. The plus and minus buttons step a
// whole number and leave any other text alone.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class InputField;
}

struct AmountEntry {
    static double ReadAmount(std::string_view text);
    // Every "-" taken out of the field's text.
    static void PositiveValueValidation(engine::InputField* field);
    // An empty field becomes "100" first; then, when the text is a 32-bit whole number, the
    // step is added (or subtracted) and the result written back. No range check.
    static void DifferentValue(engine::InputField* field, std::int32_t step, bool incrementAction);
    // "<what> amount should be in between <min> and <max>".
    static std::string RangeMessage(std::string_view what, std::int64_t min, std::int64_t max);
};
