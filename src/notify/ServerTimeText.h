#pragma once
// A server's date text as the time of day the player reads ("hh:mm tt", 12-hour clock in the
// device's zone). A text that cannot be read is logged under `where` and shown as it came, so
// one bad row never stops the list it is in.

#include "shell/Utility.h"

#include <optional>
#include <string>
#include <string_view>

// "06:05 PM" for 18:05.
std::string TwelveHourTimeText(const DateTimeLocal& time);

// The local time of `date`, or nothing (logged) when it cannot be read.
std::optional<DateTimeLocal> ReadServerDate(const std::string& date, std::string_view where);

// TwelveHourTimeText of the date, or the date's own text when it cannot be read.
std::string ServerTimeText(const std::string& date, std::string_view where);
