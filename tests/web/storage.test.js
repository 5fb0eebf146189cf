'use strict';
// The browser build's stored settings live in the page's local storage: a player who logs in
// with "Remember me" finds the e-mail again after a reload, no password is kept anywhere in
// the page's storage, and the offline purchase queue is still there after the reload.

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { ROOT, WEB_DIR, openSession } = require('./browser');
const { collectLines, until, said, logIn, tapCanvas } = require('./play');

const CONFIG = JSON.parse(fs.readFileSync(path.join(ROOT, 'tests', 'e2e', 'server-config.json'), 'utf8'));
// The login card's "Remember me" toggle.
const REMEMBER_TOGGLE = [564, 668];
const QUEUE = '{"iapDataList":[{"productValue":4.99}]}';

const storage = (page) => page.evaluate(() => Object.fromEntries(Object.keys(localStorage).map((k) => [k, localStorage.getItem(k)])));

test('remembering keeps the e-mail and no password across a reload; the purchase queue stays', { timeout: 120000 }, async (t) => {
  assert.ok(fs.existsSync(path.join(WEB_DIR, 'bingo.wasm')), `the browser build is not in ${WEB_DIR} (make web)`);
  // The plan's games stay far away: this test never enters one.
  const { server, page } = await openSession(t, ['--first-game', '600']);
  const lines = collectLines(page);
  const loginShown = () => lines.filter((l) => l.includes('the login is left to the player')).length;

  await page.goto(`${server.url}/play/?autoplay=1`, { waitUntil: 'load' });
  await until('the login panel', () => loginShown() === 1, 30000, lines);
  await tapCanvas(page, REMEMBER_TOGGLE);
  await logIn(page, CONFIG.demo.email, CONFIG.demo.password);
  await until('the lobby', () => said(lines, 'lobby shown'), 30000, lines);

  const stored = await storage(page);
  assert.equal(stored['bingo/REMEMBER_CREDENTIALS'], 'i:1');
  assert.equal(stored['bingo/EMAILUSERNAME'], `s:${CONFIG.demo.email}`);
  for (const [key, value] of Object.entries(stored)) {
    assert.ok(!value.includes(CONFIG.demo.password), `the password is kept under ${key}`);
  }

  // A purchase the server has not confirmed yet, as the queue keeps it.
  await page.evaluate((q) => localStorage.setItem('bingo/IAPOfflineData', `s:${q}`), QUEUE);
  await page.evaluate(() => window.stop());
  await page.reload({ waitUntil: 'load' });
  // Without a kept password, the remembered player starts at the login panel again.
  await until('the login panel after the reload', () => loginShown() === 2, 30000, lines);
  const after = await storage(page);
  assert.equal(after['bingo/EMAILUSERNAME'], `s:${CONFIG.demo.email}`);
  assert.equal(after['bingo/REMEMBER_CREDENTIALS'], 'i:1');
  assert.ok(!('bingo/PASSWORD' in after) || after['bingo/PASSWORD'] === 's:', 'no password is stored');
  assert.equal(after['bingo/IAPOfflineData'], `s:${QUEUE}`);
});
