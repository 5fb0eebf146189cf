/*
 * Keeps three text fields and the numbers day, month and year in step. A refresh parses its
 * field's text, clamps the number and writes the result back to the field. The day's limit depends
 * on the other two, so a new month or year runs the day's refresh again. GetDate refreshes before
 * it builds the date, while SetDate only writes texts and leaves the numbers to a later refresh.
 */
#include "account/DatePickerInputBox.h"

#include "engine/InputField.h"
#include "engine/Wiring.h"

#include <algorithm>
#include <charconv>
#include <chrono>

engine::Event<> DatePickerInputBox::OnValueEditEnd;

namespace {

constexpr int FIRST_YEAR = 1900;

int CurrentYear() {
    const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    return static_cast<int>(std::chrono::year_month_day(today).year());
}

} // namespace

void DatePickerInputBox::Awake() {
    engine::RequireWired(*this,
                         {{"inputDay", inputDay}, {"inputMonth", inputMonth}, {"inputYear", inputYear}});
}

std::optional<std::int32_t> DatePickerInputBox::ParseWhole(const std::string& text) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // std::from_chars accepts a minus but no plus, so a leading plus is stepped over by hand.
    if (first != last && *first == '+') {
        ++first;
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // Trailing characters leave end short of last, so "12a" is refused; a number too large for 32
    // bits comes back as an error.
    if (error != std::errc() || end != last || first == last) {
        return std::nullopt;
    }
    return value;
}

int DatePickerInputBox::DaysInMonth(int month, int year) {
    switch (month) {
    case 2:
        return year == 0 || year % 4 == 0 ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    // A month that is not set (0) also lands here, so the day may go up to 31 until a month is
    // known.
    default:
        return 31;
    }
}

void DatePickerInputBox::RefreshDayField() {
    if (inputDay->Text().empty()) {
        day = 0;
        return;
    }
    const auto number = ParseWhole(inputDay->Text());
    if (!number) {
        return;
    }
    // With month 4, a typed 31 becomes 30; a typed 0 becomes 1.
    day = std::clamp(*number, 1, DaysInMonth(month, year));
    inputDay->SetText(std::to_string(day));
}

void DatePickerInputBox::RefreshMonthField() {
    if (inputMonth->Text().empty()) {
        month = 0;
        return;
    }
    const auto number = ParseWhole(inputMonth->Text());
    if (!number) {
        return;
    }
    month = std::clamp(*number, 1, 12);
    inputMonth->SetText(std::to_string(month));
    RefreshDayField();
}

void DatePickerInputBox::RefreshYearField() {
    if (inputYear->Text().empty()) {
        year = 0;
        return;
    }
    const auto number = ParseWhole(inputYear->Text());
    if (!number) {
        return;
    }
    // std::clamp needs a lower bound that is not above the upper one; the max keeps this true even
    // when the clock stands before 1900.
    year = std::clamp(*number, FIRST_YEAR, std::max(FIRST_YEAR, CurrentYear()));
    inputYear->SetText(std::to_string(year));
    RefreshDayField();
}

void DatePickerInputBox::RefreshAllTheFields() {
    RefreshDayField();
    RefreshMonthField();
    RefreshYearField();
}

DateTimeLocal DatePickerInputBox::GetDate() {
    RefreshAllTheFields();
    return DateTimeLocal{year, month, day, 0, 0, 0};
}

void DatePickerInputBox::OnValueChangeEnd() {
    OnValueEditEnd.Invoke();
}

void DatePickerInputBox::SetDate(const std::string& dayText, const std::string& monthText,
                                 const std::string& yearText) {
    inputDay->SetText(dayText);
    inputMonth->SetText(monthText);
    inputYear->SetText(yearText);
}

bool DatePickerInputBox::ValidateDate() const {
    return !inputDay->Text().empty() && !inputMonth->Text().empty() && !inputYear->Text().empty();
}

void DatePickerInputBox::Clear() {
    inputDay->SetText("");
    inputMonth->SetText("");
    inputYear->SetText("");
    day = 0;
    month = 0;
    year = 0;
}
