/*
 * Turns floating-point amounts into display text. Every path ends in Shortest, which handles NaN
 * and zero itself and leaves the digits to the engine.
 */
#include "shell/NumberFormat.h"

#include "engine/NumberText.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

template <class T> std::string Shortest(T value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    // Negative zero also compares equal to 0, so -0.004, rounded to "-0.00" and read back, ends
    // here as "0".
    if (value == 0) {
        // No "-0" on screen.
        return "0";
    }
    return engine::ShortestFixed(value);
}

} // namespace

std::string NumberFormat::Rounded2(double value) {
    if (!std::isfinite(value)) {
        return Shortest(value);
    }
    // printf rounds the exact binary value, sending exact midpoints to the even neighbour.
    std::array<char, 400> buffer{};
    // The largest double has 309 digits before the point, so with sign and decimals it still fits
    // the buffer.
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.2f", value);
    if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size()) {
        return Shortest(value);
    }
    // Reading the text back drops padding zeros: 2.5 becomes "2.50", then 2.5, then "2.5".
    return Shortest(std::strtod(buffer.data(), nullptr));
}

std::string NumberFormat::General(double value) {
    return Shortest(value);
}

// Stays in float: widened to double, 0.1f would need many more digits to read back.
std::string NumberFormat::General(float value) {
    return Shortest(value);
}
