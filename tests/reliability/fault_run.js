#!/usr/bin/env node
// The fault run: one headless client with the automatic player in a live game of the local
// server (with --state), while the server is killed and restarted (SIGKILL), frozen and
// thawed (SIGSTOP, then SIGCONT past the ping window) or has its transports dropped (admin
// hook), at random moments. After each fault the client must lose the connection, get it
// back, be re-bound without a new login, receive the room state again and show it: the same
// tickets, every drawn number of its tickets marked, and the server's count of drawn numbers.
// It prints one line per fault and a report: reconnects, the time back in the room from the
// moment the server listens again (p50, max), crashes; and, over the whole run, that no
// acknowledgement fired twice. Exit status 0 when every check held.
//
// usage: fault_run.js --bingo FILE --server-dir DIR --config FILE --tmp DIR
//                     [--faults N] [--seed N] [--draw-interval S]
'use strict';

const fs = require('fs');
const path = require('path');
const f = require('./fault_support');

const KINDS = ['kill', 'stop', 'drop'];
const PING_MS = 1000; // the ping rule finds a frozen server within 2 * PING_MS
const BACK_MS = 15000; // a fault whose client is not back in the room by then has failed
const GOAL_S = 1.5;

async function main() {
  const o = f.options(process.argv, ['bingo', 'server-dir', 'config', 'tmp'],
    { faults: '20', seed: String(Date.now() % 100000), 'draw-interval': '2' });
  const faults = Number(o.faults);
  const rand = f.random(Number(o.seed));
  fs.mkdirSync(o.tmp, { recursive: true });
  const work = fs.mkdtempSync(path.join(o.tmp, 'fault-run-'));
  const configFile = path.join(work, 'config.json');
  const config = f.writeConfig(o.config, configFile, PING_MS);
  const token = config.admin.token;
  const port = await f.freePort();
  const url = `http://127.0.0.1:${port}`;
  const serverOptions = { serverDir: o['server-dir'], config: configFile, port,
    state: path.join(work, 'state.json'),
    extra: ['--first-game', '600', '--game-gap', '600', '--draw-interval', o['draw-interval']] };
  console.log(`fault run: ${faults} faults, seed ${o.seed}, server ${url}`);

  let server = null;
  let client = null;
  let serverCrashes = 0;
  const serverLines = [];
  const watchServer = (child) => child.once('exit', (code, signal) => {
    if (!child.expectedEnd) {
      serverCrashes++;
      console.log(`fault run: the server ended by itself (${code ?? signal})`);
    }
  });
  const failures = [];
  const results = [];
  try {
    ({ child: server } = await f.startServer(serverOptions));
    watchServer(server);
    serverLines.push(server.lines);
    const bound = 120 + faults * 15;
    client = f.startClient({ bingo: o.bingo, url, dataDir: path.join(work, 'client'),
      email: config.demo.email, password: config.demo.password, seconds: bound, log: true });
    const lines = client.lines;

    // Into the game, then its start: the draw runs for the whole run.
    const entered = await lines.wait(/autoplay: room state: /, 0, 60000);
    if (!entered) f.fail(`the client did not reach the live game:\n${tail(lines)}`);
    const first = f.roomState(entered.text);
    const status = await f.admin(url, token, 'status', undefined, 'GET');
    const game = status.games.find((g) => g.players.length > 0);
    if (!game) f.fail('no game holds the player\'s tickets');
    await f.admin(url, token, 'game-state', { gameId: game.gameId, state: 'Running' });
    if (!(await lines.wait(/autoplay: drawn \d+/, 0, 20000))) f.fail(`no number drawn:\n${tail(lines)}`);
    console.log(`fault run: in ${game.namespaceString} with tickets ${first.tickets}`);

    const kinds = shuffle(Array.from({ length: faults }, (_, i) => KINDS[i % KINDS.length]), rand);
    let previous = first;
    for (let i = 0; i < faults; i++) {
      await f.sleep(300 + rand() * 1700);
      const kind = kinds[i];
      const from = lines.list.length;
      const serverFrom = server.lines.list.length;
      let listenedAt;
      if (kind === 'kill') {
        server.expectedEnd = true;
        await f.stop(server, 'SIGKILL');
        await f.sleep(rand() * 1000);
        ({ child: server, listenedAt } = await f.startServer(serverOptions));
        watchServer(server);
        serverLines.push(server.lines);
      } else if (kind === 'stop') {
        server.kill('SIGSTOP');
        // Past the ping window, so that the client must find the loss by itself.
        await f.sleep(2 * PING_MS + 500 + rand() * 1500);
        server.kill('SIGCONT');
        listenedAt = Date.now();
      } else {
        await f.admin(url, token, 'drop', {});
        listenedAt = Date.now();
      }
      const sFrom = kind === 'kill' ? 0 : serverFrom;
      const result = await checkReturn({ lines, from, listenedAt, first, previous, server, sFrom });
      result.kind = kind;
      results.push(result);
      console.log(`fault ${i + 1} ${kind}: ${result.summary}`);
      if (result.problems.length) failures.push(`fault ${i + 1} ${kind}: ${result.problems.join('; ')}`);
      if (result.state) previous = result.state;
      if (f.ended(client)) break;
      if (result.state && result.state.status !== 'Running') {
        console.log('fault run: the game is no longer running; the run ends here');
        break;
      }
    }
  } catch (error) {
    failures.push(error.message);
  } finally {
    let clientCrash = false;
    if (client) {
      const once = f.answersOnce(client.lines, serverLines);
      failures.push(...once.problems);
      console.log(`fault run: ${once.summary}`);
      if (f.ended(client)) {
        clientCrash = true;
        failures.push(`the client ended during the run (${client.exitCode ?? client.signalCode}):\n${tail(client.lines)}`);
      } else {
        await f.stop(client, 'SIGTERM');
        // A clean end of the frame loop is status 0.
        if (client.exitCode !== 0) {
          clientCrash = true;
          failures.push(`the client did not end cleanly (${client.exitCode ?? client.signalCode})`);
        }
      }
    }
    if (server) {
      server.expectedEnd = true;
      if (server.signalCode === null && server.exitCode === null) server.kill('SIGCONT');
      await f.stop(server, 'SIGTERM');
    }
    report(results, clientCrash ? 1 : 0, serverCrashes);
    fs.rmSync(work, { recursive: true, force: true });
  }
  if (serverCrashes) failures.push(`the server crashed ${serverCrashes} times`);
  if (failures.length) {
    for (const line of failures) console.log(`fault run: FAILED: ${line}`);
    process.exitCode = 1;
  } else {
    console.log('fault run: passed');
  }
}

// What must hold once the server is back: loss, return, re-binding, the room state shown.
async function checkReturn({ lines, from, listenedAt, first, previous, server, sFrom }) {
  const problems = [];
  const room = await lines.wait(/autoplay: room state: /, from, BACK_MS);
  const seen = lines.since(from).map((l) => l.text);
  const has = (text) => seen.some((l) => l === `autoplay: ${text}`);
  if (!has('connection lost')) problems.push('the loss was not noticed');
  const reconnected = has('connection back');
  if (!reconnected) problems.push('no reconnection');
  if (!has('re-bound after the reconnection')) problems.push('not re-bound');
  for (const l of seen) {
    if (/autoplay: (re-binding refused|screen LoginPanel opened|typed the e-mail|popup )/.test(l)) {
      problems.push(`the client showed "${l.slice(10)}"`);
    }
  }
  if (!room) {
    problems.push('no room state came back');
    return { problems, reconnected, summary: `NOT back (${problems.join('; ')})` };
  }
  const state = f.roomState(room.text);
  const seconds = (room.at - listenedAt) / 1000;
  if (state.tickets !== first.tickets) problems.push(`tickets ${state.tickets}, were ${first.tickets}`);
  if (state.marked !== state.drawnCells) problems.push(`${state.marked} of ${state.drawnCells} drawn cells marked`);
  if (state.marked < previous.marked) problems.push(`marks lost: ${state.marked}, were ${previous.marked}`);
  // The room state the server sent this player last; a draw may land before the line.
  const sent = server.lines.since(sFrom).map((l) => /=> SubscribeRoom \S+ player=\S+ status=(\w+) tickets=(\d+) drawn=(\d+)/.exec(l.text)).filter(Boolean).pop();
  if (!sent) {
    problems.push('the server sent no room state');
  } else {
    const drawn = Number(sent[3]);
    if (state.drawn < drawn || state.drawn > drawn + 1) problems.push(`drawn ${state.drawn}, the server's ${drawn}`);
    if (sent[1] !== state.status) problems.push(`status ${state.status}, the server's ${sent[1]}`);
  }
  return { problems, reconnected, seconds, state,
    summary: `back in the room ${seconds.toFixed(2)} s after the server listened; ` +
      `${state.status}, drawn ${state.drawn}, marked ${state.marked} of ${state.drawnCells}` +
      (problems.length ? ` (${problems.join('; ')})` : ', all checks hold') };
}

function report(results, clientCrashes, serverCrashes) {
  const times = results.filter((r) => r.seconds !== undefined).map((r) => r.seconds);
  const count = (k) => results.filter((r) => r.kind === k).length;
  const p50 = f.percentile(times, 50);
  const max = times.length ? Math.max(...times) : NaN;
  console.log(`fault run report: ${results.length} faults (${count('kill')} SIGKILL, ` +
    `${count('stop')} SIGSTOP/SIGCONT, ${count('drop')} dropped transports)`);
  console.log(`fault run report: reconnects ${results.filter((r) => r.reconnected).length}, ` +
    `back in the room ${times.length} of ${results.length}`);
  console.log(`fault run report: time back in the room p50 ${p50.toFixed(2)} s, max ${max.toFixed(2)} s ` +
    `(goal under ${GOAL_S} s: ${max < GOAL_S ? 'met' : 'NOT met'})`);
  for (const k of KINDS) {
    const t = results.filter((r) => r.kind === k && r.seconds !== undefined).map((r) => r.seconds);
    if (t.length) console.log(`fault run report:   ${k}: p50 ${f.percentile(t, 50).toFixed(2)} s, max ${Math.max(...t).toFixed(2)} s`);
  }
  console.log(`fault run report: crashes ${clientCrashes + serverCrashes} (client ${clientCrashes}, server ${serverCrashes})`);
}

function shuffle(list, rand) {
  for (let i = list.length - 1; i > 0; i--) {
    const j = Math.floor(rand() * (i + 1));
    [list[i], list[j]] = [list[j], list[i]];
  }
  return list;
}

function tail(lines) {
  return lines.list.slice(-30).map((l) => l.text).join('\n');
}

main().catch((error) => {
  console.log(`fault run: FAILED: ${error.message}`);
  process.exitCode = 1;
}).finally(() => setTimeout(() => process.exit(), 200).unref());
