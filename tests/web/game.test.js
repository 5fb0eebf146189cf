'use strict';
// The browser build in Debian's chromium against the local server on 127.0.0.1 with its
// fast schedule: the page loads, the demo player logs in by typing into the canvas, the
// lobby shows, and the automatic player (the same one as the desktop's --autoplay, which
// leaves the login to the player) buys on the first game and plays it with automatic
// marking. The page's host functions are there and a picture chosen in the page reaches the
// client. Screenshots of login, lobby and game go to build/web/test-output/ and are compared
// with the desktop program's headless screenshots of the same screens.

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
// The same screen drawn by two painters: text is rasterised by different font engines, so
// the pictures match closely but not exactly.
const SAME_SCREEN = { meanDifference: 12, farShare: 0.08 };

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

test('the page logs in by typing into the canvas, reaches the lobby and plays a game', { timeout: 300000 }, async (t) => {
  assert.ok(fs.existsSync(path.join(WEB_DIR, 'bingo.wasm')), `the browser build is not in ${WEB_DIR} (make web)`);
  fs.mkdirSync(OUTPUT_DIR, { recursive: true });
  const { server, page } = await openSession(t, ['--first-game', '45', '--game-gap', '600', '--draw-interval', '0.05', '--session-end', '2']);
  const lines = collectLines(page);
  t.after(() => fs.writeFileSync(path.join(OUTPUT_DIR, 'console.txt'), `${lines.join('\n')}\n`));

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
  await saveCanvas(page, path.join(OUTPUT_DIR, 'game.png'));
  await until('the final score', () => said(lines, 'final score'), 60000, lines);
  assert.equal(refused(), 1, 'the PNG picture was read');
  assert.equal(lines.filter((l) => l.includes('the picture could not be read')).length, 1, 'the PNG picture was read');
  assert.ok(lines.some((l) => /autoplay: drawn \d+: marked on [1-9]/.test(l)), 'drawn numbers were marked on the tickets');

  if (fs.existsSync(DESKTOP)) {
    const desktop = await desktopShots(server.url, OUTPUT_DIR);
    for (const [mine, theirs] of [['login.png', desktop.login], ['lobby.png', desktop.lobby]]) {
      const result = await comparePng(page, path.join(OUTPUT_DIR, mine), theirs);
      t.diagnostic(`${mine}: ${JSON.stringify(result)}`);
      assert.ok(result.sameSize, `${mine}: ${JSON.stringify(result)}`);
      assert.ok(result.meanDifference <= SAME_SCREEN.meanDifference && result.farShare <= SAME_SCREEN.farShare,
        `${mine} differs from the desktop's: ${JSON.stringify(result)}`);
    }
  } else {
    assert.fail(`the desktop program ${DESKTOP} is not built; its screenshots are the reference (make build)`);
  }
});
