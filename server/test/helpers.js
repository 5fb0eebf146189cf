'use strict';
// Test helpers: an in-process server on 127.0.0.1 with a free port, clients that share one
// transport across namespaces (as the real client does), and bounded waits.

const { Manager } = require('socket.io-client');
const { loadConfig, merge } = require('../lib/config');
const { startServer } = require('../lib/server');

const WAIT_MS = 3000;

// Games are created by each test through the admin hook; the regular plan starts far away.
async function start(overrides = {}, options = {}) {
  const config = merge(loadConfig(), merge({ schedule: { firstGameDelaySeconds: 3600, gapSeconds: 3600, sessionEndSeconds: 0.2, startWaitingSeconds: 0.5, reminderSeconds: 0.3 } }, overrides));
  const lines = [];
  const server = await startServer({ config, port: 0, drawIntervalSeconds: 0.01, log: (l) => lines.push(l), ...options });
  server.config = config;
  server.lines = lines;
  return server;
}

function withTimeout(promise, ms, what) {
  let timer;
  return Promise.race([
    promise.finally(() => clearTimeout(timer)),
    new Promise((_, reject) => { timer = setTimeout(() => reject(new Error(`timed out waiting for ${what}`)), ms); }),
  ]);
}

class Client {
  constructor(url, options = {}) {
    this.manager = new Manager(url, { transports: ['websocket'], reconnectionDelay: 50, reconnectionDelayMax: 100, reconnectionAttempts: 20, ...options });
    this.root = this.manager.socket('/');
    this.deviceId = `device-${Math.random().toString(16).slice(2)}`;
    this.playerId = '';
    this.sockets = [this.root];
  }

  async connect(socket = this.root) {
    if (socket.connected) return socket;
    const done = new Promise((resolve, reject) => {
      socket.once('connect', resolve);
      socket.once('connect_error', reject);
    });
    socket.connect();
    await withTimeout(done, WAIT_MS, `connect ${socket.nsp}`);
    return socket;
  }

  async game(namespaceString) {
    const s = this.manager.socket(`/${namespaceString}`);
    this.sockets.push(s);
    return this.connect(s);
  }

  request(event, payload = {}, socket = this.root) {
    return withTimeout(socket.emitWithAck(event, payload), WAIT_MS, `ack of ${event}`);
  }

  // Requests that carry the player id, as the client sends them.
  ask(event, payload = {}, socket = this.root) {
    return this.request(event, { playerId: this.playerId, ...payload }, socket);
  }

  next(event, socket = this.root, predicate = () => true, ms = WAIT_MS) {
    return withTimeout(new Promise((resolve) => {
      const handler = (data) => {
        if (predicate(data)) {
          socket.off(event, handler);
          resolve(data);
        }
      };
      socket.on(event, handler);
    }), ms, event);
  }

  async login(login, password, forceLogin = false) {
    const answer = await this.request('LoginPlayer', { forceLogin, email: login, password, firebaseToken: '', os: 'android', appVersion: '1.0.0', productName: 'Bingo', deviceId: this.deviceId });
    if (answer.status === 'success') this.playerId = answer.result.playerId;
    return answer;
  }

  close() {
    for (const s of this.sockets) s.disconnect();
    this.manager.engine?.close();
  }
}

let serial = 0;
async function newPlayer(server, money = 100) {
  const client = new Client(server.url);
  await client.connect();
  const n = `${process.pid}x${++serial}`;
  const answer = await client.request('RegisterPlayer', {
    username: `player${n}`, password: 'secret123', email: `p${n}@example.com`, phone: '5550001111', dob: '1990-05-06',
    zipCode: '0150', city: 'Oslo', state: '', promotionOffer: false, os: 'android', appVersion: '1.0.0', productName: 'Bingo', deviceId: client.deviceId,
  });
  if (answer.status !== 'success') throw new Error(`registration failed: ${answer.message}`);
  const login = await client.login(`player${n}`, 'secret123');
  if (login.status !== 'success') throw new Error(`login failed: ${login.message}`);
  if (money) await admin(server, 'credit', { playerId: client.playerId, realMoney: money });
  client.username = `player${n}`;
  return client;
}

async function admin(server, route, body, token = server.config.admin.token) {
  const res = await fetch(`${server.url}/admin/${route}`, {
    method: body === undefined ? 'GET' : 'POST',
    headers: { 'content-type': 'application/json', authorization: `Bearer ${token}` },
    body: body === undefined ? undefined : JSON.stringify(body),
    signal: AbortSignal.timeout(WAIT_MS),
  });
  return { status: res.status, body: await res.json() };
}

module.exports = { start, Client, newPlayer, admin, withTimeout, WAIT_MS };
