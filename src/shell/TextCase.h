#pragma once
// Upper and lower case of UTF-8 text by fixed tables, the same on every machine whatever the
// locale: ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic letters (Norwegian included).
// Other characters, and bytes that are not valid UTF-8, pass through unchanged.

#include <cstddef>
#include <string>
#include <string_view>

struct TextCase {
    static std::string ToUpper(std::string_view text);
    static std::string ToLower(std::string_view text);
    static char32_t UpperOf(char32_t c);
    static char32_t LowerOf(char32_t c);
    // Length rules count UTF-16 code units, as the server does: a character outside the
    // basic plane counts twice.
    static std::size_t Utf16Length(std::string_view utf8);
};
