#pragma once
// The date picker of the platform: a modal the screen design provides. It starts at the given
// date and calls back once when it closes: with the chosen date (OK) or with nothing (Cancel).

#include <functional>
#include <optional>

struct PickedDate {
    int year = 2000;
    int month = 1;
    int day = 1;
};

class DatePicker {
public:
    virtual ~DatePicker() = default;
    virtual void Open(PickedDate start,
                      std::function<void(std::optional<PickedDate>)> onClosed) = 0;

    // Null until the screen design sets one.
    static DatePicker* Current();
    static void SetCurrent(DatePicker* picker);
};
