/*
 * Turns the text of an amount field into a number, cleans it and steps it, without keeping any
 * state of its own. ReadAmount works on plain text and signals failure by 0, so callers need a
 * minimum above 0 to tell bad input from a real amount. The two field helpers accept a null field
 * and do nothing.
 */
#include "wallet/AmountEntry.h"

#include "engine/InputField.h"
#include "engine/NumberText.h"

#include <algorithm>
#include <charconv>
#include <limits>

double AmountEntry::ReadAmount(std::string_view text) {
    std::string normal;
    bool separator = false;
    bool digit = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            normal.push_back(c);
            digit = true;
        } else if ((c == '.' || c == ',') && !separator) {
            // Both separators become ".", so "12,50" is read as 12.5; a second one, as in
            // "1,234.5", makes the whole text read as 0.
            normal.push_back('.');
            separator = true;
        } else {
            return 0;
        }
    }
    // A lone "." gets through the loop and is caught here.
    if (!digit) {
        return 0;
    }
    double value = 0;
    const auto [end, error] = engine::ReadNumber(normal.data(), normal.data() + normal.size(), value);
    // The number must use up the whole text; a partial read counts as a failure.
    return error == std::errc() && end == normal.data() + normal.size() ? value : 0;
}

void AmountEntry::PositiveValueValidation(engine::InputField* field) {
    if (field == nullptr) {
        return;
    }
    std::string text = field->Text();
    if (text.find('-') == std::string::npos) {
        return;
    }
    text.erase(std::remove(text.begin(), text.end(), '-'), text.end());
    field->SetText(std::move(text));
}

void AmountEntry::DifferentValue(engine::InputField* field, std::int32_t step,
                                 bool incrementAction) {
    if (field == nullptr) {
        return;
    }
    if (field->Text().empty()) {
        // The step still applies to this starting value: an empty field with step 1 goes to "101"
        // or "99".
        field->SetText("100");
    }
    const std::string& text = field->Text();
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return;
    }
    // Wider arithmetic: a step past the 32-bit range stops at its edge instead of wrapping.
    const std::int64_t next = static_cast<std::int64_t>(value) + (incrementAction ? step : -step);
    // For example, 2147483647 plus 1 is 2147483648 here and is written back as 2147483647.
    const std::int64_t clamped = std::clamp<std::int64_t>(
        next, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    field->SetText(std::to_string(clamped));
}

std::string AmountEntry::RangeMessage(std::string_view what, std::int64_t min, std::int64_t max) {
    return std::string(what) + " amount should be in between " + std::to_string(min) + " and " +
           std::to_string(max);
}
