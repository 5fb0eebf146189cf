'use strict';
// Local game server for development and tests.
// node server/main.js --port N [--host H] [--eio3] [--draw-interval S] [--state FILE]
//   [--config FILE] [--first-game S] [--game-gap S] [--session-end S] [--web-dir DIR]

const { loadConfig, DEFAULT_CONFIG_FILE } = require('./lib/config');
const { startServer } = require('./lib/server');

const USAGE = `usage: node server/main.js [--port N] [--host H] [--eio3] [--draw-interval S] [--state FILE]
                           [--config FILE] [--first-game S] [--game-gap S] [--session-end S]
                           [--web-dir DIR]`;

function parseArgs(argv) {
  const opts = { port: 3000, host: '127.0.0.1', eio3: false, drawInterval: 3, state: null, config: DEFAULT_CONFIG_FILE };
  const seconds = (name, text) => {
    const v = Number(text);
    if (text === undefined || !Number.isFinite(v) || v < 0) throw new Error(`${name} needs a number of seconds`);
    return v;
  };
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    const next = () => argv[++i];
    switch (a) {
      case '--port': {
        const p = Number(next());
        if (!Number.isInteger(p) || p < 0 || p > 65535) throw new Error('--port needs a port number (0 picks a free one)');
        opts.port = p;
        break;
      }
      case '--host': opts.host = next(); if (!opts.host) throw new Error('--host needs an address'); break;
      case '--eio3': opts.eio3 = true; break;
      case '--draw-interval': opts.drawInterval = seconds(a, next()); if (opts.drawInterval <= 0) throw new Error('--draw-interval must be above 0'); break;
      case '--state': opts.state = next(); if (!opts.state) throw new Error('--state needs a file'); break;
      case '--config': opts.config = next(); if (!opts.config) throw new Error('--config needs a file'); break;
      case '--first-game': opts.firstGame = seconds(a, next()); break;
      case '--game-gap': opts.gameGap = seconds(a, next()); break;
      case '--session-end': opts.sessionEnd = seconds(a, next()); break;
      case '--web-dir': opts.webDir = next(); if (!opts.webDir) throw new Error('--web-dir needs a folder'); break;
      case '--help': case '-h': console.log(USAGE); process.exit(0); break;
      default: throw new Error(`unknown option ${a}`);
    }
  }
  return opts;
}

function timestamp() {
  return new Date().toISOString().replace('T', ' ').replace('Z', '');
}

async function main() {
  let opts;
  let config;
  try {
    opts = parseArgs(process.argv.slice(2));
    config = loadConfig(opts.config);
  } catch (err) {
    console.error(`${err.message}\n${USAGE}`);
    process.exit(2);
  }
  if (opts.firstGame !== undefined) config.schedule.firstGameDelaySeconds = opts.firstGame;
  if (opts.gameGap !== undefined) config.schedule.gapSeconds = opts.gameGap;
  if (opts.sessionEnd !== undefined) config.schedule.sessionEndSeconds = opts.sessionEnd;

  process.stdout.on('error', () => {});
  const log = (line) => process.stdout.write(`${timestamp()} ${line}\n`);
  // A fault that escapes every handler is logged; the server keeps serving its players.
  process.on('uncaughtException', (err) => log(`uncaught exception, still serving: ${err.stack || err}`));
  process.on('unhandledRejection', (err) => log(`unhandled rejection, still serving: ${(err && err.stack) || err}`));
  let server;
  try {
    server = await startServer({ config, port: opts.port, host: opts.host, eio3: opts.eio3, drawIntervalSeconds: opts.drawInterval, stateFile: opts.state, log, startPlan: false, ...(opts.webDir ? { webDir: opts.webDir } : {}) });
  } catch (err) {
    console.error(`cannot start: ${err.message}`);
    process.exit(1);
  }
  process.stdout.write(`listening on ${server.url}\n`);
  server.plan.start();
  log(`eio3=${opts.eio3} draw-interval=${opts.drawInterval}s state=${opts.state || '(memory)'} config=${opts.config}`);

  const stop = (signal) => {
    log(`${signal}: closing`);
    server.close().then(() => process.exit(0));
    setTimeout(() => process.exit(0), 2000).unref();
  };
  process.on('SIGINT', () => stop('SIGINT'));
  process.on('SIGTERM', () => stop('SIGTERM'));
}

main();
