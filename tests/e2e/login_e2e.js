#!/usr/bin/env node
// End-to-end: the real `bingo` program, headless, with the automatic player, against the local
// server. The first run logs the demo player in by typing (remember on) and must show the
// server's balance in the lobby; the second run, with the same data folder and keyring, must
// reach the lobby by itself without typing anything. Each run is stopped (SIGTERM) as soon as
// the automatic player has printed the lines it is expected to print, so no run waits out a
// fixed time. Screenshots of the login panel and of the lobby go to the output folder. Every
// wait is bounded; any failure exits with status 1.
//
// usage: login_e2e.js --bingo FILE --server-dir DIR --config FILE --out DIR --tmp DIR
'use strict';

const fs = require('fs');
const path = require('path');
const { fail, prepare, freshPictures, loginEnv, startServer, runClient, expectLine, expectPicture, runMain } =
  require('./e2e_support');

async function main() {
  const { o, demo, work } =
    prepare(process.argv, ['bingo', 'server-dir', 'config', 'out', 'tmp'], 'e2e-login-');
  const dataDir = path.join(work, 'data');
  const [loginShot, lobbyShot] = freshPictures(o, ['login.png', 'lobby.png']);

  const { server, url } = await startServer(o, path.join(work, 'state.json'));
  try {
    const env = loginEnv(demo, true);
    // --quit-after only bounds a run whose expected lines never come.
    const common = ['--autoplay', '--headless', '--data-dir', dataDir, '--server', url,
      '--quit-after', '40'];
    const balance = `autoplay: balance ${demo.realMoney} / points ${demo.points}`;
    // The login panel opens about 3.5 s in; the player looks at it, types and taps at about
    // 6.7 s, so 6.3 s shows the filled form. The lobby picture is of the last frame.
    const first = await runClient(o, [...common,
      '--screenshot', loginShot, '--at', '6.3', '--screenshot', lobbyShot, '--at', '60'], env,
      { until: ['autoplay: lobby shown', balance] });
    if (first.killed) fail('the first run did not end in time');
    if (first.code !== 0) fail(`the first run ended with status ${first.code}:\n${first.err}`);
    expectLine(first, 'autoplay: screen LoginPanel opened', 'first run');
    expectLine(first, 'autoplay: tapped the login button', 'first run');
    expectLine(first, 'autoplay: lobby shown', 'first run');
    expectLine(first, balance, 'first run');
    expectPicture(loginShot);
    expectPicture(lobbyShot);

    // Remember was on: the restart logs in by itself and types nothing.
    // The automatic player goes on from the lobby and may buy tickets before the first run is
    // stopped: the restart shows the balance the first run ended with.
    const lastBalance = first.lines.filter((l) => l.startsWith('autoplay: balance ')).pop();
    const remembered = 'autoplay: lobby shown without logging in (remembered player)';
    const second = await runClient(o, common, env, { until: [remembered, lastBalance] });
    if (second.killed) fail('the second run did not end in time');
    if (second.code !== 0) fail(`the second run ended with status ${second.code}:\n${second.err}`);
    expectLine(second, remembered, 'second run');
    expectLine(second, lastBalance, 'second run');
    const typed = second.lines.filter((l) => /typed|tapped the login|LoginPanel opened/.test(l));
    if (typed.length > 0) fail(`the second run used the login panel:\n${typed.join('\n')}`);

    for (const run of [first, second]) {
      if ((run.lines.join('\n') + run.err).includes(demo.password)) {
        fail('the password appeared in the output');
      }
    }
    console.log(`e2e: passed (${url}) in ${first.seconds.toFixed(1)} s and ` +
      `${second.seconds.toFixed(1)} s; screenshots in ${o.out}`);
  } finally {
    server.kill('SIGTERM');
    fs.rmSync(work, { recursive: true, force: true });
  }
}

runMain(main);
