#pragma once
// How numbers are shown to players: balances and prices rounded to 2 decimals, and plain
// amounts without rounding. Both print the shortest digits that read back as the same value,
// in fixed notation (never an exponent), with "." as the separator, no grouping and no
// trailing zeros: 20 shows as 20, 12.5 as 12.5.

#include <string>

struct NumberFormat {
    // Rounded to 2 decimals, a midpoint of the exact binary value going to the even
    // neighbour: 3.14159 shows as 3.14, 0.1 + 0.2 as 0.3, 0.125 as 0.12.
    static std::string Rounded2(double value);
    // The value as it is.
    static std::string General(double value);
    // A single-precision amount from its float value (0.1f shows as 0.1).
    static std::string General(float value);
};
