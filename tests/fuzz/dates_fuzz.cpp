// Feeds arbitrary text to the date readers: the server's day-first dates (game plan, chat,
// inbox, history) and the profile's date of birth. Reading must never crash and fail only
// with its own error; a date once read must write back to the very text it came from.

#include "account/ProfilePanel.h"
#include "engine/Log.h"
#include "shell/Utility.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// "dd/MM/yyyy HH:mm:ss" of a moment in universal time.
std::string DayFirst(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const auto day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss<seconds> clock{floor<seconds>(time - day)};
    char text[64];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d %02d:%02d:%02d",
                  static_cast<unsigned>(date.day()), static_cast<unsigned>(date.month()),
                  static_cast<int>(date.year()), static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

} // namespace

// A zone with summer time, so that the local conversion meets both offsets; the log stays off.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("TZ", "Europe/Berlin", 1);
    engine::Log::SetEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const auto moment = Utility::GetDateTime(text);
        std::string normal = text;
        std::replace(normal.begin(), normal.end(), '-', '/');
        if (DayFirst(moment) != normal) {
            __builtin_trap();
        }
        const DateTimeLocal local = Utility::GetDateTimeLocal(text);
        (void)Utility::GetDateString(local);
    } catch (const DateParseError&) {
        // The one way a text that is not a date may fail.
    }
    if (const auto dob = ProfilePanel::ReadDateOfBirth(text)) {
        if (Utility::GetDateStringYearMonthDay(*dob) != text.substr(0, 10)) {
            __builtin_trap();
        }
        (void)Utility::GetDateString(*dob);
    }
    return 0;
}
