'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { KINDS, makeTicketNumbers, completedPatterns } = require('../lib/patterns');
const { Game } = require('../lib/game');

// A fixed ticket: cell i holds i + 1 (the free centre 0 on bingo), so cells are easy to name.
const ticket5 = Array.from({ length: 25 }, (_, i) => (i === 12 ? 0 : i + 1));
const ticket4 = Array.from({ length: 16 }, (_, i) => i + 1);
const marks = (cells, t) => new Set(cells.map((i) => t[i]).filter((n) => n > 0));

test('every pattern is completed by exactly its own cells', () => {
  const table = [
    ['bingo', 'firstColumn', [0, 5, 10, 15, 20]],
    ['bingo', 'fifthColumn', [4, 9, 14, 19, 24]],
    ['bingo', 'thirdColumn', [2, 7, 17, 22]],
    ['bingo', 'firstRow', [0, 1, 2, 3, 4]],
    ['bingo', 'thirdRow', [10, 11, 13, 14]],
    ['bingo', 'fifthRow', [20, 21, 22, 23, 24]],
    ['bingo', 'fourCorners', [0, 4, 20, 24]],
    ['bingo', 'nineCenterSquares', [6, 7, 8, 11, 13, 16, 17, 18]],
    ['bingo', 'leftDiagonalLine', [0, 6, 18, 24]],
    ['bingo', 'rightDiagonalLine', [4, 8, 16, 20]],
    ['pongo', 'firstColumn', [0, 4, 8, 12]],
    ['pongo', 'fourthRow', [12, 13, 14, 15]],
    ['pongo', 'fourCorners', [0, 3, 12, 15]],
    ['pongo', 'fourCenterSquares', [5, 6, 9, 10]],
    ['pongo', 'leftDiagonalLine', [0, 5, 10, 15]],
    ['pongo', 'rightDiagonalLine', [3, 6, 9, 12]],
  ];
  for (const [kind, key, cells] of table) {
    const t = kind === 'bingo' ? ticket5 : ticket4;
    const done = completedPatterns(kind, t, marks(cells, t)).map((p) => p.key);
    assert.deepEqual(done, [key], `${kind} ${key}`);
    const short = completedPatterns(kind, t, marks(cells.slice(1), t)).map((p) => p.key);
    assert.deepEqual(short, [], `${kind} ${key} without its first cell`);
  }
  assert.equal(KINDS.bingo.patterns.length, 15);
  assert.equal(KINDS.pongo.patterns.length, 13);
  const all5 = completedPatterns('bingo', ticket5, marks([...ticket5.keys()], ticket5));
  assert.equal(all5.length, 15, 'a full card completes every bingo pattern');
});

test('tickets: column ranges, distinct numbers, free centre', () => {
  for (let n = 0; n < 50; n++) {
    const bingo = makeTicketNumbers('bingo');
    assert.equal(bingo.length, 25);
    assert.equal(bingo[12], 0);
    bingo.forEach((v, i) => {
      if (i !== 12) assert.ok(v >= (i % 5) * 15 + 1 && v <= (i % 5) * 15 + 15, `bingo cell ${i} = ${v}`);
    });
    assert.equal(new Set(bingo).size, 25);
    const pongo = makeTicketNumbers('pongo');
    assert.equal(pongo.length, 16);
    assert.ok(pongo.every((v, i) => v >= (i % 4) * 15 + 1 && v <= (i % 4) * 15 + 15));
    assert.equal(new Set(pongo).size, 16);
  }
});

function runningGame(kind, prizes) {
  const game = new Game({ kind, number: 1, startAt: 0, settings: { price: 1, minQty: 1, maxQty: 5, prizes } });
  game.start();
  return game;
}

test('simultaneous winners share the prize without losing a cent', () => {
  const game = runningGame('bingo', { firstRow: 10 });
  game.addTickets('a', 1);
  game.addTickets('b', 1);
  const [ta] = game.ticketsOf('a');
  const [tb] = game.ticketsOf('b');
  tb.numbers = [...ta.numbers];
  let wins = [];
  for (const n of ta.numbers.slice(0, 5)) wins = wins.concat(game.draw(n).wins);
  const row = wins.find((w) => w.pattern.key === 'firstRow');
  assert.deepEqual(row.tickets.map((x) => x.cents).sort(), [500, 500]);
  const odd = runningGame('pongo', { firstRow: 0.05 });
  odd.addTickets('a', 2);
  const [t1, t2] = odd.ticketsOf('a');
  t2.numbers = [...t1.numbers];
  let oddWins = [];
  for (const n of t1.numbers.slice(0, 4)) oddWins = oddWins.concat(odd.draw(n).wins);
  assert.deepEqual(oddWins.find((w) => w.pattern.key === 'firstRow').tickets.map((x) => x.cents), [3, 2]);
});

test('a claim is valid only with drawn marks that complete a pattern', () => {
  const cases = [
    { name: 'a drawn row', marks: (t) => t.numbers.slice(0, 5), valid: true },
    { name: 'a drawn column through the free centre', marks: (t) => [2, 7, 17, 22].map((i) => t.numbers[i]), valid: true, draw: (t) => [2, 7, 17, 22].map((i) => t.numbers[i]) },
    { name: 'a row with one undrawn number', marks: (t) => t.numbers.slice(5, 10), valid: false, draw: (t) => t.numbers.slice(5, 9) },
    { name: 'four of a row', marks: (t) => t.numbers.slice(0, 4), valid: false },
    { name: 'a number not on the ticket', marks: (t) => [...t.numbers.slice(0, 5), 76], valid: false },
  ];
  for (const c of cases) {
    const game = runningGame('bingo', {});
    game.addTickets('a', 1);
    const [t] = game.ticketsOf('a');
    for (const n of (c.draw || ((x) => x.numbers.slice(0, 5)))(t)) game.draw(n);
    const outcome = game.claim(t, c.marks(t));
    assert.equal(outcome.ticketResult, c.valid, c.name);
    assert.equal(t.result, c.valid ? 'success' : 'fail', c.name);
    assert.ok(game.claim(t, c.marks(t)).error, `${c.name}: a second claim is refused`);
  }
});

test('the game finishes at the full house and counts players near to a win', () => {
  const game = runningGame('pongo', { fullHouse: 1 });
  game.addTickets('a', 1);
  const [t] = game.ticketsOf('a');
  const steps = t.numbers.slice(0, 15).map((n) => game.draw(n));
  assert.equal(steps[2].ball.totalWithdrawCount, 3);
  assert.ok(steps.every((s) => !s.finished));
  assert.equal(game.nearToWin, 1, 'one number short of the full house');
  assert.equal(game.draw(t.numbers[15]).finished, true);
  assert.ok(t.submitted && t.result === 'success', 'the full house ticket counts as claimed');
});
