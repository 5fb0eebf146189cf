'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const http = require('node:http');
const path = require('node:path');
const { spawn } = require('node:child_process');
const { Client, withTimeout } = require('./helpers');

function launch(args, nodeArgs = []) {
  const child = spawn(process.execPath, [...nodeArgs, path.join(__dirname, '..', 'main.js'), ...args], { stdio: ['ignore', 'pipe', 'pipe'] });
  const output = { text: '' };
  const firstLine = new Promise((resolve, reject) => {
    child.stdout.on('data', (c) => {
      output.text += c;
      if (output.text.includes('\n')) resolve(output.text.split('\n')[0]);
    });
    child.once('exit', (code) => reject(new Error(`exited with ${code}`)));
  });
  return { child, output, firstLine: withTimeout(firstLine, 5000, 'the first line') };
}

// The first WebSocket frame of an Engine.IO handshake, or the raw bytes a refusal writes.
function handshake(url, eio) {
  return withTimeout(new Promise((resolve, reject) => {
    const req = http.request(`${url}/socket.io/?EIO=${eio}&transport=websocket`, {
      headers: { Connection: 'Upgrade', Upgrade: 'websocket', 'Sec-WebSocket-Version': '13', 'Sec-WebSocket-Key': 'dGhlIHNhbXBsZSBub25jZQ==' },
    });
    const read = (buf) => (buf[0] === 0x81 ? buf.subarray(2, 2 + (buf[1] & 0x7f)).toString() : buf.toString());
    // The first frame may come in the same read as the upgrade answer, as its head.
    req.on('upgrade', (res, socket, head) => {
      if (head.length) {
        socket.destroy();
        resolve(read(head));
        return;
      }
      socket.once('data', (buf) => {
        socket.destroy();
        resolve(read(buf));
      });
    });
    req.on('error', reject);
    req.end();
  }), 5000, 'the handshake');
}

test('main.js prints its address first and serves protocol 3 only with --eio3', async (t) => {
  const plain = launch(['--port', '0']);
  const eio3 = launch(['--port', '0', '--eio3', '--draw-interval', '0.05']);
  t.after(() => { plain.child.kill(); eio3.child.kill(); });
  const [line, line3] = await Promise.all([plain.firstLine, eio3.firstLine]);
  assert.match(line, /^listening on http:\/\/127\.0\.0\.1:\d+$/);
  const url = line.slice('listening on '.length);
  const url3 = line3.slice('listening on '.length);

  assert.match(await handshake(url, 4), /^0\{"sid":/);
  assert.match(await handshake(url, 3), /400/);
  assert.match(await handshake(url3, 3), /^0\{"sid":/);

  const client = new Client(url);
  await client.connect();
  t.after(() => client.close());
  const answer = await client.login('demo@bingo.test', 'demo1234');
  assert.equal(answer.status, 'success', 'the demo account of the sample configuration');
  const plan = await client.ask('GamePlanList', { game: 'bingo' });
  assert.equal(plan.result.length, 4);
});

test('main.js refuses bad options', async () => {
  const child = spawn(process.execPath, [path.join(__dirname, '..', 'main.js'), '--draw-interval', 'soon'], { stdio: ['ignore', 'pipe', 'pipe'] });
  const code = await withTimeout(new Promise((resolve) => child.once('exit', resolve)), 5000, 'exit');
  assert.equal(code, 2);
});

test('main.js logs a fault that escapes every handler and keeps serving', async (t) => {
  const run = launch(['--port', '0'], ['--require', path.join(__dirname, 'fixtures', 'faults.js')]);
  let exited = null;
  run.child.once('exit', (code) => { exited = code; });
  t.after(() => run.child.kill());
  const url = (await run.firstLine).slice('listening on '.length);
  await new Promise((r) => setTimeout(r, 600));
  assert.equal(exited, null, 'still running');
  assert.equal((await fetch(url)).status, 200);
  assert.match(run.output.text, /uncaught exception, still serving: Error: injected exception/);
  assert.match(run.output.text, /unhandled rejection, still serving: Error: injected rejection/);
});
