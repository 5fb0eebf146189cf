'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { start, Client, newPlayer, admin } = require('./helpers');

const registration = (over) => ({
  username: 'carol', password: 'secret123', email: 'carol@example.com', phone: '5550001111', dob: '1990-05-06',
  zipCode: '', city: '', state: '', promotionOffer: true, os: 'android', appVersion: '1.0.0', productName: 'Bingo', deviceId: 'd1', ...over,
});

test('registration checks', async (t) => {
  const server = await start({ demo: { email: 'demo@bingo.test', username: 'demo', password: 'demo1234' } });
  const client = new Client(server.url);
  await client.connect();
  t.after(async () => { client.close(); await server.close(); });

  const thisYear = new Date().getUTCFullYear();
  const cases = [
    [{ username: 'ab' }, /Minimum name length should be 3/],
    [{ email: 'carol@example' }, /Email is invalid/],
    [{ phone: '12345' }, /mobile number/],
    [{ password: 'short' }, /password length/],
    [{ dob: '1990-02-30' }, /valid date/],
    [{ dob: `${thisYear - 10}-01-01` }, /at least 18/],
    [{ email: 'DEMO@bingo.test' }, /already registered/],
    [{ username: 'Demo' }, /already taken/],
    [{ username: 'x<color=red>' }, /letters, digits/],
  ];
  for (const [over, message] of cases) {
    const answer = await client.request('RegisterPlayer', registration(over));
    assert.equal(answer.status, 'fail', JSON.stringify(over));
    assert.match(answer.message, message);
  }
  const ok = await client.request('RegisterPlayer', registration());
  assert.equal(ok.status, 'success');
  assert.equal(ok.result.username, 'carol');
  assert.equal(client.playerId, '', 'registration does not log in');
  assert.equal((await client.request('Playerprofile', { playerId: ok.result.playerId })).message, 'Please log in first');
});

test('account texts are bounded: the client limits where it has them, otherwise 100 characters', async (t) => {
  const server = await start();
  const client = new Client(server.url);
  await client.connect();
  t.after(async () => { client.close(); await server.close(); });

  const long = 'a'.repeat(101);
  const cases = [
    [{ username: long }, /username can have at most 100 characters/],
    [{ email: `${'a'.repeat(89)}@example.com` }, /email can have at most 100/],
    [{ phone: '55500011112' }, /phone can have at most 10/],
    [{ city: long }, /city can have at most 100/],
    [{ zipCode: long }, /zipCode/],
    [{ state: long }, /state/],
    [{ password: long }, /password/],
    [{ deviceId: long }, /deviceId/],
  ];
  for (const [over, message] of cases) {
    assert.match((await client.request('RegisterPlayer', registration(over))).message, message, Object.keys(over)[0]);
  }
  const widest = registration({ username: 'c'.repeat(100), city: 'o'.repeat(100), email: `${'c'.repeat(88)}@example.com` });
  assert.equal((await client.request('RegisterPlayer', widest)).status, 'success', 'at the limits');
  assert.equal((await client.login(widest.username, widest.password)).status, 'success');
  const profile = { username: long, phone: '5550001111', email: widest.email, profilePic: '' };
  assert.match((await client.ask('UpdateProfile', profile)).message, /username can have at most 100/);
  assert.match((await client.ask('UpdateProfile', { ...profile, username: 'carol', phone: '555 000 1111' })).message, /phone can have at most 10/);
  assert.ok((await client.ask('Leaderboard')).result.some((row) => row.name === widest.username));
});

test('login, already logged in, forced login, logout', async (t) => {
  const server = await start({ minAppVersion: '2.0.0', demo: { email: 'demo@bingo.test', username: 'demo', password: 'demo1234', realMoney: 500, points: 1000 } });
  const first = new Client(server.url);
  const second = new Client(server.url);
  await first.connect();
  await second.connect();
  t.after(async () => { first.close(); second.close(); await server.close(); });

  const old = await first.request('LoginPlayer', { forceLogin: false, email: 'demo', password: 'demo1234', appVersion: '1.9.9', deviceId: 'x' });
  assert.deepEqual([old.status, old.message, old.result.storeUrl], ['fail', 'updateApp', server.config.storeUrl]);
  server.config.minAppVersion = '1.0.0';

  assert.equal((await first.login('demo@bingo.test', 'wrong-pass')).status, 'fail');
  const answer = await first.login('DEMO@bingo.test', 'demo1234');
  assert.equal(answer.status, 'success');
  assert.equal(answer.result.realMoney, 500);
  assert.equal(answer.result.points, 1000);
  assert.deepEqual(answer.result.depositRange, { list: [10, 20, 50, 100, 200], min: 10, max: 200 });
  assert.equal(answer.result.monthlyLimitData.maxMonthlyUsageLimit, 2000);
  assert.equal(answer.result.enableWalletFeature, true);

  assert.equal((await second.login('demo', 'demo1234')).message, 'alreadyLogin');
  const kicked = first.next('forceLogOut');
  assert.equal((await second.login('demo', 'demo1234', true)).status, 'success');
  assert.match((await kicked).message, /another device/);
  assert.equal((await first.ask('PlayerUpdateInterval')).status, 'fail', 'the old connection is no longer logged in');
  assert.equal((await second.ask('PlayerUpdateInterval')).status, 'success');
  assert.match((await second.request('PlayerUpdateInterval', { playerId: 'someone-else' })).message, /does not match/);

  assert.equal((await second.ask('LogOutPlayer', { deviceId: second.deviceId })).status, 'success');
  assert.equal((await second.ask('PlayerUpdateInterval')).status, 'fail');
});

test('reconnection binds the new transport to the session', async (t) => {
  const server = await start();
  const player = await newPlayer(server);
  t.after(async () => { player.close(); await server.close(); });

  const reconnected = player.next('connect', player.root, () => true, 5000);
  assert.equal((await admin(server, 'drop', { playerId: player.playerId })).body.dropped, 1);
  await reconnected;
  assert.equal((await player.ask('PlayerUpdateInterval')).status, 'fail', 'a new transport is anonymous until re-bound');
  assert.equal((await player.request('ReconnectPlayer', { playerId: player.playerId, deviceId: 'another-device' })).status, 'logout');
  assert.equal((await player.request('ReconnectPlayer', { playerId: player.playerId, deviceId: player.deviceId })).status, 'success');
  assert.equal((await player.ask('PlayerUpdateInterval')).status, 'success');

  await player.ask('LogOutPlayer', { deviceId: player.deviceId });
  const answer = await player.request('ReconnectPlayer', { playerId: player.playerId, deviceId: player.deviceId });
  assert.equal(answer.status, 'logout', 'a logged-out player is not re-bound');
});

test('a re-binding from a new socket logs the older one out; an empty device id never re-binds', async (t) => {
  const server = await start({ demo: { email: 'demo@bingo.test', username: 'demo', password: 'demo1234' } });
  const player = await newPlayer(server);
  const stranger = new Client(server.url);
  stranger.deviceId = player.deviceId;
  await stranger.connect();
  const demo = new Client(server.url);
  demo.deviceId = '';
  await demo.connect();
  t.after(async () => { player.close(); stranger.close(); demo.close(); await server.close(); });

  const kicked = player.next('forceLogOut');
  const gone = player.next('disconnect');
  assert.equal((await stranger.request('ReconnectPlayer', { playerId: player.playerId, deviceId: player.deviceId })).status, 'success');
  assert.match((await kicked).message, /another device/);
  assert.equal(await gone, 'io server disconnect');
  stranger.playerId = player.playerId;
  assert.equal((await stranger.ask('PlayerUpdateInterval')).status, 'success');
  assert.equal((await stranger.request('ReconnectPlayer', { playerId: player.playerId, deviceId: player.deviceId })).status, 'success', 'the same socket again');

  assert.equal((await demo.login('demo', 'demo1234')).status, 'success');
  const other = new Client(server.url);
  await other.connect();
  t.after(() => other.close());
  assert.equal((await other.request('ReconnectPlayer', { playerId: demo.playerId, deviceId: '' })).status, 'logout');
  assert.equal((await demo.ask('PlayerUpdateInterval')).status, 'success', 'the session is untouched');
});

test('profile, password change and account deletion', async (t) => {
  const server = await start();
  const player = await newPlayer(server);
  const other = await newPlayer(server);
  t.after(async () => { player.close(); other.close(); await server.close(); });

  const png = fs.readFileSync(path.join(__dirname, 'fixtures', 'dot.png')).toString('base64');
  const update = (over) => player.ask('UpdateProfile', { username: player.username, phone: '5550002222', email: `${player.username}@example.org`, profilePic: '', ...over });
  assert.match((await update({ username: other.username })).message, /already taken/);
  assert.match((await update({ profilePic: Buffer.from('GIF89a not a png').toString('base64') })).message, /PNG/);
  const updated = await update({ profilePic: png });
  assert.equal(updated.status, 'success');
  assert.match(updated.result.profilePic, /^\/uploads\/profile\/[0-9a-f]+\.png$/);
  const picture = await fetch(server.url + updated.result.profilePic);
  assert.equal(picture.headers.get('content-type'), 'image/png');
  assert.equal(Buffer.from(await picture.arrayBuffer()).toString('base64'), png);
  assert.equal((await player.ask('Playerprofile')).result.phone, '5550002222');

  const change = (oldPassword, newPassword, verifyNewPassword = newPassword) => player.ask('playerChangePassword', { oldPassword, newPassword, verifyNewPassword });
  assert.equal((await change('wrong-one', 'newsecret1')).status, 'fail');
  assert.equal((await change('secret123', 'newsecret1', 'newsecret2')).status, 'fail');
  assert.equal((await change('secret123', 'newsecret1')).status, 'success');
  const again = new Client(server.url);
  await again.connect();
  assert.equal((await again.login(player.username, 'newsecret1', true)).status, 'success');
  again.close();

  assert.equal((await other.ask('DeletePlayerAccount')).status, 'success');
  assert.equal((await player.login(other.username, 'secret123')).status, 'fail', 'a deleted account cannot log in');
});

test('the state file keeps accounts with hashed passwords only', async (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bingo-state-'));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  const stateFile = path.join(dir, 'state.json');
  const demo = { email: 'demo@bingo.test', username: 'demo', password: 'demo1234', realMoney: 50 };
  let server = await start({ demo }, { stateFile });
  const client = await newPlayer(server, 20);
  const { gameId } = (await admin(server, 'games', { kind: 'bingo', startInSeconds: 600 })).body;
  assert.equal((await client.ask('PurchaseGameTickets', { gameId, ticketQty: 2 })).status, 'success');
  client.close();
  await server.close();

  const text = fs.readFileSync(stateFile, 'utf8');
  assert.ok(!text.includes('secret123') && !text.includes('demo1234'), 'no password in the clear');
  assert.match(text, /"passwordHash":"scrypt\$/);

  // A state file of a server that kept no games: the tickets cannot be played any more.
  const kept = JSON.parse(text);
  delete kept.games;
  fs.writeFileSync(stateFile, JSON.stringify(kept), { mode: 0o600 });
  server = await start({ demo }, { stateFile });
  const back = new Client(server.url);
  await back.connect();
  t.after(async () => { back.close(); await server.close(); });
  assert.equal((await back.login(client.username, 'secret123')).status, 'success');
  assert.deepEqual((await back.ask('PlayerUpdateInterval')).result, { points: 0, realMoney: 20 }, 'tickets of a game lost to the restart are refunded, their points taken back');
  const history = await back.ask('TransactionHistory');
  assert.match(history.result[0].remark, /restart/);
  assert.equal((await back.ask('GamePurchaseData', { gameId })).message, 'This game does not exist');
});

test('a restarted server re-binds the sessions it kept; the state file is private', async (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bingo-state-'));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  const stateFile = path.join(dir, 'state.json');
  let server = await start({}, { stateFile });
  const playing = await newPlayer(server);
  const leaving = await newPlayer(server);
  await leaving.ask('LogOutPlayer', { deviceId: leaving.deviceId });
  playing.close();
  leaving.close();
  await server.close();
  assert.equal(fs.statSync(stateFile).mode & 0o777, 0o600);

  server = await start({}, { stateFile });
  const back = new Client(server.url);
  await back.connect();
  t.after(async () => { back.close(); await server.close(); });
  const rebind = (who, deviceId = who.deviceId) => back.request('ReconnectPlayer', { playerId: who.playerId, deviceId });
  assert.equal((await rebind(playing, 'another-device')).status, 'logout');
  assert.equal((await rebind(leaving)).status, 'logout', 'a session that ended stays ended');
  assert.equal((await rebind(playing)).status, 'success');
  back.playerId = playing.playerId;
  assert.equal((await back.ask('PlayerUpdateInterval')).status, 'success');
});

// A crash right after an answer or a broadcast cannot take back what the player was told:
// the change is in the state file before the message leaves (not only 50 ms later).
test('what a player is told is in the state file before it reaches the player', async (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bingo-state-'));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  const stateFile = path.join(dir, 'state.json');
  const server = await start({}, { stateFile });
  const player = await newPlayer(server, 20);
  t.after(async () => { player.close(); await server.close(); });
  const kept = () => JSON.parse(fs.readFileSync(stateFile, 'utf8'));
  const { gameId, namespaceString } = (await admin(server, 'games', { kind: 'bingo', startInSeconds: 600 })).body;
  assert.equal((await player.ask('PurchaseGameTickets', { gameId, ticketQty: 2 })).status, 'success');
  assert.equal(kept().games[gameId].seats[0].tickets.length, 2, 'the bought tickets are kept');
  await admin(server, 'pause', { gameId });
  await admin(server, 'game-state', { gameId, state: 'Running' });
  const room = await player.game(namespaceString);
  const first = player.next('SubscribeRoom', room);
  await player.ask('SubscribeRoom', { gameId, previousGameId: '' }, room);
  await first;
  for (let i = 0; i < 3; i++) {
    const ball = player.next('WithdrawBingoBall', room);
    await admin(server, 'draw', { gameId });
    const { number } = await ball;
    assert.ok(kept().games[gameId].drawn.some((b) => b.number === number), `drawn ${number} is kept`);
  }
});

test('a restarted server goes on with the running game: tickets, marks, options and the draw', async (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bingo-state-'));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  const stateFile = path.join(dir, 'state.json');
  let server = await start({}, { stateFile });
  const player = await newPlayer(server, 20);
  const { gameId, namespaceString } = (await admin(server, 'games', { kind: 'bingo', startInSeconds: 600 })).body;
  assert.equal((await player.ask('PurchaseGameTickets', { gameId, ticketQty: 2 })).status, 'success');
  await admin(server, 'pause', { gameId });
  await admin(server, 'game-state', { gameId, state: 'Running' });
  let room = await player.game(namespaceString);
  const first = player.next('SubscribeRoom', room);
  await player.ask('SubscribeRoom', { gameId, previousGameId: '' }, room);
  const ticket = (await first).ticketList[0];
  const number = ticket.ticketCellNumberList.find((n) => n > 0);
  await admin(server, 'draw', { gameId, number });
  await admin(server, 'draw', { gameId });
  assert.equal((await player.ask('ChangePlayerGameOptions', { gameId, bestCardFirstEnable: true, threeToGoEnable: false, autoModeEnable: false }, room)).status, 'success');
  assert.equal((await player.ask('SelectTicketNumber', { gameId, ticketId: ticket.id, number, selected: true }, room)).status, 'success');
  const before = server.plan.games.get(gameId).toState();
  player.close();
  await server.close();

  server = await start({}, { stateFile });
  const back = new Client(server.url);
  back.deviceId = player.deviceId;
  await back.connect();
  t.after(async () => { back.close(); await server.close(); });
  assert.equal((await back.request('ReconnectPlayer', { playerId: player.playerId, deviceId: player.deviceId })).status, 'success');
  back.playerId = player.playerId;
  assert.deepEqual((await back.ask('PlayerUpdateInterval')).result, { points: 2, realMoney: 10 }, 'nothing refunded: the game goes on');
  room = await back.game(namespaceString);
  const again = back.next('SubscribeRoom', room);
  await back.ask('SubscribeRoom', { gameId, previousGameId: gameId }, room);
  const state = await again;
  assert.equal(state.gameStatus, 'Running');
  assert.deepEqual(state.withdrawNumberList.map((b) => b.number), before.drawn.map((b) => b.number));
  assert.deepEqual(state.ticketList.map((x) => x.id), before.seats[0].tickets);
  assert.deepEqual(state.ticketList[0].selectedNumber, [number], 'the manual mark is kept');
  assert.deepEqual([state.bestCardFirstEnable, state.autoModeEnable], [true, false]);
  // The bag is kept too: the next number is the one the stopped server would have drawn.
  const ball = back.next('WithdrawBingoBall', room);
  await admin(server, 'draw', { gameId });
  assert.equal((await ball).number, before.bag[before.bag.length - 1]);
});
