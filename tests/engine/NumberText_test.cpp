/*
 * Checks writing numbers as the shortest decimal text without an exponent, and reading them back.
 * Tables of fixed cases pin down the formats and the errors, then powers of two and random bit
 * patterns go through ShortestFixed and ReadNumber to show that no value changes on the way. Where
 * the standard library offers the same conversions, its results serve as a second reference.
 */
#include "engine/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <string_view>

namespace engine {
namespace {

TEST(NumberText, WritesTheShortestDigitsInFixedNotation) {
    // Shortest means the fewest digits that still identify the value: 0.1 needs one, while 0.1 +
    // 0.2 is a different double from 0.3 and needs 17.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.1, "0.1"},
        {20, "20"},
        {12.5, "12.5"},
        {-2.5, "-2.5"},
        {1e-7, "0.0000001"},
        {0.1 + 0.2, "0.30000000000000004"},
        {123456.789, "123456.789"},
        {9007199254740991.0, "9007199254740991"},
        {1e21, "1000000000000000000000"},
        // From 2^53 up every double is whole, and written exactly.
        {std::ldexp(1.0, 70), "1180591620717411303424"},
        {-0.0, "-0"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ShortestFixed(c.value), c.text);
    }
    const std::string tiny = ShortestFixed(std::numeric_limits<double>::denorm_min());
    // The smallest double is about 4.94e-324, but the single digit 5 at that place already
    // identifies it.
    EXPECT_EQ(tiny, "0." + std::string(323, '0') + "5");
    EXPECT_EQ(ShortestFixed(std::numeric_limits<double>::max()).size(), 309u);
}

TEST(NumberText, WritesFloatsFromTheirOwnDigits) {
    // The float overload must not widen first: 0.1f as a double is 0.10000000149011612, and those
    // digits would then be written.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.1f, "0.1"},
        {1.1f, "1.1"},
        {-0.3f, "-0.3"},
        {16777215.0f, "16777215"},
        {16777216.0f, "16777216"},
        {3.4028235e38f, "340282346638528859811704183484516925440"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ShortestFixed(c.value), c.text);
    }
    EXPECT_EQ(ShortestFixed(std::numeric_limits<float>::denorm_min()),
              "0." + std::string(44, '0') + "1");

    // The result is the double nearest to the float's short text, so 0.1f gives 0.1, which a plain
    // cast would not. Infinity and NaN pass through.
    EXPECT_EQ(ShortestAsDouble(0.1f), 0.1);
    EXPECT_EQ(ShortestAsDouble(-1.1f), -1.1);
    EXPECT_EQ(ShortestAsDouble(16777216.0f), 16777216.0);
    EXPECT_TRUE(std::isinf(ShortestAsDouble(std::numeric_limits<float>::infinity())));
    EXPECT_TRUE(std::isnan(ShortestAsDouble(std::numeric_limits<float>::quiet_NaN())));
}

TEST(NumberText, ShortestDigitsReadBackAsTheSameValue) {
    // Powers of two (whose gap below is half the gap above) and random bit patterns.
    std::mt19937_64 random(20261224);
    for (int i = 0; i < 4000; ++i) {
        double value = 0;
        // Exponents run from 0 - 1074 = -1074 to 2097 - 1074 = 1023, which covers each power of
        // two a double can hold, subnormal ones included.
        if (i < 2098) {
            value = std::ldexp(1.0, i - 1074);
        } else {
            const std::uint64_t bits = random();
            std::memcpy(&value, &bits, sizeof value);
            // A NaN never equals itself, so it would fail the comparison below.
            if (!std::isfinite(value)) {
                continue;
            }
        }
        const std::string text = ShortestFixed(value);
        double back = 0;
        const auto [end, ec] = ReadNumber(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(ec, std::errc{}) << text;
        ASSERT_EQ(end, text.data() + text.size()) << text;
        ASSERT_EQ(back, value) << text;
    }
}

struct ReadCase {
    const char* text;
    std::errc error;
    std::size_t used; // characters taken on success
    double value;     // on success
};

// Reading takes the longest prefix that forms a number: "1e+" stops after the 1, and "0x10" is a 0
// followed by other text. A leading plus sign or space is refused. A zero with a huge negative
// exponent is still zero, whereas 1e-400 is too small for a double and counts as out of range.
const ReadCase READ_CASES[] = {
    {"1.5", std::errc{}, 3, 1.5},
    {"-0.25e2", std::errc{}, 7, -25},
    {"12abc", std::errc{}, 2, 12},
    {".5", std::errc{}, 2, 0.5},
    {"5.", std::errc{}, 2, 5},
    {"1e", std::errc{}, 1, 1},
    {"1e+", std::errc{}, 1, 1},
    {"2E-3", std::errc{}, 4, 0.002},
    {"0x10", std::errc{}, 1, 0},
    {"0e-400", std::errc{}, 6, 0},
    {"inf", std::errc{}, 3, std::numeric_limits<double>::infinity()},
    {"-Infinity", std::errc{}, 9, -std::numeric_limits<double>::infinity()},
    {"", std::errc::invalid_argument, 0, 0},
    {".", std::errc::invalid_argument, 0, 0},
    {"-", std::errc::invalid_argument, 0, 0},
    {"+1", std::errc::invalid_argument, 0, 0},
    {" 1", std::errc::invalid_argument, 0, 0},
    {"e5", std::errc::invalid_argument, 0, 0},
    {"1e400", std::errc::result_out_of_range, 5, 0},
    {"-1e400", std::errc::result_out_of_range, 6, 0},
    {"1e-400", std::errc::result_out_of_range, 6, 0},
};

TEST(NumberText, ReadsNumbersAsFromCharsDoes) {
    for (const auto& c : READ_CASES) {
        SCOPED_TRACE(c.text);
        const std::string_view text = c.text;
        // 42 is the value of no row, so it shows whether a failed read has written anything.
        double value = 42;
        const auto [end, ec] = ReadNumber(text.data(), text.data() + text.size(), value);
        EXPECT_EQ(ec, c.error);
        if (c.error == std::errc{}) {
            EXPECT_EQ(static_cast<std::size_t>(end - text.data()), c.used);
            EXPECT_EQ(value, c.value);
        } else {
            EXPECT_EQ(value, 42) << "the value is kept on failure";
        }
    }
    double nan = 0;
    // A NaN may carry characters in brackets, which belong to the number: 8 are taken and the x is
    // left.
    const std::string_view text = "nan(123)x";
    const auto [end, ec] = ReadNumber(text.data(), text.data() + text.size(), nan);
    EXPECT_EQ(ec, std::errc{});
    EXPECT_EQ(end, text.data() + 8);
    EXPECT_TRUE(std::isnan(nan));

    float single = 0;
    const std::string_view tenth = "0.1";
    EXPECT_EQ(ReadNumber(tenth.data(), tenth.data() + tenth.size(), single).ec, std::errc{});
    EXPECT_EQ(single, 0.1f);
    // This would fit a double but exceeds the largest float, about 3.4028e38, so the range must be
    // that of the target type.
    const std::string_view huge = "3.5e38";
    EXPECT_EQ(ReadNumber(huge.data(), huge.data() + huge.size(), single).ec,
              std::errc::result_out_of_range);
}

// Where the standard library has floating-point to_chars and from_chars, both sides agree
// with it (the browser build's library has neither).
#if defined(__cpp_lib_to_chars)
TEST(NumberText, AgreesWithTheStandardLibrary) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        double value = 0;
        float single = 0;
        if (i < 2098) {
            value = std::ldexp(1.0, i - 1074);
            // i % 277 - 149 runs from -149 to 127, the exponents of the float powers of two, and
            // repeats while i covers those of double.
            single = static_cast<float>(std::ldexp(1.0, i % 277 - 149));
        } else {
            const std::uint64_t bits = random();
            // Infinities and NaNs stay in here, because texts are compared and not values.
            std::memcpy(&value, &bits, sizeof value);
            const auto low = static_cast<std::uint32_t>(bits);
            std::memcpy(&single, &low, sizeof single);
        }
        // The smallest double takes 326 characters (two for "0.", 323 zeros and a digit) and the
        // largest 309, so 400 leaves room. to_chars writes no terminating zero, hence the strings
        // are built up to its end pointer.
        char text[400];
        const auto wrote = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
        ASSERT_EQ(ShortestFixed(value), std::string(text, wrote.ptr)) << i;
        const auto wroteSingle =
            std::to_chars(text, text + sizeof text, single, std::chars_format::fixed);
        ASSERT_EQ(ShortestFixed(single), std::string(text, wroteSingle.ptr)) << i;
    }
    for (const auto& c : READ_CASES) {
        SCOPED_TRACE(c.text);
        const std::string_view text = c.text;
        double ours = 42;
        double theirs = 42;
        const auto a = ReadNumber(text.data(), text.data() + text.size(), ours);
        const auto b = std::from_chars(text.data(), text.data() + text.size(), theirs);
        EXPECT_EQ(a.ec, b.ec);
        // Unlike the table test above, this also compares the end position of failed reads.
        EXPECT_EQ(a.ptr, b.ptr);
        EXPECT_EQ(ours, theirs);
    }
}
#endif

} // namespace
} // namespace engine
