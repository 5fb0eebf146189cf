'use strict';
// Figures of the browser build (not a test; `node tests/web/figures.js`): the module's size
// raw and gzipped, the time from the start of the page to the module's first frame (five
// fresh loads), and the main thread's busy time per frame of a running live game, read from
// the browser's own task counters over ten seconds of the game.

const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { ROOT, WEB_DIR, launch, startServer } = require('./browser');
const { collectLines, until, said, logIn } = require('./play');

const CONFIG = JSON.parse(fs.readFileSync(path.join(ROOT, 'tests', 'e2e', 'server-config.json'), 'utf8'));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function main() {
  const wasm = fs.readFileSync(path.join(WEB_DIR, 'bingo.wasm'));
  const script = fs.readFileSync(path.join(WEB_DIR, 'bingo.js'));
  console.log(`module: ${(wasm.length / 1024).toFixed(0)} KB raw, ${(zlib.gzipSync(wasm, { level: 9 }).length / 1024).toFixed(0)} KB gzip; ` +
    `script: ${(script.length / 1024).toFixed(0)} KB raw, ${(zlib.gzipSync(script, { level: 9 }).length / 1024).toFixed(0)} KB gzip`);

  const server = await startServer(['--config', path.join(ROOT, 'tests', 'e2e', 'server-config.json'),
    '--first-game', '40', '--game-gap', '600', '--draw-interval', '0.5', '--session-end', '2']);
  const browser = await launch();
  try {
    const loads = [];
    for (let i = 0; i < 5; i++) {
      const context = await browser.createBrowserContext();
      const probe = await context.newPage();
      await probe.goto(`${server.url}/play/`, { waitUntil: 'load' });
      await probe.waitForFunction(() => window.bingoPage.firstFrameMs !== null, { timeout: 30000 });
      loads.push(await probe.evaluate(() => window.bingoPage.firstFrameMs + window.bingoPage.startedAt));
      await context.close();
    }
    console.log(`page start to first frame: median ${median(loads).toFixed(0)} ms (${loads.map((v) => v.toFixed(0)).join(', ')})`);

    const page = await browser.newPage();
    const lines = collectLines(page);
    await page.goto(`${server.url}/play/?autoplay=1`, { waitUntil: 'load' });
    await until('the login panel', () => lines.some((l) => l.includes('the login is left to the player')), 30000, lines);
    await logIn(page, CONFIG.demo.email, CONFIG.demo.password);
    await until('the game', () => lines.filter((l) => /autoplay: drawn /.test(l)).length >= 3, 120000, lines);
    const session = await page.createCDPSession();
    await session.send('Performance.enable');
    const metric = async () => Object.fromEntries((await session.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
    const countFrames = (ms) => page.evaluate((span) => new Promise((resolve) => {
      let frames = 0;
      const end = performance.now() + span;
      const step = () => { frames += 1; if (performance.now() < end) requestAnimationFrame(step); else resolve(frames); };
      requestAnimationFrame(step);
    }), ms);
    const before = await metric();
    const frames = await countFrames(10000);
    const after = await metric();
    const busyMs = ((after.TaskDuration - before.TaskDuration) * 1000) / frames;
    const scriptMs = ((after.ScriptDuration - before.ScriptDuration) * 1000) / frames;
    console.log(`live game: ${frames} frames in 10 s, main thread busy ${busyMs.toFixed(2)} ms a frame (script ${scriptMs.toFixed(2)} ms)` +
      `${said(lines, 'final score') ? ' (the game ended during the sample)' : ''}`);
  } finally {
    await browser.close();
    fs.rmSync(browser.profileDir, { recursive: true, force: true });
    await server.close();
  }
}

main().catch((err) => {
  console.error(err);
  process.exit(1);
});
