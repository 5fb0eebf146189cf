'use strict';
// Sound in the browser build: the page's audio starts only with the player's first gesture,
// the buttons' clips then reach its Web Audio context, and with the sound turned off in the
// menu they play at gain 0. The page's glue counts what it played; nothing listens.

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { ROOT, WEB_DIR, openSession } = require('./browser');
const { collectLines, until, said, logIn, tapCanvas } = require('./play');

const CONFIG = JSON.parse(fs.readFileSync(path.join(ROOT, 'tests', 'e2e', 'server-config.json'), 'utf8'));
// The top bar's menu button and the menu's sound row ("Sound On" while the sound is on).
const MENU_BUTTON = [1836, 52];
const SOUND_ROW = [1600, 415];

const audio = (page) => page.evaluate(() => {
  const a = window.Module.bingoAudio;
  return { context: a.context ? a.context.state : null, clips: a.clips.size, played: a.played, muted: a.muted,
    gains: [...a.voices.values()].map((v) => v.volume.gain.value) };
});

test('the clips reach the page\'s audio after the first gesture, at gain 0 with the sound off', { timeout: 120000 }, async (t) => {
  assert.ok(fs.existsSync(path.join(WEB_DIR, 'bingo.wasm')), `the browser build is not in ${WEB_DIR} (make web)`);
  const { server, page } = await openSession(t, ['--first-game', '600']);
  const lines = collectLines(page);

  await page.goto(`${server.url}/play/?autoplay=1`, { waitUntil: 'load' });
  await until('the login panel', () => lines.some((l) => l.includes('the login is left to the player')), 30000, lines);
  const before = await audio(page);
  assert.equal(before.context, null, 'the audio started before any gesture');
  assert.equal(before.played + before.muted, 0);

  await logIn(page, CONFIG.demo.email, CONFIG.demo.password);
  await until('the lobby', () => said(lines, 'lobby shown'), 30000, lines);
  await until('a clip played', async () => (await audio(page)).played > 0, 10000, lines);
  const heard = await audio(page);
  assert.equal(heard.context, 'running');
  assert.ok(heard.clips > 0);

  await tapCanvas(page, MENU_BUTTON);
  await new Promise((resolve) => setTimeout(resolve, 500));
  await tapCanvas(page, SOUND_ROW);
  await until('the sound turned off', () => page.evaluate(() => localStorage.getItem('bingo/SOUND_STATUS') === 'i:0'), 10000, lines);
  const off = await audio(page);
  await tapCanvas(page, MENU_BUTTON);
  await until('a clip played at gain 0', async () => (await audio(page)).muted > off.muted, 10000, lines);
  const after = await audio(page);
  assert.equal(after.played, off.played, 'a clip was heard with the sound off');
  assert.ok(after.gains.every((g) => g === 0), `voices sound with the sound off: ${after.gains}`);
});
