'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { start, newPlayer, admin } = require('./helpers');

const ALL_BINGO_PRIZES = 5 * 10 + 10 + 15 + 10 + 10 + 100;

test('a whole bingo game with two players', async (t) => {
  const server = await start();
  const alice = await newPlayer(server, 100);
  const bob = await newPlayer(server, 100);
  t.after(async () => { alice.close(); bob.close(); await server.close(); });

  const created = await admin(server, 'games', { kind: 'bingo', startInSeconds: 5 });
  assert.equal(created.status, 200);
  const { gameId, namespaceString } = created.body;

  await t.test('the plan offers Buy, then Cancel and Play once tickets are held', async () => {
    const before = await alice.ask('GamePlanList', { game: 'bingo' });
    const card = before.result.find((g) => g.gameId === gameId);
    assert.equal(card.namespaceString, namespaceString);
    assert.match(card.startingTime, /^\d{2}-\d{2}-\d{4} \d{2}:\d{2}:\d{2}$/);
    assert.deepEqual([card.gameStatus, card.buyButton, card.cancelButton, card.playButton], ['Waiting', true, false, false]);

    const terms = await alice.ask('GamePurchaseData', { gameId });
    assert.deepEqual(terms.result, { minQty: 1, maxQty: 6, price: 5 });
    assert.equal((await alice.ask('PurchaseGameTickets', { gameId, ticketQty: 2 })).status, 'success');
    assert.equal((await bob.ask('PurchaseGameTickets', { gameId, ticketQty: 3 })).status, 'success');

    const after = (await alice.ask('GamePlanList', { game: 'bingo' })).result.find((g) => g.gameId === gameId);
    assert.deepEqual([after.buyButton, after.cancelButton, after.playButton], [true, true, true]);
    assert.equal((await alice.ask('PlayerUpdateInterval')).result.realMoney, 90);
    assert.equal((await bob.ask('PlayerUpdateInterval')).result.realMoney, 85);
    const history = await alice.ask('TransactionHistory');
    assert.deepEqual(
      [history.result[0].category, history.result[0].amount, history.result[0].remark, history.result[0].status],
      ['debit', 10, 'Ticket purchase', 'success'],
    );
    const inbox = await alice.ask('PlayerNotifications');
    assert.equal(inbox.result[0].notificationType, 'purchaseTickets');
  });

  const aliceGame = await alice.game(namespaceString);
  const bobGame = await bob.game(namespaceString);

  await t.test('subscribing sends the room state with the player\'s own tickets', async () => {
    const stateA = alice.next('SubscribeRoom', aliceGame);
    assert.equal((await alice.ask('SubscribeRoom', { gameId, previousGameId: '' }, aliceGame)).status, 'success');
    const history = await stateA;
    assert.equal(history.gameStatus, 'Waiting');
    assert.equal(history.ticketList.length, 2);
    assert.equal(history.maxWithdrawCount, 75);
    assert.equal(history.autoModeEnable, true);
    assert.equal(Object.keys(history.bingoGamePatternWinnings).length, 15);
    assert.deepEqual(history.bingoGamePatternWinnings.fullHouse, { prize: 100, status: false });
    for (const ticket of history.ticketList) {
      assert.equal(ticket.ticketCellNumberList.length, 25);
      assert.equal(ticket.ticketCellNumberList[12], 0);
    }
    const stateB = bob.next('SubscribeRoom', bobGame);
    await bob.ask('SubscribeRoom', { gameId, previousGameId: '' }, bobGame);
    assert.equal((await stateB).ticketList.length, 3);
  });

  await t.test('chat reaches everyone in the room, the sender too', async () => {
    const atAlice = alice.next('GameChat', aliceGame);
    const atBob = bob.next('GameChat', bobGame);
    assert.equal((await bob.ask('SendGameChat', { gameId, message: 'good luck', emojiId: 0 }, bobGame)).status, 'success');
    for (const chat of await Promise.all([atAlice, atBob])) {
      assert.deepEqual([chat.name, chat.message, chat.playerId], [bob.username, 'good luck', bob.playerId]);
    }
    const long = await bob.ask('SendGameChat', { gameId, message: 'x'.repeat(501), emojiId: 0 }, bobGame);
    assert.match(long.message, /at most 500 characters/);
    const history = await alice.ask('GameChatHistory', { gameId }, aliceGame);
    assert.equal(history.result.history.length, 1);
  });

  await t.test('the draw runs to a full house, winners, finish and session end', async () => {
    const balls = [];
    aliceGame.on('WithdrawBingoBall', (b) => balls.push(b));
    const completed = [];
    for (const [c, s] of [[alice, aliceGame], [bob, bobGame]]) s.on('PatternCompleted', (p) => completed.push({ owner: c.playerId, ...p }));
    const announcements = [];
    aliceGame.on('GameWinnerAnnouncement', (a) => announcements.push(...a.winnerAnnouncementList));
    const winnings = [];
    aliceGame.on('BingoWinnings', (w) => winnings.push(w));

    const started = alice.next('GameStart', aliceGame);
    const finished = bob.next('GameFinish', bobGame, () => true, 8000);
    const ended = alice.next('GameSessionEnd', aliceGame, () => true, 8000);
    assert.equal((await admin(server, 'game-state', { gameId, state: 'Running' })).status, 200);
    await started;
    const finish = await finished;
    const end = await ended;

    assert.ok(balls.length > 0 && balls.length <= 75);
    assert.deepEqual(balls.map((b) => b.totalWithdrawCount), balls.map((_, i) => i + 1));
    assert.equal(new Set(balls.map((b) => b.number)).size, balls.length);
    assert.ok(balls.every((b) => ['blue', 'red', 'white', 'green', 'yellow'][Math.floor((b.number - 1) / 15)] === b.color));

    const fullHouses = completed.filter((c) => c.fullHouse);
    assert.ok(fullHouses.length >= 1);
    assert.ok(fullHouses.every((c) => c.patternName === 'Full House' && c.gameId === gameId));
    const lastWinnings = winnings[winnings.length - 1];
    assert.ok(Object.values(lastWinnings).every((p) => p.status === true), 'every pattern is won by the full house');
    assert.equal(finish.winnerList.length, completed.length);
    assert.equal(announcements.length, completed.length);
    const won = finish.winnerList.reduce((sum, w) => sum + Math.round(w.wonAmount * 100), 0);
    assert.equal(won, ALL_BINGO_PRIZES * 100);
    assert.equal(end.title, 'SESSION END');

    const moneyA = (await alice.ask('PlayerUpdateInterval')).result.realMoney;
    const moneyB = (await bob.ask('PlayerUpdateInterval')).result.realMoney;
    assert.equal(Math.round((moneyA + moneyB) * 100), (90 + 85 + ALL_BINGO_PRIZES) * 100);

    const stats = await alice.ask('GameStatistics');
    assert.equal(stats.result.bingoTotalPlayedGames, 1);
    const plan = await alice.ask('GamePlanList', { game: 'bingo' });
    assert.ok(!plan.result.some((g) => g.gameId === gameId), 'the finished game leaves the plan');
  });
});

test('purchase terms, limits, balance and cancellation', async (t) => {
  const server = await start();
  const player = await newPlayer(server, 12);
  t.after(async () => { player.close(); await server.close(); });
  const { gameId } = (await admin(server, 'games', { kind: 'bingo', startInSeconds: 60 })).body;

  const cases = [
    { qty: 0, message: /between 1 and 6/ },
    { qty: 7, message: /between 1 and 6/ },
    { qty: 3, message: /Insufficient balance/ },
  ];
  for (const c of cases) {
    const answer = await player.ask('PurchaseGameTickets', { gameId, ticketQty: c.qty });
    assert.equal(answer.status, 'fail', `qty ${c.qty}`);
    assert.match(answer.message, c.message);
  }
  assert.equal((await player.ask('PlayerUpdateInterval')).result.realMoney, 12, 'refused purchases take nothing');

  const balance = async () => Object.values((await player.ask('PlayerUpdateInterval')).result);
  assert.deepEqual(await balance(), [0, 12]);
  for (let round = 0; round < 2; round++) {
    assert.equal((await player.ask('PurchaseGameTickets', { gameId, ticketQty: 2 })).status, 'success');
    const terms = await player.ask('GamePurchaseData', { gameId });
    assert.deepEqual([terms.result.minQty, terms.result.maxQty], [1, 4], 'the terms shrink by the tickets held');
    assert.deepEqual(await balance(), [2, 2], 'a point per ticket');
    assert.equal((await player.ask('CancelGameTickets', { gameId })).status, 'success');
    assert.deepEqual(await balance(), [0, 12], 'the refund takes the points back');
  }
  assert.equal((await player.ask('CancelGameTickets', { gameId })).status, 'fail', 'nothing left to cancel');

  await admin(server, 'credit', { playerId: player.playerId, realMoney: 100 });
  assert.equal((await player.ask('SetLimit', { limit: 500 })).status, 'success');
  assert.equal((await player.ask('PurchaseGameTickets', { gameId, ticketQty: 1 })).status, 'success');
  await admin(server, 'game-state', { gameId, state: 'Running' });
  assert.match((await player.ask('CancelGameTickets', { gameId })).message, /started/);
  assert.match((await player.ask('PurchaseGameTickets', { gameId, ticketQty: 1 })).message, /closed/);
  assert.match((await player.ask('PurchaseGameTickets', { gameId: 'nope', ticketQty: 1 })).message, /does not exist/);
});

test('play requests keep marks and claims are validated', async (t) => {
  const server = await start();
  const player = await newPlayer(server, 50);
  const other = await newPlayer(server, 50);
  t.after(async () => { player.close(); other.close(); await server.close(); });
  const { gameId, namespaceString } = (await admin(server, 'games', { kind: 'bingo', startInSeconds: 60 })).body;
  await player.ask('PurchaseGameTickets', { gameId, ticketQty: 1 });
  await other.ask('PurchaseGameTickets', { gameId, ticketQty: 1 });
  const socket = await player.game(namespaceString);
  const otherSocket = await other.game(namespaceString);
  await admin(server, 'pause', { gameId });
  await admin(server, 'game-state', { gameId, state: 'Running' });

  const game = server.plan.games.get(gameId);
  const [ticket] = game.ticketsOf(player.playerId);
  const [otherTicket] = game.ticketsOf(other.playerId);
  // Draw the first row of the ticket by hand (the draw is paused, so nothing else is drawn).
  const row = ticket.numbers.slice(0, 5);
  for (const number of row) assert.equal((await admin(server, 'draw', { gameId, number })).status, 200);
  const undrawn = ticket.numbers.find((n) => n > 0 && !game.drawnSet.has(n));

  await t.test('manual marks are kept per ticket and come back in the room state', async () => {
    await player.ask('ChangePlayerGameOptions', { gameId, bestCardFirstEnable: true, threeToGoEnable: false, autoModeEnable: false }, socket);
    const marked = await player.ask('SelectTicketNumber', { gameId, ticketId: ticket.id, number: row[0], selected: true }, socket);
    assert.equal(marked.status, 'success', marked.message);
    assert.equal((await player.ask('SelectTicketNumber', { gameId, ticketId: ticket.id, number: undrawn, selected: true }, socket)).status, 'fail');
    assert.equal((await other.ask('SelectTicketNumber', { gameId, ticketId: ticket.id, number: row[1], selected: true }, otherSocket)).status, 'fail', 'another player\'s ticket');
    const options = { gameId, bestCardFirstEnable: true, threeToGoEnable: true, autoModeEnable: false, ticketList: JSON.stringify({ list: [{ id: ticket.id, selectedNumber: [row[0], row[1], undrawn] }] }) };
    assert.equal((await player.ask('ChangePlayerGameOptions', options, socket)).status, 'success');
    const state = player.next('SubscribeRoom', socket);
    await player.ask('SubscribeRoom', { gameId, previousGameId: '' }, socket);
    const history = await state;
    assert.deepEqual([history.bestCardFirstEnable, history.threeToGoEnable, history.autoModeEnable], [true, true, false]);
    assert.deepEqual(history.ticketList[0].selectedNumber, [row[0], row[1]], 'undrawn numbers are not kept');
    assert.equal((await player.ask('AutoDuab', { gameId }, socket)).status, 'success');
    assert.deepEqual([...ticket.selected].sort((a, b) => a - b), [...row].sort((a, b) => a - b));
  });

  await t.test('claims', async () => {
    const claim = (who, s, t2, list) => who.ask('SubmitTicket', { gameId, ticketId: t2.id, listOfMarkedNumber: JSON.stringify({ list }) }, s);
    const refused = await claim(other, otherSocket, otherTicket, [otherTicket.numbers[0]]);
    assert.deepEqual(refused.result, { ticketResult: false, rank: 0 }, 'an incomplete pattern');
    assert.equal((await claim(other, otherSocket, otherTicket, row)).status, 'fail', 'a ticket claims once');
    assert.equal((await claim(other, otherSocket, ticket, row)).status, 'fail', 'another player\'s ticket');
    const valid = await claim(player, socket, ticket, row);
    assert.deepEqual(valid.result, { ticketResult: true, rank: 1 });
    assert.match((await claim(player, socket, ticket, row)).message, /already/);
  });
});
