/*
 * Turns a server's date text into a 12-hour time, with the raw text as the fallback.
 */
#include "notify/ServerTimeText.h"

#include "engine/Log.h"

#include <cstdio>

std::string TwelveHourTimeText(const DateTimeLocal& time) {
    // Hours 0 and 12 both give 12, and 18 gives 6.
    const int hour = time.hour % 12 == 0 ? 12 : time.hour % 12;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d %s", hour, time.minute,
                  time.hour < 12 ? "AM" : "PM");
    return text;
}

std::optional<DateTimeLocal> ReadServerDate(const std::string& date, std::string_view where) {
    // Only a DateParseError becomes an empty result; other exceptions pass through to the caller.
    try {
        return Utility::GetDateTimeLocal(date);
    } catch (const DateParseError& failure) {
        engine::Log::Warning(std::string(where) + ": the date \"" + date + "\" cannot be read (" +
                             failure.what() + "); shown as it came");
        return std::nullopt;
    }
}

std::string ServerTimeText(const std::string& date, std::string_view where) {
    const std::optional<DateTimeLocal> time = ReadServerDate(date, where);
    return time ? TwelveHourTimeText(*time) : date;
}
