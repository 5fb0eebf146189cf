/*
 * Turns floating-point values into their shortest decimal text and back. For writing, Shortest
 * tries growing digit counts and accepts a candidate once ReadsBack parses it to the same value;
 * Fixed then places the decimal point. For reading, Read checks the grammar itself and passes only
 * a rebuilt, terminated copy to the C library. Both directions convert through ParseWhole, so text
 * is tested with the same conversion that later reads it.
 */
#include "engine/NumberText.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace engine {
namespace {

// Parses directly as the target type. Reading a float through double would round twice and could
// end on a neighbouring float.
template <class T> T ParseWhole(const char* text) {
    if constexpr (std::is_same_v<T, float>) {
        return std::strtof(text, nullptr);
    } else {
        return std::strtod(text, nullptr);
    }
}

// The value's shortest digits and decimal exponent: value = 0.DIGITS x 10^exponent.
struct Digits {
    std::string digits;
    int exponent = 0;
};

// `count` significant digits in "%.*e" form, split into digits and exponent.
Digits Scientific(double value, int count) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", count - 1, value);
    Digits out;
    const char* p = text;
    for (; *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') {
            out.digits += *p;
        }
    }
    out.exponent = std::atoi(p + 1) + 1;
    return out;
}

template <class T> bool ReadsBack(const Digits& d, T value) {
    const std::string text = "0." + d.digits + "e" + std::to_string(d.exponent);
    return ParseWhole<T>(text.c_str()) == value;
}

// One step of the last digit up or down, keeping the count of digits; false when it would
// change the count.
bool Step(Digits& d, int direction) {
    std::string s = d.digits;
    for (std::size_t i = s.size(); i-- > 0;) {
        if (direction > 0 ? s[i] != '9' : s[i] != '0') {
            s[i] = static_cast<char>(s[i] + direction);
            if (s[0] == '0') {
                return false;
            }
            d.digits = std::move(s);
            return true;
        }
        s[i] = direction > 0 ? '0' : '9';
    }
    return false;
}

// The fewest digits that read back as the value; of those, the nearest to it. The nearest
// decimal of a length is tried first; at a power of two the gap below is half the gap above,
// so a neighbour can read back where the nearest does not.
template <class T> Digits Shortest(T value) {
    // 9 digits for a float and 17 for a double are enough to identify every value, so the last
    // resort below needs no read-back test.
    constexpr int MOST = std::is_same_v<T, float> ? 9 : 17;
    const double wide = static_cast<double>(value);
    for (int count = 1; count < MOST; ++count) {
        const Digits nearest = Scientific(wide, count);
        if (ReadsBack(nearest, value)) {
            return nearest;
        }
        for (int direction : {-1, 1}) {
            Digits other = nearest;
            if (Step(other, direction) && ReadsBack(other, value)) {
                return other;
            }
        }
    }
    return Scientific(wide, MOST);
}

// NaN, infinity and zero are answered first because the digit search needs a finite, non-zero
// magnitude. Zero takes its sign from signbit, as -0 compares equal to 0.
template <class T> std::string Fixed(T value) {
    if (std::isnan(value)) {
        return std::signbit(value) ? "-nan" : "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    if (value == 0) {
        return std::signbit(value) ? "-0" : "0";
    }
    const T magnitude = std::fabs(value);
    std::string out = value < 0 ? "-" : "";
    constexpr T WHOLE = std::is_same_v<T, float> ? T(16777216.0) : T(9007199254740992.0);
    if (magnitude >= WHOLE) {
        // Every such value is a whole number, and its exact digits are as short as any.
        char text[400];
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(magnitude));
        return out + text;
    }
    const Digits d = Shortest(magnitude);
    const int length = static_cast<int>(d.digits.size());
    // Three places for the point. 0.05 has digits "5" and exponent -1, so one zero is put in
    // front; 20 has "2" and 2, so one zero is added behind; 12.5 has "125" and 2, so the point
    // falls inside.
    if (d.exponent <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-d.exponent), '0');
        out += d.digits;
    } else if (d.exponent >= length) {
        out += d.digits;
        out.append(static_cast<std::size_t>(d.exponent - length), '0');
    } else {
        out.append(d.digits, 0, static_cast<std::size_t>(d.exponent));
        out += '.';
        out.append(d.digits, static_cast<std::size_t>(d.exponent));
    }
    return out;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// `word` must be lower case, as only the text is folded. The length test comes first so that
// nothing at or past `last` is read.
bool StartsWithWord(const char* p, const char* last, std::string_view word) {
    if (static_cast<std::size_t>(last - p) < word.size()) {
        return false;
    }
    for (char w : word) {
        const char c = *p++;
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != w) {
            return false;
        }
    }
    return true;
}

// Works through `p`, which moves past a part only once that part is complete. The digits are
// copied because the range need not end in a null, and because strtod would also take forms
// outside this grammar: "0x10" reads here as 0 and stops at the 'x'.
template <class T> std::from_chars_result Read(const char* first, const char* last, T& value) {
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative) {
        ++p;
    }
    if (StartsWithWord(p, last, "inf")) {
        p += StartsWithWord(p, last, "infinity") ? 8 : 3;
        value = negative ? -INFINITY : INFINITY;
        return {p, std::errc{}};
    }
    if (StartsWithWord(p, last, "nan")) {
        p += 3;
        // "nan(chars)" takes the parenthesised part when it is closed.
        if (p != last && *p == '(') {
            const char* q = p + 1;
            while (q != last && (IsDigit(*q) || (*q >= 'a' && *q <= 'z') ||
                                 (*q >= 'A' && *q <= 'Z') || *q == '_')) {
                ++q;
            }
            if (q != last && *q == ')') {
                p = q + 1;
            }
        }
        value = negative ? -static_cast<T>(NAN) : static_cast<T>(NAN);
        return {p, std::errc{}};
    }
    std::string text = negative ? "-" : "";
    bool anyDigit = false;
    bool nonZero = false;
    for (; p != last && IsDigit(*p); ++p) {
        text += *p;
        anyDigit = true;
        nonZero = nonZero || *p != '0';
    }
    if (p != last && *p == '.') {
        const char* q = p + 1;
        std::string fraction;
        for (; q != last && IsDigit(*q); ++q) {
            fraction += *q;
            nonZero = nonZero || *q != '0';
        }
        // A point needs a digit on at least one side: "1." and ".5" are taken, "." alone is not.
        if (anyDigit || !fraction.empty()) {
            text += '.';
            text += fraction;
            anyDigit = true;
            p = q;
        }
    }
    if (!anyDigit) {
        return {first, std::errc::invalid_argument};
    }
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        std::string exponent = "e";
        if (q != last && (*q == '+' || *q == '-')) {
            exponent += *q++;
        }
        // Without a digit the exponent is left unread: "5e+" gives 5 and the result points at the
        // 'e'.
        if (q != last && IsDigit(*q)) {
            for (; q != last && IsDigit(*q); ++q) {
                exponent += *q;
            }
            text += exponent;
            p = q;
        }
    }
    errno = 0;
    const T read = ParseWhole<T>(text.c_str());
    // `nonZero` looks at the mantissa digits only, which separates "0e5", a real zero, from a tiny
    // number that was rounded to zero.
    if (std::isinf(read) || (read == 0 && nonZero)) {
        return {p, std::errc::result_out_of_range};
    }
    value = read;
    return {p, std::errc{}};
}

} // namespace

std::string ShortestFixed(double value) {
    return Fixed(value);
}

std::string ShortestFixed(float value) {
    return Fixed(value);
}

// Finds the digits as a float, then parses them as a double. For 0.1f they are "1" with exponent
// 0, so "0.1e0" is read. The sign is put back at the end because Shortest works on the magnitude.
double ShortestAsDouble(float value) {
    if (!std::isfinite(value) || value == 0) {
        return static_cast<double>(value);
    }
    const Digits d = Shortest(std::fabs(value));
    const std::string text = "0." + d.digits + "e" + std::to_string(d.exponent);
    const double magnitude = std::strtod(text.c_str(), nullptr);
    return value < 0 ? -magnitude : magnitude;
}

std::from_chars_result ReadNumber(const char* first, const char* last, double& value) {
    return Read(first, last, value);
}

std::from_chars_result ReadNumber(const char* first, const char* last, float& value) {
    return Read(first, last, value);
}

} // namespace engine
