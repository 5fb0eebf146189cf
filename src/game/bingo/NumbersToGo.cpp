/*
 * Builds a table of pattern masks at compile time and measures a ticket against it with bit
 * arithmetic. MakePatterns fills the table in the same order in which OpenPatterns lists the
 * winnings' fields, so bit p of a PatternMask, entry p of the table and field p of the record all
 * mean one pattern. Reordering one side alone would make Fewest count towards the wrong pattern. A
 * caller first turns the winnings into an open mask, then passes it to Fewest with the covered
 * cells.
 */
#include "game/bingo/NumbersToGo.h"

#include <bit>

namespace NumbersToGo {

namespace {

constexpr int SIDE = 5;

constexpr CellMask Cell(int row, int column) {
    return CellMask{1} << (row * SIDE + column);
}

constexpr std::array<CellMask, PATTERN_COUNT> MakePatterns() {
    std::array<CellMask, PATTERN_COUNT> cells{};
    int p = 0;
    for (int column = 0; column < SIDE; ++column, ++p) {
        for (int row = 0; row < SIDE; ++row) {
            cells[p] |= Cell(row, column);
        }
    }
    for (int row = 0; row < SIDE; ++row, ++p) {
        for (int column = 0; column < SIDE; ++column) {
            cells[p] |= Cell(row, column);
        }
    }
    // Columns took entries 0 to 4 and rows 5 to 9, so p is 10 here.
    cells[p++] = Cell(0, 0) | Cell(0, SIDE - 1) | Cell(SIDE - 1, 0) | Cell(SIDE - 1, SIDE - 1);
    for (int row = 1; row <= 3; ++row) {
        for (int column = 1; column <= 3; ++column) {
            cells[p] |= Cell(row, column);
        }
    }
    ++p;
    // Right diagonal: top right to bottom left; left diagonal: top left to bottom right.
    for (int row = 0; row < SIDE; ++row) {
        // Row 1 puts cell 8 (1 * 5 + 3) in the right diagonal and cell 6 in the left.
        cells[p] |= Cell(row, SIDE - 1 - row);
        cells[p + 1] |= Cell(row, row);
    }
    p += 2;
    cells[p] = (CellMask{1} << (SIDE * SIDE)) - 1;
    return cells;
}

constexpr std::array<CellMask, PATTERN_COUNT> PATTERNS = MakePatterns();

} // namespace

const std::array<CellMask, PATTERN_COUNT>& PatternCells() {
    return PATTERNS;
}

PatternMask OpenPatterns(const std::optional<BingoGamePatternWinnings>& winnings) {
    if (!winnings) {
        return ALL_PATTERNS;
    }
    const BingoGamePatternWinnings& w = *winnings;
    const WinningPatternData* inOrder[PATTERN_COUNT] = {
        &w.firstColumn, &w.secondColumn, &w.thirdColumn,  &w.fourthColumn,      &w.fifthColumn,
        &w.firstRow,    &w.secondRow,    &w.thirdRow,     &w.fourthRow,         &w.fifthRow,
        &w.fourCorners, &w.nineCenterSquares, &w.rightDiagonalLine, &w.leftDiagonalLine,
        &w.fullHouse};
    PatternMask open = 0;
    for (int p = 0; p < PATTERN_COUNT; ++p) {
        // The winnings' status is true once the pattern has been won.
        if (!inOrder[p]->status) {
            open |= static_cast<PatternMask>(1u << p);
        }
    }
    return open;
}

std::int32_t Fewest(CellMask covered, PatternMask open) {
    std::int32_t fewest = NO_OPEN_PATTERN;
    for (int p = 0; p < PATTERN_COUNT; ++p) {
        if ((open & (1u << p)) == 0) {
            continue;
        }
        // With the first row (cells 0 to 4) and cells 0, 1 and 12 covered, cells 2, 3 and 4
        // remain, so 3 are missing.
        const auto missing = static_cast<std::int32_t>(std::popcount(PATTERNS[p] & ~covered));
        if (fewest == NO_OPEN_PATTERN || missing < fewest) {
            fewest = missing;
        }
    }
    return fewest;
}

} // namespace NumbersToGo
