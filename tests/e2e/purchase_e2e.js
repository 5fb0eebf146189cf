#!/usr/bin/env node
// End-to-end: a chip purchase survives a refusal and a killed client, and is credited exactly
// once. The real `bingo` program runs headless with the automatic player against the local
// server. Run 1 buys 500 chips in the chip shop while the server refuses the report, and is
// killed with SIGKILL as soon as the refusal shows. Run 2 (same data folder and keyring, the
// player remembered) must report the queued purchase right after its login and empty the
// queue; run 3 must find the queue empty. The server's balance is read after each run.
// A last run, with the wallet on, takes the screenshots of the wallet screens; the chip shop's
// is taken in run 1. Every wait is bounded; any failure exits with status 1.
//
// usage: purchase_e2e.js --bingo FILE --server-dir DIR --config FILE --out DIR --tmp DIR
'use strict';

const fs = require('fs');
const path = require('path');
const { fail, prepare, loginEnv, startServer, stopServer, runClient, expectLine, expectPicture, admin,
  runMain } = require('./e2e_support');

const CHIPS = 500;
const REFUSAL = 'The store is resting';

async function main() {
  const { o, config, demo, work } =
    prepare(process.argv, ['bingo', 'server-dir', 'config', 'out', 'tmp'], 'e2e-purchase-');
  const token = config.admin.token;
  const dataDir = path.join(work, 'data');
  const stateFile = path.join(work, 'state.json');
  const shots = {};
  for (const name of ['chip-shop', 'wallet', 'deposit', 'withdrawal', 'history']) {
    shots[name] = path.join(o.out, `${name}.png`);
    fs.rmSync(shots[name], { force: true });
  }
  // The top bar offers the chip shop while the wallet is off.
  const shopConfig = path.join(work, 'shop-config.json');
  fs.writeFileSync(shopConfig, JSON.stringify({ ...config, enableWalletFeature: false }));

  const env = loginEnv(demo, true);
  let { server, url } = await startServer(o, stateFile, shopConfig);
  try {
    const common = ['--autoplay', '--headless', '--data-dir', dataDir, '--server', url,
      '--quit-after', '40'];
    const balance = async () => (await admin(url, token, 'credit', { email: demo.email })).realMoney;
    const before = await balance();
    await admin(url, token, 'refuse', { event: 'InAppPurchase', count: 1, message: REFUSAL });

    const first = await runClient(o, common, { ...env, BINGO_AUTOPLAY_STEPS:
      `tap:Button - Add Chips;shot:${shots['chip-shop']};tap:Button - Chips ${CHIPS};tap:Button - Buy` },
    { killOn: `autoplay: popup "${REFUSAL}"` });
    if (!first.killedOnLine) fail(`run 1 never showed the refusal:\n${first.lines.join('\n')}\n${first.err}`);
    expectLine(first, 'autoplay: chip purchases queued 1', 'run 1');
    expectPicture(shots['chip-shop']);
    if ((await balance()) !== before) fail('the refused purchase was credited');

    // Restarted: the remembered player logs in and the queued purchase goes right after.
    const second = await runClient(o, common, env, { killOn: 'autoplay: chip purchases queued 0' });
    if (!second.killedOnLine) fail(`run 2 never emptied the queue:\n${second.lines.join('\n')}\n${second.err}`);
    expectLine(second, 'autoplay: lobby shown without logging in (remembered player)', 'run 2');
    if ((await balance()) !== before + CHIPS) fail(`run 2: the balance is not ${before + CHIPS}`);

    // Once more: nothing is left to report.
    const third = await runClient(o, common, env, { killOn: 'autoplay: chip purchases queued 0' });
    if (!third.killedOnLine) fail(`run 3 did not find an empty queue:\n${third.lines.join('\n')}`);
    if (third.lines.includes('autoplay: chip purchases queued 1')) fail('run 3 found the purchase queued again');
    if ((await balance()) !== before + CHIPS) fail('the purchase was credited more than once');

    // The wallet screens, with the wallet on.
    await stopServer(server);
    ({ server, url } = await startServer(o, stateFile));
    const tour = [
      'tap:Button - Wallet', `shot:${shots.wallet}`,
      'tap:Button - Add Money', `shot:${shots.deposit}`, 'tap:Button - Back',
      'tap:Button - Withdraw', `shot:${shots.withdrawal}`, 'tap:Button - Back',
      'tap:Button - Transaction History', `shot:${shots.history}`, 'quit'];
    const last = await runClient(o, ['--autoplay', '--headless', '--data-dir', dataDir, '--server',
      url, '--quit-after', '40'], { ...env, BINGO_AUTOPLAY_STEPS: tour.join(';') });
    if (last.killed || last.code !== 0) fail(`the wallet tour ended badly (${last.code}):\n${last.err}`);
    expectLine(last, 'autoplay: step quit', 'wallet tour');
    for (const name of ['wallet', 'deposit', 'withdrawal', 'history']) expectPicture(shots[name]);

    for (const run of [first, second, third, last]) {
      if ((run.lines.join('\n') + run.err).includes(demo.password)) fail('the password appeared in the output');
    }
    console.log(`e2e: passed (${url}); screenshots in ${o.out}`);
  } finally {
    server.kill('SIGTERM');
    fs.rmSync(work, { recursive: true, force: true });
  }
}

runMain(main);
