'use strict';
// Test helpers: the system's chromium driven by puppeteer-core (nothing is downloaded), a
// local server on 127.0.0.1 with a free port serving the build under /play/, and bounded
// waits.

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const ROOT = path.resolve(__dirname, '..', '..');
const WEB_DIR = process.env.BINGO_WEB_DIR || path.join(ROOT, 'build', 'web');
const OUTPUT_DIR = path.join(WEB_DIR, 'test-output');

// The browser: BINGO_CHROMIUM, else chromium on PATH.
function findChromium() {
  if (process.env.BINGO_CHROMIUM) return process.env.BINGO_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const file = path.join(dir, name);
      try {
        fs.accessSync(file, fs.constants.X_OK);
        return file;
      } catch {
        // not here
      }
    }
  }
  throw new Error('chromium not found on PATH (scripts/bootstrap installs it; BINGO_CHROMIUM names another)');
}

// A headless browser with its own profile folder (given to keep storage across launches).
async function launch({ userDataDir } = {}) {
  const profile = userDataDir || fs.mkdtempSync(path.join(os.tmpdir(), 'bingo-chromium-'));
  const args = [
    '--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--window-size=1280,720',
  ];
  // Chromium refuses to start as root with its sandbox on; players are not root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: findChromium(), headless: true, userDataDir: profile, args,
    defaultViewport: { width: 1280, height: 720 }, protocolTimeout: 60000,
  });
  browser.profileDir = profile;
  return browser;
}

// The local server on a free port of 127.0.0.1 with the fast schedule; resolves with its
// address once it listens. `close()` stops it.
function startServer(extraArgs = []) {
  const child = spawn(process.execPath, [path.join(ROOT, 'server', 'main.js'), '--port', '0',
    '--web-dir', WEB_DIR, ...extraArgs], { stdio: ['ignore', 'pipe', 'pipe'] });
  const lines = [];
  return withTimeout(new Promise((resolve, reject) => {
    let buffer = '';
    child.stdout.on('data', (chunk) => {
      buffer += chunk;
      let end;
      while ((end = buffer.indexOf('\n')) >= 0) {
        const line = buffer.slice(0, end);
        buffer = buffer.slice(end + 1);
        lines.push(line);
        const m = /^listening on (\S+)/.exec(line);
        if (m) {
          resolve({
            url: m[1], lines, child,
            close: () => new Promise((done) => {
              if (child.exitCode !== null) return done();
              child.once('exit', done);
              child.kill('SIGTERM');
            }),
          });
        }
      }
    });
    child.stderr.on('data', (chunk) => lines.push(String(chunk)));
    child.once('exit', (code) => reject(new Error(`the server ended with ${code}: ${lines.join('\n')}`)));
  }), 15000, 'the local server');
}

// For one test: the local server with the tests' configuration and these schedule options,
// a browser, and one page of it; all stop when the test ends.
async function openSession(t, scheduleArgs) {
  const server = await startServer(['--config', path.join(ROOT, 'tests', 'e2e', 'server-config.json'), ...scheduleArgs]);
  t.after(() => server.close());
  const browser = await launch();
  t.after(async () => {
    await browser.close();
    fs.rmSync(browser.profileDir, { recursive: true, force: true });
  });
  return { server, browser, page: await browser.newPage() };
}

function withTimeout(promise, ms, what) {
  let timer;
  return Promise.race([
    promise.finally(() => clearTimeout(timer)),
    new Promise((_, reject) => { timer = setTimeout(() => reject(new Error(`timed out waiting for ${what}`)), ms); }),
  ]);
}

module.exports = { ROOT, WEB_DIR, OUTPUT_DIR, findChromium, launch, startServer, openSession, withTimeout };
