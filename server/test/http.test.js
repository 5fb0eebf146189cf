'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const net = require('node:net');
const { start, withTimeout } = require('./helpers');

// Sends one raw request line (fetch cannot send such targets) and gives the status code.
function rawStatus(server, method, target) {
  return withTimeout(new Promise((resolve, reject) => {
    const socket = net.connect(server.port, '127.0.0.1', () => socket.write(`${method} ${target} HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n`));
    let text = '';
    socket.on('data', (c) => { text += c; });
    socket.on('end', () => resolve(Number((/^HTTP\/1\.1 (\d{3})/.exec(text) || [])[1])));
    socket.on('error', reject);
  }), 3000, `the answer to ${target}`);
}

test('a request-target that is not a URL gets 400 and the server goes on', async (t) => {
  const server = await start();
  t.after(() => server.close());
  for (const target of ['http://[', '//x:99999', 'http://%zz/', 'http://a b/']) {
    assert.equal(await rawStatus(server, 'GET', target), 400, target);
    assert.equal(await rawStatus(server, 'POST', target), 400, target);
  }
  assert.equal(await rawStatus(server, 'GET', '/'), 200, 'still serving');
});

test('an admin body over the size limit gets 413, a body that is not a JSON object 400', async (t) => {
  const server = await start();
  t.after(() => server.close());
  const post = (body) => fetch(`${server.url}/admin/credit`, { method: 'POST', headers: { authorization: `Bearer ${server.config.admin.token}` }, body, signal: AbortSignal.timeout(3000) });
  assert.equal((await post('x'.repeat(1024 * 1024 + 1))).status, 413);
  for (const body of ['[1,2', '[1,2]', 'null']) assert.equal((await post(body)).status, 400, body);
  assert.equal((await fetch(server.url)).status, 200, 'still serving');
});
