#pragma once
// Floating-point numbers to and from text, the same on every build (the browser build's
// standard library has no floating-point to_chars or from_chars): the shortest digits that
// read back as the same value, and a reader with from_chars's grammar and results. Always
// "." as the separator, whatever the locale.

#include <charconv>
#include <string>

namespace engine {

// The shortest text in fixed notation (never an exponent) that reads back as `value`, as
// std::to_chars(..., std::chars_format::fixed) writes it: "0.1", "20", "-0.0000001". Values
// of 2^53 and up (floats: 2^24) are whole numbers and are written exactly. "inf", "-inf",
// "nan" and "-0" as they are.
std::string ShortestFixed(double value);
std::string ShortestFixed(float value);

// The float's value as a double with its shortest digits: 0.1f gives 0.1, not
// 0.100000001490116. Infinities and NaN stay as they are.
double ShortestAsDouble(float value);

// Reads a number as std::from_chars(first, last, value) does (chars_format::general): an
// optional '-', digits with an optional '.', an optional exponent, or "inf", "infinity",
// "nan" (any case). No leading blank and no '+'. The result points past the number read;
// invalid_argument when none starts at `first`, result_out_of_range when it overflows or a
// non-zero value underflows to zero; `value` changes only on success.
std::from_chars_result ReadNumber(const char* first, const char* last, double& value);
std::from_chars_result ReadNumber(const char* first, const char* last, float& value);

} // namespace engine
