'use strict';
// Picture downloads in the browser build: the demo player's profile picture, kept by the local
// server, arrives through the page's fetch() when the player opens the profile, and is decoded
// (a picture that cannot be read would be logged).

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { ROOT, WEB_DIR, OUTPUT_DIR, openSession, withTimeout } = require('./browser');
const { collectLines, until, said, logIn, tapCanvas, saveCanvas } = require('./play');

const CONFIG = JSON.parse(fs.readFileSync(path.join(ROOT, 'tests', 'e2e', 'server-config.json'), 'utf8'));
const PICTURE = fs.readFileSync(path.join(ROOT, 'tests', 'web', 'fixtures', 'picture.png'));
// The top bar's menu button and the menu's "Profile" row.
const MENU_BUTTON = [1836, 52];
const PROFILE_ROW = [1600, 287];

// The demo player's profile picture, set with the server's own requests.
async function setDemoPicture(url) {
  const { io } = require(path.join(ROOT, 'server', 'node_modules', 'socket.io-client'));
  const socket = io(url, { transports: ['websocket'], reconnection: false, timeout: 5000 });
  try {
    await withTimeout(new Promise((resolve, reject) => {
      socket.once('connect', resolve);
      socket.once('connect_error', reject);
    }), 10000, 'the connection');
    const ask = (event, payload) => withTimeout(socket.emitWithAck(event, payload), 10000, event);
    const login = await ask('LoginPlayer', { forceLogin: true, email: CONFIG.demo.email, password: CONFIG.demo.password,
      firebaseToken: '', os: 'android', appVersion: '1.0.0', productName: 'Bingo', deviceId: 'web-test-pictures' });
    assert.equal(login.status, 'success', JSON.stringify(login));
    const { playerId } = login.result;
    const updated = await ask('UpdateProfile', { playerId, username: CONFIG.demo.username, phone: CONFIG.demo.phone,
      email: CONFIG.demo.email, profilePic: PICTURE.toString('base64') });
    assert.equal(updated.status, 'success', JSON.stringify(updated));
    assert.ok(updated.result.profilePic, 'the server kept no picture path');
    return updated.result.profilePic;
  } finally {
    socket.close();
  }
}

test('the profile picture the server keeps arrives through the page\'s fetch()', { timeout: 120000 }, async (t) => {
  assert.ok(fs.existsSync(path.join(WEB_DIR, 'bingo.wasm')), `the browser build is not in ${WEB_DIR} (make web)`);
  const { server, page } = await openSession(t, ['--first-game', '600']);
  const picturePath = await setDemoPicture(server.url);
  const lines = collectLines(page);

  await page.goto(`${server.url}/play/?autoplay=1&log=1`, { waitUntil: 'load' });
  await until('the login panel', () => lines.some((l) => l.includes('the login is left to the player')), 30000, lines);
  await logIn(page, CONFIG.demo.email, CONFIG.demo.password);
  await until('the lobby', () => said(lines, 'lobby shown'), 30000, lines);
  await new Promise((resolve) => setTimeout(resolve, 1000));
  await tapCanvas(page, MENU_BUTTON);
  await new Promise((resolve) => setTimeout(resolve, 500));
  await tapCanvas(page, PROFILE_ROW);

  const downloads = () => page.evaluate(() => window.Module.bingoDownloads || []);
  await until('the picture download', async () => (await downloads()).some((d) => d.url.endsWith(picturePath)), 20000, lines);
  await saveCanvas(page, path.join(OUTPUT_DIR, 'profile.png'));
  const done = (await downloads()).find((d) => d.url.endsWith(picturePath));
  assert.deepEqual({ ok: done.ok, status: done.status, bytes: done.bytes, error: done.error },
    { ok: true, status: 200, bytes: PICTURE.length, error: '' });
  assert.ok(done.url.startsWith(server.url), `the picture came from ${done.url}`);
  // A body that does not decode is logged by the download's caller.
  await new Promise((resolve) => setTimeout(resolve, 300));
  assert.ok(!lines.some((l) => l.includes('is not a PNG picture')), 'the picture was not decoded');
});
