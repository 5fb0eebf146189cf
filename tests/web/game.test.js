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
const { ROOT, WEB_DIR, OUTPUT_DIR, launch, startServer, withTimeout } = require('./browser');
const { comparePng } = require('./compare');

const CONFIG = JSON.parse(fs.readFileSync(path.join(ROOT, 'tests', 'e2e', 'server-config.json'), 'utf8'));
const DESKTOP = path.join(ROOT, 'build', 'debug', 'src', 'app', 'bingo');
// The canvas points of the login card's e-mail and password fields and its button.
const EMAIL_FIELD = [960, 444];
const PASSWORD_FIELD = [900, 568];
const LOGIN_BUTTON = [960, 776];
// The same screen drawn by two painters: text is rasterised by different font engines, so
// the pictures match closely but not exactly.
const SAME_SCREEN = { meanDifference: 12, farShare: 0.08 };

// Lines the program writes (standard output and error reach the console), kept per page.
function collectLines(page) {
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  page.on('pageerror', (err) => lines.push(`page error: ${err.message}`));
  return lines;
}

async function until(what, check, ms, lines) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    if (await check()) return;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(`timed out waiting for ${what}\n${lines.slice(-40).join('\n')}`);
}

const said = (lines, text) => lines.some((line) => line.includes(`autoplay: ${text}`));

// The canvas's own 1920x1080 pixels as a PNG file.
async function saveCanvas(page, file) {
  const data = await page.evaluate(() => document.getElementById('canvas').toDataURL('image/png'));
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file, Buffer.from(data.slice('data:image/png;base64,'.length), 'base64'));
}

// A point of the canvas (1920x1080 units) as a point of the page.
async function pagePoint(page, [x, y]) {
  const box = await (await page.$('#canvas')).boundingBox();
  return [box.x + (x * box.width) / 1920, box.y + (y * box.height) / 1080];
}

async function typeInto(page, point, text) {
  const [x, y] = await pagePoint(page, point);
  await page.mouse.click(x, y);
  await page.keyboard.type(text, { delay: 15 });
}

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
  const server = await startServer(['--config', path.join(ROOT, 'tests', 'e2e', 'server-config.json'),
    '--first-game', '45', '--game-gap', '600', '--draw-interval', '0.05', '--session-end', '2']);
  t.after(() => server.close());
  const browser = await launch();
  t.after(async () => {
    await browser.close();
    fs.rmSync(browser.profileDir, { recursive: true, force: true });
  });
  const page = await browser.newPage();
  const lines = collectLines(page);
  t.after(() => fs.writeFileSync(path.join(OUTPUT_DIR, 'console.txt'), `${lines.join('\n')}\n`));

  await page.goto(`${server.url}/play/?autoplay=1`, { waitUntil: 'load' });
  await until('the first frame', () => page.evaluate(() => window.bingoPage.firstFrameMs !== null || window.bingoPage.error !== null), 30000, lines);
  assert.equal(await page.evaluate(() => window.bingoPage.error), null);
  for (const name of ['requestUrlOpen', 'subscribeRoom', 'requestAgoraHostVideoOpen', 'closeAgoraHostVideo', 'hideAgoraFrame', 'muteAgoraAudioStreams']) {
    assert.equal(await page.evaluate((n) => typeof window[n], name), 'function', name);
  }

  await until('the login panel', () => lines.some((l) => l.includes('the login is left to the player')), 30000, lines);
  await new Promise((resolve) => setTimeout(resolve, 1000));
  await saveCanvas(page, path.join(OUTPUT_DIR, 'login.png'));
  await typeInto(page, EMAIL_FIELD, CONFIG.demo.email);
  await typeInto(page, PASSWORD_FIELD, CONFIG.demo.password);
  const [bx, by] = await pagePoint(page, LOGIN_BUTTON);
  await page.mouse.click(bx, by);
  await until('the lobby', () => said(lines, 'lobby shown'), 30000, lines);
  await new Promise((resolve) => setTimeout(resolve, 1500));
  await saveCanvas(page, path.join(OUTPUT_DIR, 'lobby.png'));

  // A picture chosen in the page reaches the client (the profile's picture handling).
  const png = fs.readFileSync(path.join(ROOT, 'tests', 'web', 'fixtures', 'picture.png')).toString('base64');
  assert.equal(await page.evaluate((b) => window.bingoSendPicture(`data:image/png;base64,${b}`), png), true);
  assert.equal(await page.evaluate(() => window.bingoSendPicture('data:image/jpeg;base64,AAAA')), false);

  await until('Play on the first game', () => said(lines, 'tapped Play on game'), 120000, lines);
  await until('drawn numbers', () => lines.filter((l) => /autoplay: drawn /.test(l)).length >= 10, 60000, lines);
  await saveCanvas(page, path.join(OUTPUT_DIR, 'game.png'));
  await until('the final score', () => said(lines, 'final score'), 60000, lines);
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
