/*
 * Holds the current date picker as a plain, non-owning pointer.
 */
#include "platform/DatePicker.h"

namespace {
DatePicker* currentPicker = nullptr;
}

DatePicker* DatePicker::Current() {
    return currentPicker;
}

void DatePicker::SetCurrent(DatePicker* picker) {
    currentPicker = picker;
}
