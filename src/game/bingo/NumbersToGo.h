#pragma once
// Numbers to go: the fewest numbers a 5x5 ticket still lacks for any winning pattern that is
// open in the game. A ticket is a mask of its covered cells (marked, or the free cell); a
// pattern is a mask of the cells it needs, so the count is one population count per pattern.
// Cells are laid row by row (cell i is row i / 5, column i % 5), the free cell is 12; the
// patterns are the fifteen of the pattern winnings, in the record's order.

#include "net/GameRecords.h"

#include <array>
#include <cstdint>
#include <optional>

namespace NumbersToGo {

using CellMask = std::uint32_t;
// Bit p: pattern p of the winnings is still open.
using PatternMask = std::uint16_t;

constexpr int PATTERN_COUNT = 15;
constexpr PatternMask ALL_PATTERNS = (1u << PATTERN_COUNT) - 1;
// No pattern is open any more: nothing to count towards.
constexpr std::int32_t NO_OPEN_PATTERN = -1;

// The cells each pattern needs, in the winnings' order.
const std::array<CellMask, PATTERN_COUNT>& PatternCells();

// The patterns still open: those the winnings do not mark as won, or all of them while the
// game's winnings are not known.
PatternMask OpenPatterns(const std::optional<BingoGamePatternWinnings>& winnings);

// The fewest uncovered cells of an open pattern; NO_OPEN_PATTERN when none is open.
std::int32_t Fewest(CellMask covered, PatternMask open);

} // namespace NumbersToGo
