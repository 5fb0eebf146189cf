#pragma once
// A date typed in three fields (day, month, year). Each field is put right when its editing
// ends: the month to 1..12, the year to 1900..this year, the day to the length of its month
// (February has 29 days in every fourth year, and while the year is not set). An empty field
// means "not set" (0); a text that is not a whole number changes nothing.

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "shell/Utility.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class InputField;
}

class DatePickerInputBox : public engine::Behaviour {
public:
    // Raised by every box when the player ends an edit of one of its fields.
    static engine::Event<> OnValueEditEnd;

    engine::InputField* inputDay = nullptr;
    engine::InputField* inputMonth = nullptr;
    engine::InputField* inputYear = nullptr;
    std::int32_t day = 0;
    std::int32_t month = 0;
    std::int32_t year = 0;

    void Clear();
    // Meaningful only while ValidateDate() holds.
    DateTimeLocal GetDate();
    void RefreshDayField();
    void RefreshMonthField();
    void RefreshYearField();
    void RefreshAllTheFields();
    void OnValueChangeEnd();
    void SetDate(const std::string& dayText, const std::string& monthText,
                 const std::string& yearText);
    bool ValidateDate() const;

    static int DaysInMonth(int month, int year);
    // A whole number (optional sign) and nothing else.
    static std::optional<std::int32_t> ParseWhole(const std::string& text);

protected:
    void Awake() override;
};
