#!/usr/bin/env node
// Network faults between two network namespaces that this run makes: the local server in
// one, the headless client with the automatic player in the other, joined through a third
// that carries the link: a bridge on each side and, between them, a hub and a wire filter
// that delays both directions (this kernel has no netem). nftables in the client's namespace
// drops every packet of the link (a black hole: nothing is closed, so only the ping rule can
// find the loss).
//
// Phases: a delay well inside the ping window (the game goes on, no loss is declared), then drops
// at random moments, each longer than the ping window (the loss is declared with the reason
// "ping timeout", the client gets the connection back, is re-bound and shows the room state
// again), some of them on a delayed link. Over the whole run no acknowledgement fires twice:
// the client's answer lines of each request never outnumber the requests the server served,
// and no answer comes for a request the client does not wait for.
//
// Exit 0 passed, 1 failed, 77 skipped (this machine cannot make network namespaces: not
// root, no CAP_NET_ADMIN). The namespaces and the link's processes go in every exit path.
//
// usage: netns_run.js --bingo FILE --server-dir DIR --config FILE --tmp DIR
//                     [--drops N] [--seed N] [--draw-interval S]
'use strict';

const { execFileSync, spawn } = require('child_process');
const fs = require('fs');
const net = require('net');
const path = require('path');
const f = require('./fault_support');

const PING_MS = 1000;
// Loopback-range addresses carried over the link (the client speaks plain http to loopback
// hosts only): each end keeps 127.0.0.1 for itself and routes the rest of the range out.
const SERVER_ADDRESS = '127.0.10.1';
const CLIENT_ADDRESS = '127.0.10.2';
const BACK_MS = 20000;
const DELAY_MS = 150;

const tag = `${process.pid}`;
const NS = { server: `bft-s${tag}`, link: `bft-l${tag}`, client: `bft-c${tag}` };
const made = [];
const children = [];

function ip(...args) {
  execFileSync('ip', args, { stdio: ['ignore', 'ignore', 'pipe'] });
}

function cleanUp() {
  for (const child of children) {
    if (!f.ended(child)) {
      try { child.kill('SIGCONT'); child.kill('SIGKILL'); } catch { /* already gone */ }
    }
  }
  for (const name of made.splice(0).reverse()) {
    try { ip('netns', 'del', name); } catch { /* already gone */ }
  }
}

// Namespaces left by a run that was killed outright (its process is gone) go first.
function removeStale() {
  let list = '';
  try { list = String(execFileSync('ip', ['netns', 'list'])); } catch { return; }
  for (const [, name, pid] of list.matchAll(/^(bft-[slcp](\d+))\b/gm)) {
    let alive = true;
    try { process.kill(Number(pid), 0); } catch { alive = false; }
    if (!alive) {
      try { ip('netns', 'del', name); } catch { /* already gone */ }
    }
  }
}

// Can this machine make a namespace? Only a refusal of the kernel counts as "cannot".
function canMakeNamespaces() {
  const probe = `bft-p${tag}`;
  try {
    ip('netns', 'add', probe);
  } catch (error) {
    return { ok: false, why: String(error.stderr || error.message).trim() };
  }
  ip('netns', 'del', probe);
  return { ok: true };
}

function need(command) {
  try {
    execFileSync('sh', ['-c', `command -v ${command}`], { stdio: 'ignore' });
  } catch {
    f.fail(`${command} is missing: run scripts/bootstrap (packages nftables, vde-switch, vde-wirefilter)`);
  }
}

// server [vs] == [vsl] br0 [tapa] hub == wire filter == [tapb] br1 [vcl] == [vc] client
async function makeLink(dir) {
  for (const name of Object.values(NS)) {
    ip('netns', 'add', name);
    made.push(name);
    ip('-n', name, 'link', 'set', 'lo', 'up');
  }
  const L = NS.link;
  ip('link', 'add', `vs${tag}`, 'netns', NS.server, 'type', 'veth', 'peer', 'name', 'vsl', 'netns', L);
  ip('link', 'add', `vc${tag}`, 'netns', NS.client, 'type', 'veth', 'peer', 'name', 'vcl', 'netns', L);
  ip('-n', NS.server, 'addr', 'add', `${SERVER_ADDRESS}/24`, 'dev', `vs${tag}`);
  ip('-n', NS.client, 'addr', 'add', `${CLIENT_ADDRESS}/24`, 'dev', `vc${tag}`);
  for (const [name, link] of [[NS.server, `vs${tag}`], [NS.client, `vc${tag}`]]) {
    ip('-n', name, 'link', 'set', link, 'up');
    execFileSync('ip', ['netns', 'exec', name, 'sh', '-c', 'for c in all ' + link +
      '; do echo 1 > /proc/sys/net/ipv4/conf/$c/route_localnet; done']);
    ip('-n', name, 'route', 'del', 'table', 'local', 'local', '127.0.0.0/8', 'dev', 'lo');
    try { ip('-n', name, 'route', 'add', 'table', 'local', 'local', '127.0.0.1', 'dev', 'lo'); } catch { /* kept */ }
  }
  for (const [bridge, veth, tap] of [['br0', 'vsl', 'tapa'], ['br1', 'vcl', 'tapb']]) {
    ip('-n', L, 'link', 'add', bridge, 'type', 'bridge');
    ip('-n', L, 'tuntap', 'add', tap, 'mode', 'tap');
    ip('-n', L, 'link', 'set', veth, 'master', bridge);
    ip('-n', L, 'link', 'set', tap, 'master', bridge);
    for (const link of [bridge, veth, tap]) ip('-n', L, 'link', 'set', link, 'up');
  }
  const hub = spawn('ip', ['netns', 'exec', L, 'vde_switch', '--hub', '--tap', 'tapa',
    '--sock', path.join(dir, 'hub')], { stdio: ['pipe', 'ignore', 'ignore'] });
  children.push(hub);
  await waitFor(() => fs.existsSync(path.join(dir, 'hub', 'ctl')), 5000, 'the hub');
  const mgmt = path.join(dir, 'filter.mgmt');
  const filter = spawn('ip', ['netns', 'exec', L, 'wirefilter', '-v',
    `${path.join(dir, 'hub')}:tap://tapb`, '-d', '0', '-M', mgmt],
  { stdio: ['pipe', 'ignore', 'ignore'] });
  children.push(filter);
  await waitFor(() => fs.existsSync(mgmt), 5000, 'the wire filter');
  return mgmt;
}

async function waitFor(check, ms, what) {
  const end = Date.now() + ms;
  while (!check()) {
    if (Date.now() > end) f.fail(`${what} did not start`);
    await f.sleep(50);
  }
}

// One command to the wire filter's management socket, e.g. "delay 300".
function filterCommand(mgmt, command) {
  return new Promise((resolve, reject) => {
    const socket = net.connect(mgmt);
    let text = '';
    const timer = setTimeout(() => { socket.destroy(); reject(new Error(`wire filter: no answer to ${command}`)); }, 3000);
    socket.on('data', (chunk) => {
      text += chunk;
      if (/VDEwf\$ /.test(text) && !socket.sent) {
        socket.sent = true;
        text = '';
        socket.write(`${command}\n`);
      } else if (/1000 Success/.test(text)) {
        clearTimeout(timer);
        socket.end();
        resolve();
      } else if (/\d{4} (?!Success)/.test(text) && socket.sent) {
        clearTimeout(timer);
        socket.end();
        reject(new Error(`wire filter: ${command}: ${text.trim()}`));
      }
    });
    socket.on('error', (error) => { clearTimeout(timer); reject(error); });
  });
}

function blackHole(on) {
  const args = on
    ? ['add', 'table', 'inet', 'bingofault', '{', 'chain', 'in', '{', 'type', 'filter', 'hook',
      'input', 'priority', '0', ';', 'ip', 'saddr', SERVER_ADDRESS, 'drop', ';', '}', ';',
      'chain', 'out', '{', 'type', 'filter', 'hook', 'output', 'priority', '0', ';', 'ip',
      'daddr', SERVER_ADDRESS, 'drop', ';', '}', ';', '}']
    : ['delete', 'table', 'inet', 'bingofault'];
  execFileSync('ip', ['netns', 'exec', NS.client, 'nft', ...args], { stdio: ['ignore', 'ignore', 'pipe'] });
}

async function main() {
  const o = f.options(process.argv, ['bingo', 'server-dir', 'config', 'tmp'],
    { drops: '6', seed: String(Date.now() % 100000), 'draw-interval': '2' });
  const can = canMakeNamespaces();
  if (!can.ok) {
    console.log(`netns run: skipped: this machine cannot make network namespaces (needs root or CAP_NET_ADMIN): ${can.why}`);
    process.exitCode = 77;
    return;
  }
  for (const command of ['nft', 'vde_switch', 'wirefilter']) need(command);
  removeStale();
  const rand = f.random(Number(o.seed));
  const drops = Number(o.drops);
  fs.mkdirSync(o.tmp, { recursive: true });
  const work = fs.mkdtempSync(path.join(o.tmp, 'netns-run-'));
  const failures = [];
  const check = (ok, what) => { if (!ok) failures.push(what); return ok; };
  let client = null;
  let server = null;
  try {
    const mgmt = await makeLink(work);
    const configFile = path.join(work, 'config.json');
    const config = f.writeConfig(o.config, configFile, PING_MS);
    const token = config.admin.token;
    const port = 3000;
    const url = `http://${SERVER_ADDRESS}:${port}`;
    console.log(`netns run: server in ${NS.server} at ${url}, client in ${NS.client}, ${drops} drops, seed ${o.seed}`);
    ({ child: server } = await f.startServer({ serverDir: o['server-dir'], config: configFile,
      state: path.join(work, 'state.json'), host: '0.0.0.0', port, netns: NS.server,
      extra: ['--first-game', '600', '--game-gap', '600', '--draw-interval', o['draw-interval']] }));
    children.push(server);
    // The admin hooks answer on loopback only: they are asked from inside the server's namespace.
    const hook = (route, body) => adminInside(port, token, route, body);
    client = f.startClient({ bingo: o.bingo, url, dataDir: path.join(work, 'client'),
      email: config.demo.email, password: config.demo.password, seconds: 200 + drops * 20,
      netns: NS.client, log: true });
    children.push(client);
    const lines = client.lines;
    const entered = await lines.wait(/autoplay: room state: /, 0, 60000);
    if (!entered) f.fail(`the client did not reach the live game:\n${tail(lines)}`);
    const game = (await hook('status')).games.find((g) => g.players.length > 0);
    await hook('game-state', { gameId: game.gameId, state: 'Running' });
    if (!(await lines.wait(/autoplay: drawn \d+/, 0, 20000))) f.fail('no number drawn');
    const first = f.roomState(entered.text);

    // A delay well inside the ping window: the game goes on, nothing is lost. The server pings
    // a round trip after each answer, so pings reach the client pingInterval + 2 * DELAY_MS
    // apart, which must stay clear of pingInterval + pingTimeout.
    await filterCommand(mgmt, `delay ${DELAY_MS}`);
    let from = lines.list.length;
    const drawnBefore = countDrawn(lines, 0);
    // Four draws' time: at least two numbers must come through the delayed link.
    const calmMs = Math.max(6000, 4000 * Number(o['draw-interval']));
    await f.sleep(calmMs);
    const calm = lines.since(from).map((l) => l.text);
    const calmLoss = calm.filter((l) => /socketio: connection (lost|ended)/.test(l));
    check(!calm.includes('autoplay: connection lost'), `a delay of ${DELAY_MS} ms each way was taken for a loss: ${calmLoss.join(' / ')}`);
    const drawnDuring = countDrawn(lines, 0) - drawnBefore;
    check(drawnDuring >= 2, `only ${drawnDuring} numbers arrived in ${calmMs / 1000} s on the delayed link`);
    console.log(`netns run: delay ${DELAY_MS} ms each way for ${calmMs / 1000} s: ` +
      `${calmLoss.length ? 'LOSS declared' : 'no loss declared'}, ${drawnDuring} numbers drawn`);
    await filterCommand(mgmt, 'delay 0');

    // Black holes past the ping window, some on a delayed link.
    const detections = [];
    const returns = [];
    for (let i = 0; i < drops && !f.ended(client); i++) {
      await f.sleep(500 + rand() * 1500);
      const delayed = i % 2 === 1;
      if (delayed) await filterCommand(mgmt, `delay ${DELAY_MS}`);
      from = lines.list.length;
      const began = Date.now();
      blackHole(true);
      const lost = await lines.wait(/autoplay: connection lost/, from, 4 * PING_MS + 2000);
      const reason = await lines.wait(/socketio: connection lost: /, from, 1000);
      const held = 2 * PING_MS + 1000 + rand() * 2000;
      await f.sleep(Math.max(0, held - (Date.now() - began)));
      blackHole(false);
      const lifted = Date.now();
      const room = await lines.wait(/autoplay: room state: /, from, BACK_MS);
      if (delayed) await filterCommand(mgmt, 'delay 0');
      const seen = lines.since(from).map((l) => l.text);
      const what = `drop ${i + 1}${delayed ? ' (delayed link)' : ''}`;
      if (!check(lost, `${what}: the loss was not declared`)) continue;
      check(reason && /ping timeout/.test(reason.text), `${what}: lost by "${reason ? reason.text : 'no reason'}", not by the ping rule`);
      check(seen.filter((l) => l === 'autoplay: re-bound after the reconnection').length === 1, `${what}: not re-bound exactly once`);
      check(!seen.some((l) => /autoplay: (re-binding refused|screen LoginPanel opened|popup )/.test(l)), `${what}: the player was sent away`);
      if (!check(room, `${what}: no room state came back`)) continue;
      const state = f.roomState(room.text);
      check(state.tickets === first.tickets, `${what}: tickets ${state.tickets}, were ${first.tickets}`);
      check(state.marked === state.drawnCells, `${what}: ${state.marked} of ${state.drawnCells} drawn cells marked`);
      detections.push((lost.at - began) / 1000);
      returns.push((room.at - lifted) / 1000);
      console.log(`netns run: ${what}: loss declared after ${((lost.at - began) / 1000).toFixed(2)} s ` +
        `(${reason ? reason.text.replace(/^.*socketio: /, '') : '?'}), back in the room ` +
        `${((room.at - lifted) / 1000).toFixed(2)} s after the link came back, ${state.status}, drawn ${state.drawn}`);
      if (state.status !== 'Running') break;
    }

    // No acknowledgement twice (see answersOnce).
    const once = f.answersOnce(lines, server.lines);
    for (const problem of once.problems) check(false, problem);
    const clientText = lines.list.map((l) => l.text);
    console.log(`netns run: ${once.summary}`);
    check(clientText.filter((l) => l.includes('ReconnectPlayerResponse:')).length >= returns.length,
      'fewer re-bindings answered than returns');
    console.log(`netns run report: ${returns.length} of ${drops} drops recovered; loss declared after ` +
      `p50 ${f.percentile(detections, 50).toFixed(2)} s, max ${Math.max(...detections).toFixed(2)} s ` +
      `(ping window ${(2 * PING_MS) / 1000} s); back in the room p50 ${f.percentile(returns, 50).toFixed(2)} s, ` +
      `max ${Math.max(...returns).toFixed(2)} s after the link came back`);
    check(!f.ended(client), `the client ended during the run (${client.exitCode ?? client.signalCode}):\n${tail(lines)}`);
  } catch (error) {
    failures.push(error.message);
  } finally {
    if (client && !f.ended(client)) await f.stop(client, 'SIGTERM');
    if (server && !f.ended(server)) await f.stop(server, 'SIGTERM');
    cleanUp();
    fs.rmSync(work, { recursive: true, force: true });
  }
  if (failures.length) {
    for (const line of failures) console.log(`netns run: FAILED: ${line}`);
    process.exitCode = 1;
  } else {
    console.log('netns run: passed');
  }
}

function countDrawn(lines, from) {
  return lines.since(from).filter((l) => /^autoplay: drawn \d+/.test(l.text)).length;
}

// The admin hooks from inside the server's namespace, where the server's loopback is.
function adminInside(port, token, route, body) {
  const script = `fetch('http://127.0.0.1:${port}/admin/${route}', { method: ${JSON.stringify(body === undefined ? 'GET' : 'POST')},
    headers: { authorization: 'Bearer ' + process.env.T, 'content-type': 'application/json' },
    body: ${body === undefined ? 'undefined' : JSON.stringify(JSON.stringify(body))}, signal: AbortSignal.timeout(5000) })
    .then(async (r) => { if (!r.ok) throw new Error(r.status); process.stdout.write(await r.text()); })
    .catch((e) => { console.error(String(e)); process.exit(1); });`;
  const out = execFileSync('ip', ['netns', 'exec', NS.server, process.execPath, '-e', script],
    { env: { ...process.env, T: token }, timeout: 10000 });
  return Promise.resolve(JSON.parse(String(out)));
}

function tail(lines) {
  return lines.list.slice(-30).map((l) => l.text).join('\n');
}

for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
  process.on(signal, () => { cleanUp(); process.exit(1); });
}
process.on('exit', cleanUp);

main().catch((error) => {
  console.log(`netns run: FAILED: ${error.message}`);
  process.exitCode = 1;
}).finally(() => { cleanUp(); setTimeout(() => process.exit(), 200).unref(); });
