'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const { start, withTimeout } = require('./helpers');

// A build folder with the page, a module and a font, a secret file beside it, and a link
// from inside the folder to that secret.
function makeWebDir(t) {
  const base = fs.mkdtempSync(path.join(os.tmpdir(), 'bingo-play-'));
  t.after(() => fs.rmSync(base, { recursive: true, force: true }));
  const web = path.join(base, 'web');
  fs.mkdirSync(path.join(web, 'fonts'), { recursive: true });
  fs.writeFileSync(path.join(web, 'index.html'), '<!DOCTYPE html><title>page</title>');
  fs.writeFileSync(path.join(web, 'bingo.js'), 'var x = 1;');
  fs.writeFileSync(path.join(web, 'bingo.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]));
  fs.writeFileSync(path.join(web, 'fonts', 'Sans.ttf'), 'font');
  fs.writeFileSync(path.join(web, '.hidden'), 'hidden');
  fs.writeFileSync(path.join(base, 'secret.txt'), 'secret');
  fs.symlinkSync(path.join(base, 'secret.txt'), path.join(web, 'link.txt'));
  return web;
}

// One raw request (fetch normalises dot segments away before sending them).
function raw(server, target) {
  return withTimeout(new Promise((resolve, reject) => {
    const socket = net.connect(server.port, '127.0.0.1', () => socket.write(`GET ${target} HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n`));
    let text = '';
    socket.on('data', (c) => { text += c; });
    socket.on('end', () => resolve({ status: Number((/^HTTP\/1\.1 (\d{3})/.exec(text) || [])[1]), text }));
    socket.on('error', reject);
  }), 3000, `the answer to ${target}`);
}

test('the browser build is served under /play/ with the content type of each file', async (t) => {
  const server = await start({}, { webDir: makeWebDir(t) });
  t.after(() => server.close());
  for (const [target, type, body] of [
    ['/play/', 'text/html; charset=utf-8', '<!DOCTYPE html><title>page</title>'],
    ['/play/index.html', 'text/html; charset=utf-8', '<!DOCTYPE html><title>page</title>'],
    ['/play/bingo.js', 'text/javascript; charset=utf-8', 'var x = 1;'],
    ['/play/fonts/Sans.ttf', 'font/ttf', 'font'],
  ]) {
    const res = await fetch(`${server.url}${target}`);
    assert.equal(res.status, 200, target);
    assert.equal(res.headers.get('content-type'), type, target);
    assert.equal(await res.text(), body, target);
  }
  const wasm = await fetch(`${server.url}/play/bingo.wasm`);
  assert.equal(wasm.headers.get('content-type'), 'application/wasm');
  assert.deepEqual([...new Uint8Array(await wasm.arrayBuffer())].slice(0, 4), [0, 0x61, 0x73, 0x6d]);
  const bare = await fetch(`${server.url}/play`, { redirect: 'manual' });
  assert.equal(bare.status, 301);
  assert.equal(bare.headers.get('location'), '/play/');
  const head = await fetch(`${server.url}/play/bingo.js`, { method: 'HEAD' });
  assert.equal(head.headers.get('content-length'), '10');
  assert.equal((await fetch(`${server.url}/play/bingo.js`, { method: 'POST' })).status, 405);
});

test('no request under /play/ reaches a file outside the build folder or a hidden one', async (t) => {
  const server = await start({}, { webDir: makeWebDir(t) });
  t.after(() => server.close());
  for (const target of ['/play/../secret.txt', '/play/%2e%2e/secret.txt', '/play/fonts/..%2f..%2fsecret.txt',
    '/play/..%5csecret.txt', '/play/link.txt', '/play/.hidden', '/play/fonts', '/play/fonts//Sans.ttf',
    '/play/bingo.js%00.png', '/play/%zz', '/play/missing.js']) {
    const res = await raw(server, target);
    assert.equal(res.status, 404, target);
    assert.ok(!res.text.includes('secret') && !res.text.includes('hidden'), target);
  }
  assert.equal((await fetch(`${server.url}/play/bingo.js`)).status, 200, 'still serving');
});

test('without a build folder /play/ says how to build it and the game server still runs', async (t) => {
  const server = await start({}, { webDir: path.join(os.tmpdir(), 'bingo-no-such-build-folder') });
  t.after(() => server.close());
  const res = await fetch(`${server.url}/play/`);
  assert.equal(res.status, 404);
  assert.match(await res.text(), /make web/);
  assert.equal((await fetch(server.url)).status, 200);
});
