'use strict';
// Wires the modules into one server: HTTP, Socket.IO (root namespace and one namespace per
// game), the request tables, the plan, and the test hooks.

const http = require('node:http');
const path = require('node:path');
const { Server } = require('socket.io');

const { Store } = require('./store');
const { Files } = require('./files');
const { Accounts } = require('./accounts');
const { Notifications } = require('./notifications');
const { Wallet } = require('./wallet');
const { Info } = require('./info');
const { Plan } = require('./plan');
const { Requests } = require('./requests');
const { Admin, Hooks } = require('./admin');
const { createHandler } = require('./http');
const { createPlayHandler } = require('./play');

// The browser build that `make web` writes, served under /play/ once it exists.
const DEFAULT_WEB_DIR = path.join(__dirname, '..', '..', 'build', 'web');

async function startServer({ config, port = 0, host = '127.0.0.1', eio3 = false, drawIntervalSeconds = 3, stateFile = null, log = () => {}, startPlan = true, webDir = DEFAULT_WEB_DIR }) {
  const store = new Store(stateFile, log);
  const files = new Files(store);
  const accounts = new Accounts({ store, config, log });
  const hooks = new Hooks();
  const requests = new Requests({ log, sessions: accounts, hooks, store });
  const notifications = new Notifications({ store, accounts, log });
  let baseUrl = '';
  const wallet = new Wallet({ store, config, files, log, baseUrl: () => baseUrl });
  const info = new Info({ config });

  const httpServer = http.createServer();
  const maxPicture = config.uploads.maxPictureBytes;
  const io = new Server(httpServer, {
    allowEIO3: eio3,
    transports: ['websocket'],
    pingInterval: (config.socket && config.socket.pingInterval) || 25000,
    pingTimeout: (config.socket && config.socket.pingTimeout) || 20000,
    connectTimeout: 45000,
    // Three document pictures in one request, as base64.
    maxHttpBufferSize: Math.ceil((3 * maxPicture * 4) / 3) + 64 * 1024,
    serveClient: false,
  });

  const plan = new Plan({ io, config, store, accounts, wallet, notifications, log, drawIntervalMs: Math.max(1, Math.round(drawIntervalSeconds * 1000)) });
  const admin = new Admin({ io, config, hooks, plan, accounts, store, log });

  accounts.register(requests, { files, games: { blockingDeletion: (id) => plan.releaseForDeletion(id) } });
  notifications.register(requests);
  wallet.register(requests);
  info.register(requests);
  plan.register(requests);

  httpServer.on('request', createHandler({ info, files, wallet, admin, play: createPlayHandler({ webDir, log }), log }));

  io.of('/').on('connection', (socket) => {
    log(`connect ${socket.id} transport=${socket.conn.id} eio=${socket.conn.protocol}`);
    requests.attach(socket, 'root');
    socket.on('disconnect', (reason) => log(`disconnect ${socket.id} ${reason}`));
  });

  const games = io.of((name, auth, next) => next(null, plan.allowNamespace(name)));
  // A child namespace outlives its game; refuse it once the game is gone.
  games.use((socket, next) => (plan.allowNamespace(socket.nsp.name) ? next() : next(new Error('Invalid namespace'))));
  games.on('connection', (socket) => {
    plan.attachGameSocket(socket);
    requests.attach(socket, 'game');
  });

  await accounts.ensureDemo();
  await new Promise((resolve, reject) => {
    httpServer.once('error', reject);
    httpServer.listen(port, host, () => {
      httpServer.off('error', reject);
      resolve();
    });
  });
  const address = httpServer.address();
  const shownHost = address.family === 'IPv6' ? `[${address.address}]` : address.address;
  baseUrl = `http://${shownHost}:${address.port}`;
  if (startPlan) plan.start();

  let closing = null;
  const close = () => {
    closing ||= new Promise((resolve) => {
      plan.close();
      accounts.close();
      store.flush();
      io.close(() => resolve());
      httpServer.closeAllConnections?.();
    });
    return closing;
  };

  return { url: baseUrl, port: address.port, io, httpServer, store, accounts, plan, wallet, hooks, close };
}

module.exports = { startServer, DEFAULT_WEB_DIR };
