#!/usr/bin/env node
// End-to-end: the real `bingo` program, headless, started with `--autoplay-game pongo` against
// the local server's fast schedule. The automatic player logs in, takes the pongo tile, buys on
// the first pongo game, plays it on the pongo screen and answers the session end; the run is
// stopped (SIGTERM) as soon as it has said so, and its last frame is kept as a picture. Every
// wait is bounded; any failure exits with status 1.
//
// usage: pongo_e2e.js --bingo FILE --server-dir DIR --config FILE --out DIR --tmp DIR
'use strict';

const fs = require('fs');
const path = require('path');
const { fail, prepare, freshPictures, loginEnv, startServer, runClient, expectLine, expectPicture, runMain } =
  require('./e2e_support');

async function main() {
  const { o, demo, work } =
    prepare(process.argv, ['bingo', 'server-dir', 'config', 'out', 'tmp'], 'e2e-pongo-');
  const [shot] = freshPictures(o, ['pongo-session-end.png']);

  // The first game of each kind starts 22 s after the server, a number every 50 ms.
  const { server, url } = await startServer(o, path.join(work, 'state.json'), o.config,
    ['--first-game', '22', '--game-gap', '600', '--draw-interval', '0.05', '--session-end', '2']);
  try {
    const env = loginEnv(demo, false);
    const sessionEnd = 'autoplay: popup "SESSION END": ' +
      '"You will be redirect to lobby screen due to session end"';
    // --quit-after only bounds a run whose expected lines never come; the picture is of the
    // last frame.
    const run = await runClient(o, ['--autoplay-game', 'pongo', '--headless', '--data-dir',
      path.join(work, 'data'), '--server', url, '--quit-after', '44',
      '--screenshot', shot, '--at', '90'], env,
    { until: ['autoplay: screen PongoGamePlayPanel opened', sessionEnd] });
    if (run.killed) fail('the run did not end in time');
    if (run.code !== 0) fail(`the run ended with status ${run.code}:\n${run.err}`);
    expectLine(run, 'autoplay: tapped the pongo game', 'pongo run');
    expectLine(run, 'autoplay: screen PongoGameTicketPurchasePanel opened', 'pongo run');
    expectLine(run, 'autoplay: screen PongoGamePlayPanel opened', 'pongo run');
    expectLine(run, sessionEnd, 'pongo run');
    if (!run.lines.some((l) => l.startsWith('autoplay: drawn '))) fail('no drawn number was seen');
    if (!run.lines.some((l) => l.startsWith('autoplay: final score: '))) fail('no final score');
    if (run.lines.some((l) => l.startsWith('autoplay: screen BingoGamePlayPanel'))) {
      fail('the pongo run entered a bingo game');
    }
    expectPicture(shot);
    const score = run.lines.find((l) => l.startsWith('autoplay: final score: '));
    console.log(`e2e: passed (${url}) in ${run.seconds.toFixed(1)} s; ${score}; picture ${shot}`);
  } finally {
    server.kill('SIGTERM');
    fs.rmSync(work, { recursive: true, force: true });
  }
}

runMain(main);
