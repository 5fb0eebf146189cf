'use strict';
// Plain HTTP beside Socket.IO: the terms page, uploaded pictures, the payment page, the
// browser build under /play/, and the admin hooks.

const { escapeHtml, formatMoney } = require('./util');

const MAX_BODY = 1024 * 1024;
const TOKEN_RE = /^[0-9a-f]{48}$/;

function send(res, status, type, body, extra = {}) {
  res.writeHead(status, { 'Content-Type': type, 'Cache-Control': 'no-store', 'X-Content-Type-Options': 'nosniff', ...extra });
  res.end(body);
}

const sendJson = (res, status, body) => send(res, status, 'application/json', JSON.stringify(body));

function readBody(req) {
  return new Promise((resolve, reject) => {
    let size = 0;
    const chunks = [];
    req.on('data', (c) => {
      size += c.length;
      if (size > MAX_BODY) {
        reject(Object.assign(new Error('body too large'), { status: 413 }));
        req.resume();
      } else {
        chunks.push(c);
      }
    });
    req.on('end', () => resolve(Buffer.concat(chunks).toString('utf8')));
    req.on('error', reject);
    req.on('close', () => reject(new Error('the request was aborted')));
  });
}

function page(title, inner) {
  return `<!DOCTYPE html>\n<html><head><meta charset="utf-8"><meta name="viewport" content="width=device-width">` +
    `<title>${escapeHtml(title)}</title></head>\n<body style="font-family:sans-serif;max-width:32em;margin:2em auto">\n` +
    `<h1>${escapeHtml(title)}</h1>\n${inner}\n</body></html>\n`;
}

function paymentPage(token, deposit) {
  const amount = `<p>Amount: <b>${escapeHtml(formatMoney(deposit.cents))}</b></p>`;
  if (deposit.state === 'paid') return page('Payment received', `${amount}<p>The amount has been added to your wallet. You can return to the game.</p>`);
  if (deposit.state === 'declined') return page('Payment cancelled', `${amount}<p>Nothing has been charged.</p>`);
  return page('Secure payment', `${amount}\n` +
    `<form method="post" action="/payment/${token}/confirm"><button type="submit">Confirm payment</button></form>\n` +
    `<form method="post" action="/payment/${token}/cancel"><button type="submit">Cancel</button></form>`);
}

// The request-target as a path, or null when it is not one a URL parser reads.
function parseTarget(target) {
  try {
    return new URL(target, 'http://localhost');
  } catch {
    return null;
  }
}

function createHandler({ info, files, wallet, admin, play, log }) {
  const handle = async (req, res) => {
    const url = parseTarget(req.url);
    if (!url) {
      log(`http ${req.method}: refused a request-target that is not a URL (${JSON.stringify(String(req.url).slice(0, 100))})`);
      return send(res, 400, 'text/plain', 'bad request');
    }
    const parts = url.pathname.split('/').filter(Boolean);
    try {
      if (play && (await play(req, res, url))) return undefined;
      if (req.method === 'GET' && url.pathname === '/termsandcondition.html') {
        return send(res, 200, 'text/html; charset=utf-8', info.termsHtml());
      }
      if (req.method === 'GET' && parts[0] === 'uploads') {
        const bytes = files.get(url.pathname);
        return bytes ? send(res, 200, 'image/png', bytes) : send(res, 404, 'text/plain', 'not found');
      }
      if (parts[0] === 'payment' && TOKEN_RE.test(parts[1] || '')) {
        const token = parts[1];
        if (!wallet.deposit(token)) return send(res, 404, 'text/html; charset=utf-8', page('Unknown payment', '<p>This payment does not exist.</p>'));
        if (req.method === 'POST' && (parts[2] === 'confirm' || parts[2] === 'cancel') && parts.length === 3) {
          wallet.settle(token, parts[2] === 'confirm');
          return send(res, 303, 'text/plain', 'see other', { Location: `/payment/${token}` });
        }
        if (req.method === 'GET' && parts.length === 2) return send(res, 200, 'text/html; charset=utf-8', paymentPage(token, wallet.deposit(token)));
        return send(res, 405, 'text/plain', 'method not allowed');
      }
      if (parts[0] === 'admin') {
        if (!admin.authorised(req)) return sendJson(res, 403, { error: 'forbidden' });
        let body = {};
        if (req.method === 'POST') {
          const text = await readBody(req);
          try {
            body = text ? JSON.parse(text) : {};
          } catch {
            return sendJson(res, 400, { error: 'the body is not JSON' });
          }
          if (body === null || typeof body !== 'object' || Array.isArray(body)) return sendJson(res, 400, { error: 'the body must be a JSON object' });
        }
        const [status, out] = admin.handle(req.method, parts.slice(1).join('/'), body);
        log(`admin ${req.method} ${url.pathname} -> ${status}`);
        return sendJson(res, status, out);
      }
      if (req.method === 'GET' && url.pathname === '/') return send(res, 200, 'text/plain', 'bingo local server\n');
      return send(res, 404, 'text/plain', 'not found');
    } catch (err) {
      log(`http ${req.method} ${url.pathname}: ${err.stack || err}`);
      if (!res.headersSent) send(res, err.status || 500, 'text/plain', err.status ? err.message : 'internal error', { Connection: 'close' });
      return undefined;
    }
  };
  // Nothing a request does may end the process: a failure is logged and answered.
  return (req, res) => {
    handle(req, res).catch((err) => {
      log(`http ${req.method}: ${err.stack || err}`);
      if (!res.headersSent) send(res, 500, 'text/plain', 'internal error');
    });
  };
}

module.exports = { createHandler };
