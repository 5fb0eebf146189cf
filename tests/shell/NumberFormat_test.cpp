/*
 * Pins the text that numbers are shown as, in a two-decimal rounded form and in a general form
 * that avoids exponents.
 */
#include "shell/NumberFormat.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(NumberFormat, RoundsToTwoDecimalsHalfToEvenWithoutTrailingZeros) {
    struct Case {
        double value;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {7.0, "7"},
        {20, "20"},
        {12.5, "12.5"},
        {3.14159, "3.14"},
        {0.1 + 0.2, "0.3"},
        // Exact binary midpoints go to the even neighbour.
        {0.125, "0.12"},
        {0.375, "0.38"},
        // 2.675 is stored a little below the midpoint.
        {2.675, "2.67"},
        {-1.005, "-1"},
        {-0.001, "0"},
        {1234567.891, "1234567.89"},
        {1e21, "1000000000000000000000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberFormat::Rounded2(c.value), c.shown) << c.value;
    }
}

TEST(NumberFormat, GeneralFormKeepsEveryDigit) {
    EXPECT_EQ(NumberFormat::General(3.14159), "3.14159");
    EXPECT_EQ(NumberFormat::General(10.0), "10");
    // Widened to double, 0.1f is 0.10000000149..., so "0.1" is right only when the digits are
    // chosen for float precision.
    EXPECT_EQ(NumberFormat::General(0.1f), "0.1");
    EXPECT_EQ(NumberFormat::General(1e-7), "0.0000001");
}

} // namespace
