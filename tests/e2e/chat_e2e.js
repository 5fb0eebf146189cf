#!/usr/bin/env node
// End-to-end: two real `bingo` programs, headless, with the automatic player, in the same game
// of the local server. A second player is registered over Socket.IO and credited through the
// admin hook; both take the road into the first game of the plan. The demo player sends one
// chat text; each client must then show it as a chat row, the sender's own echo included.
// Each run is stopped as soon as its expected lines are printed; every wait is bounded.
//
// usage: chat_e2e.js --bingo FILE --server-dir DIR --config FILE --node-dir DIR --tmp DIR
'use strict';

const fs = require('fs');
const path = require('path');
const { fail, prepare, loginEnv, startServer, runClient, expectLine, admin, runMain } =
  require('./e2e_support');

const MATE = { username: 'chatmate', email: 'chatmate@bingo.test', password: 'chat-mate-55',
  phone: '5550100111', dob: '1990-02-02' };

// Registers the second player with the server's own request; resolves with the answer.
function register(io, url) {
  return new Promise((resolve, reject) => {
    const socket = io(url, { transports: ['websocket'], reconnection: false, timeout: 5000 });
    const timer = setTimeout(() => { socket.close(); reject(new Error('no registration answer')); },
      10000);
    socket.on('connect_error', (error) => { clearTimeout(timer); reject(error); });
    socket.on('connect', () => {
      socket.emit('RegisterPlayer', { ...MATE, promotionOffer: false, deviceId: 'e2e-chat-mate' },
        (answer) => {
          clearTimeout(timer);
          socket.close();
          resolve(answer);
        });
    });
  });
}

async function main() {
  const { o, config, demo, work } =
    prepare(process.argv, ['bingo', 'server-dir', 'config', 'node-dir', 'tmp'], 'e2e-chat-');
  const clientModule = path.join(o['node-dir'], 'node_modules', 'socket.io-client');
  if (!fs.existsSync(clientModule)) fail(`${clientModule} is missing: run scripts/bootstrap`);
  const { io } = require(clientModule);

  // The chat works before the game starts: the first game stays scheduled for the whole run.
  const { server, url } = await startServer(o, path.join(work, 'state.json'), o.config,
    ['--first-game', '600']);
  try {
    const answer = await register(io, url);
    if (!answer || answer.status !== 'success') {
      fail(`the second player could not register: ${JSON.stringify(answer)}`);
    }
    await admin(url, config.admin.token, 'credit', { email: MATE.email, realMoney: 100 });

    const text = 'hello from the demo player';
    const row = `autoplay: chat: ${demo.username}: ${text}`;
    const common = ['--autoplay', '--headless', '--server', url, '--quit-after', '40'];
    const sender = runClient(o, [...common, '--data-dir', path.join(work, 'a')],
      { ...loginEnv(demo, false), BINGO_AUTOPLAY_CHAT: text },
      { until: [`autoplay: chat sent: ${text}`, row] });
    const reader = runClient(o, [...common, '--data-dir', path.join(work, 'b')],
      loginEnv(MATE, false),
      { until: [row] });
    const [a, b] = await Promise.all([sender, reader]);
    for (const [run, who] of [[a, 'the sender'], [b, 'the reader']]) {
      if (run.killed) fail(`${who} did not end in time:\n${run.lines.join('\n')}\n${run.err}`);
      expectLine(run, row, who);
    }
    expectLine(a, `autoplay: chat sent: ${text}`, 'the sender');
    const sent = b.lines.filter((l) => l.startsWith('autoplay: chat sent'));
    if (sent.length > 0) fail(`the reader sent a chat text:\n${sent.join('\n')}`);
    console.log(`e2e: passed (${url}) in ${a.seconds.toFixed(1)} s and ${b.seconds.toFixed(1)} s`);
  } finally {
    server.kill('SIGTERM');
    fs.rmSync(work, { recursive: true, force: true });
  }
}

runMain(main);
