'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { start, Client, newPlayer, admin } = require('./helpers');

test('the admin hooks need the token', async (t) => {
  const server = await start();
  t.after(() => server.close());
  assert.equal((await admin(server, 'status', undefined, 'wrong')).status, 403);
  assert.equal((await admin(server, 'status', undefined, '')).status, 403);
  assert.equal((await admin(server, 'status')).status, 200);
});

test('refusals, delays, injected broadcasts, pause and state', async (t) => {
  const server = await start();
  const player = await newPlayer(server);
  const watcher = await newPlayer(server);
  t.after(async () => { player.close(); watcher.close(); await server.close(); });

  await admin(server, 'refuse', { event: 'PlayerUpdateInterval', count: 2, message: 'Try later' });
  for (let i = 0; i < 2; i++) assert.deepEqual(await player.ask('PlayerUpdateInterval').then((a) => [a.status, a.message]), ['fail', 'Try later']);
  assert.equal((await player.ask('PlayerUpdateInterval')).status, 'success', 'the third goes through');

  await admin(server, 'delay', { event: 'Playerprofile', ms: 300 });
  const began = Date.now();
  const late = player.ask('Playerprofile');
  const early = await player.ask('PlayerUpdateInterval');
  assert.equal(early.status, 'success', 'other events are not delayed');
  assert.equal((await late).status, 'success');
  assert.ok(Date.now() - began >= 280, 'the delayed acknowledgement came late');
  await admin(server, 'reset-hooks', {});

  const toPlayer = player.next('forceLogOut');
  assert.equal((await admin(server, 'broadcast', { event: 'forceLogOut', data: { message: 'bye' }, playerId: player.playerId })).status, 200);
  assert.equal((await toPlayer).message, 'bye');
  const toAll = Promise.all([player.next('NotificationBroadcast'), watcher.next('NotificationBroadcast')]);
  await admin(server, 'broadcast', { event: 'NotificationBroadcast', data: { notificationType: 'gameStartReminder', message: 'soon', gameId: '' }, all: true });
  assert.deepEqual((await toAll).map((d) => d.message), ['soon', 'soon']);

  const { gameId, namespaceString } = (await admin(server, 'games', { kind: 'pongo', startInSeconds: 60 })).body;
  await player.ask('PurchaseGameTickets', { gameId, ticketQty: 1 });
  const room = await player.game(namespaceString);
  const state = player.next('SubscribeRoom', room);
  await player.ask('SubscribeRoom', { gameId, previousGameId: '' }, room);
  assert.ok('pongoGamePatternWinnings' in (await state));
  const injected = player.next('GameSessionEnd', room);
  await admin(server, 'broadcast', { event: 'GameSessionEnd', data: { title: 'T', message: 'M' }, gameId });
  assert.equal((await injected).title, 'T');

  await admin(server, 'pause', { gameId });
  const started = player.next('GameStart', room);
  assert.equal((await admin(server, 'game-state', { gameId, state: 'Running' })).body.status, 'Running');
  await started;
  await new Promise((r) => setTimeout(r, 100));
  assert.equal(server.plan.games.get(gameId).drawn.length, 0, 'nothing is drawn while paused');
  const ball = player.next('WithdrawBingoBall', room);
  await admin(server, 'resume', { gameId });
  assert.equal((await ball).totalWithdrawCount, 1);
  assert.equal((await admin(server, 'game-state', { gameId, state: 'Waiting' })).status, 409);
  const finished = player.next('GameFinish', room);
  await admin(server, 'game-state', { gameId, state: 'Finished' });
  assert.ok(Array.isArray((await finished).winnerList));
});

test('bad input gets a fail envelope and the server goes on', async (t) => {
  const server = await start();
  const player = await newPlayer(server);
  const anonymous = new Client(server.url);
  await anonymous.connect();
  t.after(async () => { player.close(); anonymous.close(); await server.close(); });

  const cases = [
    ['NoSuchEvent', {}, /Unknown event/],
    ['GamePlanList', { playerId: player.playerId }, /Missing key: game/],
    ['GamePlanList', { playerId: player.playerId, game: 7 }, /game must be a string/],
    ['GamePlanList', { playerId: player.playerId, game: 'chess' }, /Unknown game kind/],
    ['PurchaseGameTickets', { playerId: player.playerId, gameId: 'x', ticketQty: 1.5 }, /ticketQty must be a 32-bit integer/],
    ['SetLimit', { playerId: player.playerId, limit: '500' }, /limit must be an integer/],
    ['UploadDocuments', { playerId: player.playerId, name: 'a', email: 'b', dob: 'c', imagesArray: '[not json' }, /not valid JSON/],
    ['Playerprofile', 'not an object', /one JSON object/],
    ['Playerprofile', [1, 2], /one JSON object/],
  ];
  for (const [event, payload, message] of cases) {
    const answer = await player.request(event, payload);
    assert.equal(answer.status, 'fail', event);
    assert.match(answer.message, message, event);
  }
  assert.equal((await anonymous.request('GamePlanList', { playerId: '', game: 'bingo' })).message, 'Please log in first');
  assert.equal((await anonymous.request('FAQ', { slug: 'faq' })).status, 'success', 'information needs no login');
  assert.equal((await anonymous.request('Terms', { slug: 'terms_and_condition' })).result.title, 'Terms and Conditions');
  assert.match(await (await fetch(`${server.url}/termsandcondition.html`)).text(), /<h1>Terms and Conditions<\/h1>/);

  const refused = player.manager.socket('/bingo999');
  const error = await new Promise((resolve) => { refused.once('connect_error', resolve); refused.connect(); });
  assert.equal(error.message, 'Invalid namespace');
  assert.equal((await player.ask('PlayerUpdateInterval')).status, 'success', 'still serving');
});

test('the credit hook takes numbers only; tables keyed by outside text have no inherited keys', async (t) => {
  const server = await start();
  const player = await newPlayer(server, 10);
  t.after(async () => { player.close(); await server.close(); });

  for (const body of [{ realMoney: 'abc' }, { points: '5' }, { realMoney: {} }, { playerId: ['x'] }]) {
    assert.equal((await admin(server, 'credit', { playerId: player.playerId, ...body })).status, 400, JSON.stringify(body));
  }
  for (const playerId of ['__proto__', 'constructor', 'toString']) {
    assert.equal((await admin(server, 'credit', { playerId, realMoney: 5 })).status, 404, playerId);
  }
  assert.equal(({}).realMoneyCents, undefined, 'nothing was written on the object prototype');
  assert.equal((await admin(server, 'games', { kind: 'bingo', startInSeconds: '10' })).status, 400);
  const { gameId } = (await admin(server, 'games', { kind: 'bingo', startInSeconds: 600 })).body;
  assert.equal((await admin(server, 'game-state', { gameId, state: 'Waiting', startInSeconds: 'soon' })).status, 400);

  assert.equal((await player.ask('PurchaseGameTickets', { gameId, ticketQty: 3 })).status, 'fail', 'the balance is still a number: 10 buys two tickets only');
  assert.equal((await player.ask('PlayerUpdateInterval')).result.realMoney, 10);

  const refusals = [
    ['Terms', { slug: '__proto__' }, /No page/],
    ['Aboutus', { slug: 'constructor' }, /No page/],
    ['GamePlanList', { playerId: player.playerId, game: 'constructor' }, /Unknown game kind/],
    ['Withdrawal', { playerId: player.playerId, amount: 20, recipient_type: 'constructor', receiver: 'x' }, /Unknown receiver kind/],
    ['ReconnectPlayer', { playerId: '__proto__', deviceId: 'x' }, /session has ended/],
  ];
  for (const [event, payload, message] of refusals) {
    assert.match((await player.request(event, payload)).message, message, `${event} ${JSON.stringify(payload)}`);
  }
});
