/*
 * Checks how many numbers a 25-cell ticket still needs for its nearest open pattern, using bit
 * masks: one bit per cell in a CellMask and one bit per pattern in a PatternMask. Cells and Only
 * build these masks from index lists. The tests cover the count itself, the cells behind a
 * pattern, and the step from a winnings record to the open patterns that the count takes.
 */
#include "game/bingo/NumbersToGo.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>

namespace {

using namespace NumbersToGo;

constexpr int FREE_CELL = 12;

CellMask Cells(std::initializer_list<int> cells) {
    // The free centre counts as covered from the start, so an empty list gives a mask with bit 12
    // set, not zero.
    CellMask mask = CellMask{1} << FREE_CELL;
    for (int i : cells) {
        mask |= CellMask{1} << i;
    }
    return mask;
}

// Pattern indices in the winnings' order.
constexpr int FIRST_ROW = 5;
constexpr int THIRD_ROW = 7;
constexpr int LEFT_DIAGONAL = 13;
constexpr int FULL_HOUSE = 14;

PatternMask Only(std::initializer_list<int> patterns) {
    PatternMask mask = 0;
    for (int p : patterns) {
        mask |= static_cast<PatternMask>(1u << p);
    }
    return mask;
}

TEST(NumbersToGoTest, FewestNumbersForTheOpenPatterns) {
    struct Case {
        const char* name;
        CellMask covered;
        PatternMask open;
        std::int32_t expected;
    };
    // With cells 0, 6, 18 and 24 covered and the left diagonal closed, the four corners lack just
    // 4 and 20, hence 2. The full house with the first row covered lacks 25 - 5 - 1 = 19.
    const Case cases[] = {
        // The free centre gives the third column, the third row and both diagonals a head start.
        {"a fresh ticket", Cells({}), ALL_PATTERNS, 4},
        {"a fresh ticket, rows and full house only", Cells({}),
         Only({FIRST_ROW, FULL_HOUSE}), 5},
        {"one number from the first row", Cells({0, 1, 2, 3}), ALL_PATTERNS, 1},
        {"a diagonal through the free centre", Cells({0, 6, 18, 24}), ALL_PATTERNS, 0},
        {"that diagonal already won", Cells({0, 6, 18, 24}),
         static_cast<PatternMask>(ALL_PATTERNS & ~Only({LEFT_DIAGONAL})), 2},
        {"four corners", Cells({0, 4, 20, 24}), ALL_PATTERNS, 0},
        {"only the full house open", Cells({0, 1, 2, 3, 4}), Only({FULL_HOUSE}), 19},
        {"no pattern open", Cells({0, 1, 2, 3, 4}), 0, NO_OPEN_PATTERN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Fewest(c.covered, c.open), c.expected);
    }
}

TEST(NumbersToGoTest, PatternsFollowTheTicketLayout) {
    const auto& cells = PatternCells();
    // The first column does not pass through the centre, so the bit that Cells adds is taken out
    // again.
    EXPECT_EQ(cells[0], Cells({0, 5, 10, 15, 20}) & ~(CellMask{1} << FREE_CELL));
    EXPECT_EQ(cells[THIRD_ROW], Cells({10, 11, 13, 14}));
    EXPECT_EQ(cells[12], Cells({4, 8, 16, 20}));  // right diagonal, top right to bottom left
    EXPECT_EQ(cells[11], Cells({6, 7, 8, 11, 13, 16, 17, 18}));
    EXPECT_EQ(cells[FULL_HOUSE], (CellMask{1} << 25) - 1);
}

TEST(NumbersToGoTest, OpenPatternsAreThoseNotWonAndAllWhileUnknown) {
    EXPECT_EQ(OpenPatterns(std::nullopt), ALL_PATTERNS);
    BingoGamePatternWinnings winnings;
    // A record read without its status keys counts every pattern as won.
    EXPECT_EQ(OpenPatterns(winnings), 0);
    // A status of false means not yet won, so these two patterns become open.
    winnings.firstRow.status = false;
    winnings.fullHouse.status = false;
    EXPECT_EQ(OpenPatterns(winnings), Only({FIRST_ROW, FULL_HOUSE}));
}

} // namespace
