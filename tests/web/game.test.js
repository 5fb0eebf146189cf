'use strict';
// The browser build in Debian's chromium against the local server on 127.0.0.1 with its
// fast schedule: the page loads, the demo player logs in by typing into the canvas, the
// lobby shows, and the automatic player (the same one as the desktop's --autoplay, which
// leaves the login to the player) buys on the first game and plays it with automatic
// marking. The page's host functions are there and a picture chosen in the page reaches the
// client. Screenshots of login, lobby and game go to build/web/test-output/ and are compared
// with the desktop program's headless screenshots of the same screens; the game screen's
// reference is a second player in the same game, on the desktop program at the same moment.

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawn } = require('node:child_process');
const { ROOT, WEB_DIR, OUTPUT_DIR, openSession, withTimeout } = require('./browser');
const { comparePng } = require('./compare');
const { collectLines, until, said, saveCanvas, logIn } = require('./play');

const CONFIG = JSON.parse(fs.readFileSync(path.join(ROOT, 'tests', 'e2e', 'server-config.json'), 'utf8'));
const DESKTOP = path.join(ROOT, 'build', 'debug', 'src', 'app', 'bingo');
const MATE = { username: 'webmate', email: 'webmate@bingo.test', password: 'web-mate-55', phone: '5550100122', dob: '1990-03-03' };
// The desktop player's game screenshots: one every SHOT_STEP seconds of its run, from the lobby
// to past the end of the first game.
const SHOT_FROM = 20;
const SHOT_STEP = 2;
const SHOT_COUNT = 40;
// The same screen drawn by two painters: text is rasterised by different font engines, so
// the pictures match closely but not exactly.
const SAME_SCREEN = { meanDifference: 12, farShare: 0.08 };
// What differs by nature between two players at one moment of a game ([x, y, width, height]
// of the 1920x1080 screen): their balances, the drawn balls (the shots may be a ball apart), the
// board of drawn numbers and their count, the patterns' animation, and the numbers and marks
// of their own tickets. The ticket's card, its button and the rest of the screen are compared.
// With those left out, the rest of the game screen matches closer than SAME_SCREEN allows: a
// missing ticket card moves the figures to about 7.5 and 0.03.
const SAME_GAME = { meanDifference: 5, farShare: 0.015 };
const GAME_CHANGES = [
  [160, 20, 510, 76], // balances
  [250, 130, 1100, 170], // the current ball and the row of drawn balls
  [1364, 125, 536, 185], // the board of drawn numbers
  [1420, 312, 120, 52], // the drawn count
  [1575, 305, 345, 65], // the patterns
  [925, 415, 70, 30], // the ticket's number
  [820, 445, 282, 285], // the ticket's numbers and marks
];

// The desktop program headless against the same server: its screenshot of the login screen
// and, logged in by its automatic player, of the lobby.
function desktopShots(url, dir) {
  const run = (args, env) => withTimeout(new Promise((resolve, reject) => {
    const child = spawn(DESKTOP, ['--headless', '--server', url, '--data-dir', fs.mkdtempSync(path.join(os.tmpdir(), 'bingo-desktop-')), ...args],
      { env: { ...process.env, ...env }, stdio: ['ignore', 'pipe', 'pipe'] });
    let out = '';
    child.stdout.on('data', (c) => { out += c; });
    child.stderr.on('data', (c) => { out += c; });
    child.on('exit', (code) => (code === 0 ? resolve(out) : reject(new Error(`the desktop program ended with ${code}: ${out}`))));
  }), 90000, 'the desktop program');
  const login = path.join(dir, 'desktop-login.png');
  const lobby = path.join(dir, 'desktop-lobby.png');
  return run(['--screenshot', login, '--at', '6', '--quit-after', '6'], {})
    .then(() => run(['--autoplay', '--quit-after', '60'], {
      BINGO_LOGIN_EMAIL: CONFIG.demo.email, BINGO_LOGIN_PASSWORD: CONFIG.demo.password, BINGO_LOGIN_REMEMBER: '0',
      BINGO_AUTOPLAY_STEPS: `shot:${lobby};quit`,
    }))
    .then(() => ({ login, lobby }));
}

// The second player, registered with the server's own request and given money for tickets.
async function registerMate(url) {
  const { io } = require(path.join(ROOT, 'server', 'node_modules', 'socket.io-client'));
  const answer = await withTimeout(new Promise((resolve, reject) => {
    const socket = io(url, { transports: ['websocket'], reconnection: false, timeout: 5000 });
    socket.on('connect_error', (err) => { socket.close(); reject(err); });
    socket.on('connect', () => socket.emit('RegisterPlayer', { ...MATE, promotionOffer: false, deviceId: 'web-test-mate' },
      (reply) => { socket.close(); resolve(reply); }));
  }), 10000, 'the registration of the second player');
  assert.equal(answer && answer.status, 'success', `the second player could not register: ${JSON.stringify(answer)}`);
  const body = JSON.stringify({ email: MATE.email, realMoney: 100 });
  const res = await fetch(`${url}/admin/credit`, { method: 'POST', body, signal: AbortSignal.timeout(5000),
    headers: { Authorization: `Bearer ${CONFIG.admin.token}`, 'Content-Type': 'application/json' } });
  assert.equal(res.status, 200, `the second player could not be credited: ${await res.text()}`);
}

// The second player on the desktop program, headless with its automatic player, taking a
// screenshot every SHOT_STEP seconds; resolves when it ends.
function desktopGameShots(url, dir) {
  const args = ['--autoplay', '--headless', '--server', url, '--data-dir', fs.mkdtempSync(path.join(os.tmpdir(), 'bingo-desktop-'))];
  const files = [];
  for (let i = 0; i < SHOT_COUNT; i += 1) {
    files.push(path.join(dir, `desktop-game-${i}.png`));
    args.push('--screenshot', files[i], '--at', String(SHOT_FROM + i * SHOT_STEP));
  }
  args.push('--quit-after', String(SHOT_FROM + SHOT_COUNT * SHOT_STEP));
  for (const file of files) fs.rmSync(file, { force: true });
  const child = spawn(DESKTOP, args, { env: { ...process.env, BINGO_LOGIN_EMAIL: MATE.email, BINGO_LOGIN_PASSWORD: MATE.password, BINGO_LOGIN_REMEMBER: '0' },
    stdio: ['ignore', 'ignore', 'pipe'] });
  let err = '';
  child.stderr.on('data', (c) => { err += c; });
  const ended = withTimeout(new Promise((resolve) => child.on('exit', (code) => resolve({ code, err }))),
    (SHOT_FROM + SHOT_COUNT * SHOT_STEP + 60) * 1000, 'the desktop player');
  return { files, ended, stop: () => { if (child.exitCode === null) child.kill('SIGTERM'); } };
}

// The desktop's shot that appears next, and the page's canvas saved right after it: the same
// moment of the same game on both.
async function pairedShot(page, desktop, mine, lines) {
  const next = desktop.files.find((f) => !fs.existsSync(f));
  assert.ok(next, 'the desktop player took all its screenshots before the game');
  await until('the desktop\'s game screenshot', () => fs.existsSync(next), (SHOT_STEP + 5) * 1000, lines);
  await saveCanvas(page, mine);
  // The desktop's file is complete once its size holds.
  let size = -1;
  await until('the desktop\'s screenshot written', () => {
    const now = fs.statSync(next).size;
    const done = now > 0 && now === size;
    size = now;
    return done;
  }, 10000, lines);
  return next;
}

test('the page logs in by typing into the canvas, reaches the lobby and plays a game', { timeout: 300000 }, async (t) => {
  assert.ok(fs.existsSync(path.join(WEB_DIR, 'bingo.wasm')), `the browser build is not in ${WEB_DIR} (make web)`);
  assert.ok(fs.existsSync(DESKTOP), `the desktop program ${DESKTOP} is not built; its screenshots are the reference (make build)`);
  fs.mkdirSync(OUTPUT_DIR, { recursive: true });
  // Balls come slowly enough for both players to show the same game screen for a while.
  const { server, page } = await openSession(t, ['--first-game', '45', '--game-gap', '600', '--draw-interval', '0.4', '--session-end', '2']);
  const lines = collectLines(page);
  t.after(() => fs.writeFileSync(path.join(OUTPUT_DIR, 'console.txt'), `${lines.join('\n')}\n`));
  await registerMate(server.url);
  const mate = desktopGameShots(server.url, OUTPUT_DIR);
  t.after(() => mate.stop());

  await page.goto(`${server.url}/play/?autoplay=1&log=1`, { waitUntil: 'load' });
  await until('the first frame', () => page.evaluate(() => window.bingoPage.firstFrameMs !== null || window.bingoPage.error !== null), 30000, lines);
  assert.equal(await page.evaluate(() => window.bingoPage.error), null);
  for (const name of ['requestUrlOpen', 'subscribeRoom', 'requestAgoraHostVideoOpen', 'closeAgoraHostVideo', 'hideAgoraFrame', 'muteAgoraAudioStreams']) {
    assert.equal(await page.evaluate((n) => typeof window[n], name), 'function', name);
  }

  await until('the login panel', () => lines.some((l) => l.includes('the login is left to the player')), 30000, lines);
  await new Promise((resolve) => setTimeout(resolve, 1000));
  await saveCanvas(page, path.join(OUTPUT_DIR, 'login.png'));
  await logIn(page, CONFIG.demo.email, CONFIG.demo.password);
  await until('the lobby', () => said(lines, 'lobby shown'), 30000, lines);
  await new Promise((resolve) => setTimeout(resolve, 1500));
  await saveCanvas(page, path.join(OUTPUT_DIR, 'lobby.png'));

  // A picture chosen in the page reaches the profile's picture handling: bytes that are no
  // picture get its popup, a PNG none; the page itself refuses anything but a PNG.
  const refused = () => lines.filter((l) => l.includes('autoplay: popup "Only PNG')).length;
  assert.equal(await page.evaluate(() => window.bingoSendPicture('data:image/png;base64,AAAA')), true);
  await until('the refusal of bytes that are no picture', () => refused() === 1, 10000, lines);
  const png = fs.readFileSync(path.join(ROOT, 'tests', 'web', 'fixtures', 'picture.png')).toString('base64');
  assert.equal(await page.evaluate((b) => window.bingoSendPicture(`data:image/png;base64,${b}`), png), true);
  assert.equal(await page.evaluate(() => window.bingoSendPicture('data:image/jpeg;base64,AAAA')), false);

  await until('Play on the first game', () => said(lines, 'tapped Play on game'), 120000, lines);
  await until('drawn numbers', () => lines.filter((l) => /autoplay: drawn /.test(l)).length >= 10, 60000, lines);
  const paired = await pairedShot(page, mate, path.join(OUTPUT_DIR, 'game.png'), lines);
  // The reference is kept beside the page's shot; the desktop's other shots go.
  const desktopGame = path.join(OUTPUT_DIR, 'desktop-game.png');
  fs.copyFileSync(paired, desktopGame);
  mate.stop();
  await mate.ended;
  for (const file of mate.files) fs.rmSync(file, { force: true });
  assert.ok(!said(lines, 'final score'), 'the game ended before both screenshots were taken');
  await until('the final score', () => said(lines, 'final score'), 120000, lines);
  assert.equal(refused(), 1, 'the PNG picture was read');
  assert.equal(lines.filter((l) => l.includes('the picture could not be read')).length, 1, 'the PNG picture was read');
  assert.ok(lines.some((l) => /autoplay: drawn \d+: marked on [1-9]/.test(l)), 'drawn numbers were marked on the tickets');
  // The live screen told the hosting page which room the player joined.
  const joined = await page.evaluate(() => window.bingoPage.calls.filter((c) => c.name === 'subscribeRoom'));
  assert.ok(joined.length >= 1, 'the page heard of the room the player joined');
  assert.equal(joined[0].args.length, 3);
  assert.ok(joined[0].args[0] !== '' && joined[0].args[1] !== '', `player and game named: ${JSON.stringify(joined[0].args)}`);
  assert.equal(joined[0].args[2], 'bingo');

  const desktop = await desktopShots(server.url, OUTPUT_DIR);
  for (const [mine, theirs, exclude, limit] of [['login.png', desktop.login, [], SAME_SCREEN],
    ['lobby.png', desktop.lobby, [], SAME_SCREEN], ['game.png', desktopGame, GAME_CHANGES, SAME_GAME]]) {
    const result = await comparePng(page, path.join(OUTPUT_DIR, mine), theirs, { exclude });
    t.diagnostic(`${mine}: ${JSON.stringify(result)}`);
    assert.ok(result.sameSize, `${mine}: ${JSON.stringify(result)}`);
    assert.ok(result.meanDifference <= limit.meanDifference && result.farShare <= limit.farShare,
      `${mine} differs from the desktop's: ${JSON.stringify(result)}`);
  }
});
