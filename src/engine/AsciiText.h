#pragma once
// Lower case for the ASCII letters only, whatever the locale: for schemes, host names, tag
// names and configuration words, which are ASCII by definition. Text shown to players goes
// through the shell's Unicode case tables instead.

#include <string>
#include <string_view>

namespace engine {

inline char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string AsciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = AsciiLower(c);
    }
    return out;
}

} // namespace engine
