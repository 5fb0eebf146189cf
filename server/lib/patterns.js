'use strict';
// Tickets and the winning patterns. Cells are laid out row by row: cell i is row i / size,
// column i % size. Bingo tickets are 5x5 with the columns 1-15, 16-30, 31-45, 46-60, 61-75
// and a free centre (0); pongo tickets are 4x4 with the columns 1-15 ... 46-60.

const { shuffle, table } = require('./util');

function cells(size, pick) {
  const out = [];
  for (let r = 0; r < size; r++) for (let c = 0; c < size; c++) if (pick(r, c)) out.push(r * size + c);
  return out;
}

const ORDINALS = ['first', 'second', 'third', 'fourth', 'fifth'];
const title = (key) => key.replace(/([A-Z])/g, ' $1').replace(/^./, (c) => c.toUpperCase());

function patternTable(size) {
  const list = [];
  for (let c = 0; c < size; c++) list.push({ key: `${ORDINALS[c]}Column`, cells: cells(size, (r, cc) => cc === c) });
  for (let r = 0; r < size; r++) list.push({ key: `${ORDINALS[r]}Row`, cells: cells(size, (rr) => rr === r) });
  const last = size - 1;
  list.push({ key: 'fourCorners', cells: [0, last, last * size, size * size - 1] });
  if (size === 5) {
    list.push({ key: 'nineCenterSquares', cells: cells(5, (r, c) => r >= 1 && r <= 3 && c >= 1 && c <= 3) });
  } else {
    list.push({ key: 'fourCenterSquares', cells: cells(4, (r, c) => r >= 1 && r <= 2 && c >= 1 && c <= 2) });
  }
  list.push({ key: 'rightDiagonalLine', cells: cells(size, (r, c) => r + c === last) });
  list.push({ key: 'leftDiagonalLine', cells: cells(size, (r, c) => r === c) });
  list.push({ key: 'fullHouse', cells: cells(size, () => true) });
  for (const p of list) p.name = title(p.key);
  return list;
}

const KINDS = table({
  bingo: { size: 5, maxNumber: 75, patterns: patternTable(5), winningsKey: 'bingoGamePatternWinnings', winningsEvent: 'BingoWinnings' },
  pongo: { size: 4, maxNumber: 60, patterns: patternTable(4), winningsKey: 'pongoGamePatternWinnings', winningsEvent: 'PongoWinnings' },
});

// One ticket's numbers in cell order; each column takes distinct numbers of its own range.
function makeTicketNumbers(kind, random = Math.random) {
  const { size } = KINDS[kind];
  const columns = [];
  for (let c = 0; c < size; c++) {
    const range = [];
    for (let n = c * 15 + 1; n <= c * 15 + 15; n++) range.push(n);
    columns.push(shuffle(range, random).slice(0, size).sort((a, b) => a - b));
  }
  const numbers = [];
  for (let r = 0; r < size; r++) for (let c = 0; c < size; c++) numbers.push(columns[c][r]);
  if (kind === 'bingo') numbers[12] = 0;
  return numbers;
}

// The patterns that the given set of numbers completes on a ticket (the free cell counts).
function completedPatterns(kind, ticketNumbers, marked) {
  return KINDS[kind].patterns.filter((p) => p.cells.every((i) => ticketNumbers[i] === 0 || marked.has(ticketNumbers[i])));
}

// Numbers a pattern still lacks on a ticket.
function missingCount(pattern, ticketNumbers, marked) {
  let missing = 0;
  for (const i of pattern.cells) if (ticketNumbers[i] !== 0 && !marked.has(ticketNumbers[i])) missing++;
  return missing;
}

const BALL_COLOURS = ['blue', 'red', 'white', 'green', 'yellow'];
const ballColour = (number) => BALL_COLOURS[Math.min(4, Math.floor((number - 1) / 15))];

module.exports = { KINDS, patternTable, makeTicketNumbers, completedPatterns, missingCount, ballColour };
