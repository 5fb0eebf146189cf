// What the fault runs share: the local server on a fixed port (so that a restart comes back
// at the same address), the headless client with its lines time-stamped as they arrive,
// bounded waits for a line, and the figures of a run. Every wait is bounded.
'use strict';

const { spawn } = require('child_process');
const fs = require('fs');
const net = require('net');
const path = require('path');
const { admin, random } = require('../e2e/e2e_support');

const SERVER_START_MS = 15000;

function fail(message) {
  throw new Error(message);
}

function options(argv, keys, defaults = {}) {
  const o = { ...defaults };
  for (let i = 2; i < argv.length; i += 2) o[argv[i].replace(/^--/, '')] = argv[i + 1];
  for (const key of keys) if (!o[key]) fail(`missing --${key}`);
  return o;
}

function freePort(host = '127.0.0.1') {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.once('error', reject);
    probe.listen(0, host, () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// The e2e configuration with a fast heartbeat, so that a frozen server is found out by the
// ping rule within two seconds, and four tickets at least, so that patterns, claims and their
// answers fall among the faults.
function writeConfig(base, file, pingMs) {
  const config = JSON.parse(fs.readFileSync(base, 'utf8'));
  config.socket = { pingInterval: pingMs, pingTimeout: pingMs };
  config.games.bingo.minQty = 4;
  fs.writeFileSync(file, JSON.stringify(config, null, 2));
  return config;
}

// A process whose output lines are kept with the time they arrived.
class Lines {
  constructor(child, prefix = '') {
    this.list = [];
    this.waiters = [];
    let rest = '';
    const take = (chunk) => {
      rest += chunk;
      const parts = rest.split('\n');
      rest = parts.pop();
      for (const text of parts) {
        const line = { at: Date.now(), text: prefix + text };
        this.list.push(line);
        for (const w of [...this.waiters]) w(line);
      }
    };
    child.stdout.on('data', take);
    child.stderr.on('data', take);
  }

  // The first line from index `from` on that matches, or null after `ms`.
  wait(re, from, ms) {
    const found = this.list.slice(from).find((l) => re.test(l.text));
    if (found) return Promise.resolve(found);
    return new Promise((resolve) => {
      const done = (line) => {
        clearTimeout(timer);
        this.waiters = this.waiters.filter((w) => w !== check);
        resolve(line);
      };
      const check = (line) => { if (re.test(line.text)) done(line); };
      const timer = setTimeout(() => done(null), ms);
      this.waiters.push(check);
    });
  }

  since(from) {
    return this.list.slice(from);
  }
}

// The local server on `host:port` with a state file; resolves once it listens.
function startServer({ serverDir, config, state, host = '127.0.0.1', port, extra = [], netns }) {
  const args = [path.join(serverDir, 'main.js'), '--host', host, '--port', String(port),
    '--state', state, '--config', config, ...extra];
  const command = netns ? ['ip', ['netns', 'exec', netns, process.execPath, ...args]]
    : [process.execPath, args];
  const child = spawn(command[0], command[1], { stdio: ['ignore', 'pipe', 'pipe'] });
  const lines = new Lines(child, '');
  child.lines = lines;
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('the server did not listen in time')),
      SERVER_START_MS);
    lines.wait(/^listening on http/, 0, SERVER_START_MS).then((line) => {
      clearTimeout(timer);
      if (line) resolve({ child, listenedAt: line.at });
    });
    child.once('exit', (code, signal) => {
      clearTimeout(timer);
      reject(new Error(`the server ended before it listened (${code ?? signal})`));
    });
  });
}

function ended(child) {
  return child.exitCode !== null || child.signalCode !== null;
}

function stop(child, signal = 'SIGTERM', ms = 5000) {
  return new Promise((resolve) => {
    if (ended(child)) { resolve(); return; }
    const timer = setTimeout(() => { child.kill('SIGKILL'); }, ms);
    child.once('exit', () => { clearTimeout(timer); resolve(); });
    child.kill(signal);
  });
}

// The headless client with the automatic player, bounded by --quit-after.
function startClient({ bingo, url, dataDir, email, password, seconds, netns, log = false }) {
  const args = ['--autoplay', '--headless', '--server', url, '--data-dir', dataDir,
    '--quit-after', String(seconds), ...(log ? ['--log'] : [])];
  const command = netns ? ['ip', ['netns', 'exec', netns, bingo, ...args]] : [bingo, args];
  const child = spawn(command[0], command[1], { stdio: ['ignore', 'pipe', 'pipe'],
    env: { ...process.env, BINGO_LOGIN_EMAIL: email, BINGO_LOGIN_PASSWORD: password,
      BINGO_LOGIN_REMEMBER: '0' } });
  child.lines = new Lines(child);
  return child;
}

// "autoplay: room state: Running, drawn 12, marked 5 of 5 drawn cells, tickets a,b"
function roomState(text) {
  const m = /room state: (\w+), drawn (\d+), marked (\d+) of (\d+) drawn cells, tickets (.*)$/.exec(text);
  return m && { status: m[1], drawn: Number(m[2]), marked: Number(m[3]), drawnCells: Number(m[4]),
    tickets: m[5] };
}

// No acknowledgement fires twice: for each request of the live game, the client's answer lines
// (log mode) never outnumber the requests the servers served, and no answer arrives for a
// request the client does not wait for. `serverLines` is one list or several (restarts).
const ANSWERS = [['ReconnectPlayer', 'ReconnectPlayerResponse:'],
  ['SubscribeRoom', 'SubscribeRoom Emit Response: '], ['GameChatHistory', 'GameChatHistory Response: '],
  ['SubmitTicket', 'SubmitTicketResponse: ']];

function answersOnce(clientLines, serverLines) {
  const clientText = clientLines.list.map((l) => l.text);
  const serverText = [serverLines].flat().flatMap((s) => s.list.map((l) => l.text));
  const problems = [];
  const counts = [];
  for (const [event, answer] of ANSWERS) {
    const served = serverText.filter((l) => l.includes(`<- ${event} `)).length;
    const answered = clientText.filter((l) => l.includes(answer)).length;
    counts.push(`${event} ${answered}/${served}`);
    if (answered > served) problems.push(`${event}: ${answered} answers in the client for ${served} requests served`);
  }
  const stray = clientText.filter((l) => /dropped: no such request/.test(l));
  if (stray.length) problems.push(`answers for no request:\n${stray.join('\n')}`);
  return { problems, summary: `answers seen/requests served: ${counts.join(', ')}; stray answers ${stray.length}` };
}

function percentile(values, p) {
  if (values.length === 0) return NaN;
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

module.exports = { fail, options, random, freePort, writeConfig, startServer, startClient, stop,
  ended, admin, roomState, answersOnce, percentile, sleep };
