// What the end-to-end scripts share: options, the local server, running the headless client
// with a bound, and the checks of its lines and pictures. Every wait is bounded.
'use strict';

const { spawn } = require('child_process');
const fs = require('fs');
const http = require('http');
const path = require('path');

const SERVER_START_MS = 15000;
const CLIENT_MS = 45000;

function fail(message) {
  console.error(`e2e: FAILED: ${message}`);
  process.exitCode = 1;
  throw new Error(message);
}

function options(argv, keys) {
  const o = {};
  for (let i = 2; i < argv.length; i += 2) o[argv[i].replace(/^--/, '')] = argv[i + 1];
  for (const key of keys) {
    if (!o[key]) fail(`missing --${key}`);
  }
  return o;
}

// The opening every script shares: its options, the server's packages and the client program
// checked, the server's configuration read, the output (when given) and temporary folders made,
// and a fresh work folder "<prefix>XXXXXX" in the temporary one.
function prepare(argv, keys, prefix) {
  const o = options(argv, keys);
  if (!fs.existsSync(path.join(o['server-dir'], 'node_modules', 'socket.io'))) {
    fail(`${o['server-dir']}/node_modules is missing: run npm ci in the server folder`);
  }
  if (!fs.existsSync(o.bingo)) fail(`no client program at ${o.bingo}`);
  const config = JSON.parse(fs.readFileSync(o.config, 'utf8'));
  if (o.out) fs.mkdirSync(o.out, { recursive: true });
  fs.mkdirSync(o.tmp, { recursive: true });
  const work = fs.mkdtempSync(path.join(o.tmp, prefix));
  return { o, config, demo: config.demo, work };
}

// The paths of these pictures in the output folder, with any left by an earlier run removed.
function freshPictures(o, names) {
  return names.map((name) => {
    const file = path.join(o.out, name);
    fs.rmSync(file, { force: true });
    return file;
  });
}

// The automatic player's login as `account` ({ email, password }), remembered or not.
function loginEnv(account, remember) {
  return { BINGO_LOGIN_EMAIL: account.email, BINGO_LOGIN_PASSWORD: account.password,
    BINGO_LOGIN_REMEMBER: remember ? '1' : '0' };
}

// Starts the server (with `extra` options) and resolves with its address once it prints it.
function startServer(o, stateFile, configFile = o.config, extra = []) {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [path.join(o['server-dir'], 'main.js'), '--port', '0',
      '--state', stateFile, '--config', configFile, ...extra], { stdio: ['ignore', 'pipe', 'pipe'] });
    let seen = '';
    const timer = setTimeout(() => reject(new Error('the server printed no address in time')),
      SERVER_START_MS);
    server.stdout.on('data', (chunk) => {
      seen += chunk;
      const match = /listening on (http:\/\/127\.0\.0\.1:\d+)/.exec(seen);
      if (match) {
        clearTimeout(timer);
        resolve({ server, url: match[1] });
      }
    });
    server.stderr.on('data', (chunk) => process.stderr.write(`server: ${chunk}`));
    server.on('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`the server ended early with status ${code}`));
    });
  });
}

// Stops the server and resolves once it has ended.
function stopServer(server) {
  return new Promise((resolve) => {
    if (server.exitCode !== null || server.signalCode !== null) {
      resolve();
      return;
    }
    server.removeAllListeners('exit');
    server.on('exit', () => resolve());
    server.kill('SIGTERM');
  });
}

// Runs the client to its end, or to the bound (killed), and gives its status, its lines and
// how long it ran. `stop.until`: once it has printed every one of these lines it is stopped
// with SIGTERM, which ends its frame loop and takes the screenshots still due of its last
// frame. `stop.killOn`: as soon as it prints this line it is killed with SIGKILL, or
// `stop.killAfterMs` later.
function runClient(o, args, env, stop = {}) {
  return new Promise((resolve) => {
    const started = Date.now();
    const client = spawn(o.bingo, args, { stdio: ['ignore', 'pipe', 'pipe'],
      env: { ...process.env, ...env } });
    let out = '';
    let err = '';
    let killed = false;
    let stopped = false;
    let killedOnLine = false;
    const timer = setTimeout(() => { killed = true; client.kill('SIGKILL'); }, CLIENT_MS);
    client.stdout.on('data', (chunk) => {
      out += chunk;
      const lines = out.split('\n');
      if (stop.killOn && !killedOnLine && lines.includes(stop.killOn)) {
        killedOnLine = true;
        if (stop.killAfterMs > 0) setTimeout(() => client.kill('SIGKILL'), stop.killAfterMs);
        else client.kill('SIGKILL');
      } else if (stop.until && !stopped && stop.until.every((line) => lines.includes(line))) {
        stopped = true;
        client.kill('SIGTERM');
      }
    });
    client.stderr.on('data', (chunk) => { err += chunk; });
    client.on('error', (error) => { err += String(error); });
    client.on('close', (code, signal) => {
      clearTimeout(timer);
      resolve({ code, signal, killed, stopped, killedOnLine,
        seconds: (Date.now() - started) / 1000,
        lines: out.split('\n').filter((l) => l.length > 0), err });
    });
  });
}

function expectLine(run, line, what) {
  if (!run.lines.includes(line)) {
    fail(`${what}: no line "${line}" in:\n${run.lines.join('\n')}\n${run.err}`);
  }
}

function expectPicture(file) {
  let bytes;
  try {
    bytes = fs.readFileSync(file);
  } catch (error) {
    fail(`no screenshot ${file}: ${error.message}`);
  }
  const png = Buffer.from([0x89, 0x50, 0x4e, 0x47]);
  if (bytes.length < 10000 || !bytes.subarray(0, 4).equals(png)) {
    fail(`${file} is not a full PNG picture (${bytes.length} bytes)`);
  }
}

// One admin hook of the local server (loopback only); resolves with the answer's body.
// `method` GET reads (status).
function admin(url, token, route, body, method = 'POST') {
  return new Promise((resolve, reject) => {
    const data = method === 'GET' ? '' : JSON.stringify(body || {});
    const request = http.request(`${url}/admin/${route}`, { method, timeout: 5000,
      headers: { Authorization: `Bearer ${token}`, 'Content-Type': 'application/json',
        'Content-Length': Buffer.byteLength(data) } }, (response) => {
      let text = '';
      response.on('data', (chunk) => { text += chunk; });
      response.on('end', () => {
        if (response.statusCode !== 200) reject(new Error(`admin ${route}: ${response.statusCode} ${text}`));
        else resolve(JSON.parse(text));
      });
    });
    request.on('timeout', () => request.destroy(new Error(`admin ${route}: no answer in time`)));
    request.on('error', reject);
    request.end(data);
  });
}

// A small seeded generator, so that a failing run can be repeated with its seed.
function random(seed) {
  let s = seed >>> 0;
  return () => {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// Ends the script after a failure: the server children must not keep it alive.
function runMain(main) {
  main().catch((error) => {
    if (process.exitCode !== 1) console.error(`e2e: FAILED: ${error.message}`);
    process.exitCode = 1;
    setTimeout(() => process.exit(1), 100).unref();
  });
}

module.exports = { fail, options, prepare, freshPictures, loginEnv, startServer, stopServer, runClient, expectLine, expectPicture,
  admin, random, runMain };
