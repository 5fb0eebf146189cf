#!/usr/bin/env node
// Chip purchases survive SIGKILL at any point: the real `bingo` program, headless with the
// automatic player, buys 500 chips in each of --rounds runs against the local server and is
// killed with SIGKILL at a random moment around the purchase: while the store completes it,
// while the queue is written, while the report is on the way or its answer is held back by
// the server, or after a refusal. After every kill the stored settings are read as the next
// start finds them: the file must be whole, no setting may be gone and the queue must hold
// every purchase not yet credited. A last run replays what is queued. Then, against the
// server's own books: every purchase the client ever queued is credited exactly once
// (0 lost, 0 doubled) and the balance rose by exactly that.
//
// usage: kill_purchase_loop.js --bingo FILE --server-dir DIR --config FILE --tmp DIR
//                              --rounds N [--seed N]
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { fail, options, startServer, stopServer, runClient, admin, random, runMain } =
  require('../e2e/e2e_support');

const CHIPS = 500;
const QUEUE_KEY = 'IAPOfflineData';

// The stored settings as a new start of the client reads them (SQLite recovers the write-ahead
// log of the killed process); null while the client has not made the file yet.
function readSettings(file) {
  if (!fs.existsSync(file)) return null;
  const sql = (query) => execFileSync('sqlite3', ['-batch', '-noheader', file, query],
    { encoding: 'utf8', timeout: 10000 }).trim();
  const check = sql('PRAGMA integrity_check;');
  if (check !== 'ok') fail(`the settings file is damaged: ${check}`);
  const rows = JSON.parse(execFileSync("sqlite3", ["-batch", "-json", file, "SELECT key, kind, value FROM settings;"],
    { encoding: "utf8", timeout: 10000 }).trim() || "[]");
  const settings = new Map(rows.map((row) => [row.key, row]));
  const queueText = settings.get(QUEUE_KEY)?.value || '';
  const queue = queueText === '' ? [] : JSON.parse(queueText).iapDataList;
  return { settings, queue };
}

async function main() {
  const o = options(process.argv, ['bingo', 'server-dir', 'config', 'tmp', 'rounds']);
  const rounds = Number(o.rounds);
  const seed = Number(o.seed || Date.now() % 100000);
  const next = random(seed);
  const config = JSON.parse(fs.readFileSync(o.config, 'utf8'));
  const { demo } = config;
  const token = config.admin.token;
  fs.mkdirSync(o.tmp, { recursive: true });
  const work = fs.mkdtempSync(path.join(o.tmp, 'kill-purchase-'));
  const dataDir = path.join(work, 'data');
  const settingsFile = path.join(dataDir, 'settings.db');
  const stateFile = path.join(work, 'state.json');
  // The chip shop is offered while the wallet is off; the loop buys more than a day allows.
  const shopConfig = path.join(work, 'shop-config.json');
  fs.writeFileSync(shopConfig, JSON.stringify({ ...config, enableWalletFeature: false,
    store: { ...config.store, products: [100, CHIPS, 1000], maxPurchasesPerDay: 10 * rounds + 10 } }));
  console.log(`kill loop: ${rounds} rounds, seed ${seed}`);

  const env = { BINGO_LOGIN_EMAIL: demo.email, BINGO_LOGIN_PASSWORD: demo.password,
    BINGO_LOGIN_REMEMBER: '1', BINGO_AUTOPLAY_STEPS:
      `tap:Button - Add Chips;tap:Button - Chips ${CHIPS};tap:Button - Buy` };
  const common = ['--autoplay', '--headless', '--data-dir', dataDir, '--quit-after', '30'];
  const { server, url } = await startServer(o, stateFile, shopConfig);
  let playerId = '';
  try {
    const balance = async () => (await admin(url, token, 'credit', { email: demo.email })).realMoney;
    const before = await balance();
    const queued = new Set();
    let kept = null;
    const counts = { refuse: 0, delay: 0, plain: 0, killed: 0 };
    for (let round = 1; round <= rounds; round++) {
      const mode = ['plain', 'refuse', 'delay'][Math.floor(next() * 3)];
      counts[mode] += 1;
      if (mode === 'refuse') await admin(url, token, 'refuse', { event: 'InAppPurchase', count: 1, message: 'Not now' });
      if (mode === 'delay') await admin(url, token, 'delay', { event: 'InAppPurchase', ms: 800 + Math.floor(next() * 1500) });
      // From the tap on Buy: the store's completion, the queue's write and the report all
      // happen in the next frames; the answer comes within a few hundred milliseconds.
      const after = Math.floor(next() * (mode === 'delay' ? 1800 : 600));
      const run = await runClient(o, [...common, '--server', url], env,
        { killOn: 'autoplay: step tap Button - Buy', killAfterMs: after });
      await admin(url, token, 'reset-hooks');
      if (run.killedOnLine) counts.killed += 1;
      else if (!run.lines.includes('autoplay: step tap Button - Buy')) {
        fail(`round ${round} never reached the purchase:\n${run.lines.join('\n')}\n${run.err}`);
      }
      const stored = readSettings(settingsFile);
      if (!stored) fail(`round ${round}: no settings file`);
      // No setting written earlier may be gone or changed (the queue aside, which moves).
      if (kept) {
        for (const [key, row] of kept) {
          const now = stored.settings.get(key);
          if (key !== QUEUE_KEY && (!now || now.value !== row.value)) {
            fail(`round ${round}: the setting ${key} was ${JSON.stringify(row.value)} and is now ${JSON.stringify(now?.value)}`);
          }
        }
      }
      kept = stored.settings;
      for (const entry of stored.queue) {
        if (!entry.id) fail(`round ${round}: a queued purchase without an id: ${JSON.stringify(entry)}`);
        queued.add(entry.id);
        playerId ||= entry.playerId || '';
      }
    }
    if (kept.get('REMEMBER_CREDENTIALS')?.value !== 1 || kept.get('EMAILUSERNAME')?.value !== demo.email) {
      fail('the remembered player is not stored');
    }

    // The last run: the remembered player logs in and the queue is replayed until empty.
    const last = await runClient(o, [...common, '--server', url], { ...env, BINGO_AUTOPLAY_STEPS: '' },
      { until: ['autoplay: chip purchases queued 0'] });
    if (!last.stopped) fail(`the last run never emptied the queue:\n${last.lines.join('\n')}\n${last.err}`);
    const left = readSettings(settingsFile).queue;
    if (left.length !== 0) fail(`purchases still queued: ${JSON.stringify(left)}`);

    const gained = Math.round(((await balance()) - before) * 100) / 100;
    await stopServer(server);
    const state = JSON.parse(fs.readFileSync(stateFile, 'utf8'));
    const chips = Object.values(state.transactions || {}).flat().filter((tx) => tx.kind === 'chips');
    const credited = new Map();
    for (const tx of chips) credited.set(tx.purchaseId, (credited.get(tx.purchaseId) || 0) + 1);
    const doubled = [...credited].filter(([, n]) => n > 1).length + (credited.get(undefined) || 0);
    const lost = [...queued].filter((id) => !credited.has(id)).length;
    console.log(`kill loop: rounds ${rounds} (plain ${counts.plain}, refused ${counts.refuse}, ` +
      `answer held ${counts.delay}), killed ${counts.killed}; purchases queued ${queued.size}, ` +
      `credited ${chips.length}, lost ${lost}, doubled ${doubled}, balance +${gained}`);
    if (lost !== 0 || doubled !== 0) fail(`lost ${lost}, doubled ${doubled}`);
    if (gained !== CHIPS * chips.length) fail(`the balance rose by ${gained}, not ${CHIPS * chips.length}`);
    if (chips.length === 0) fail('no purchase was ever credited');
    console.log('kill loop: passed');
  } finally {
    server.kill('SIGTERM');
    fs.rmSync(work, { recursive: true, force: true });
  }
}

runMain(main);
