'use strict';
// The browser build of the client, served read-only from its build folder under /play/.
// A request names a file inside that folder or nothing: decoded dot segments, backslashes,
// NUL bytes, hidden names and links that lead outside the folder are refused, and only
// regular files are sent, with their content type (the module as application/wasm, which
// the browser's streaming compile requires).

const fs = require('node:fs');
const path = require('node:path');

const PREFIX = '/play/';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.wasm': 'application/wasm',
  '.ttf': 'font/ttf',
  '.otf': 'font/otf',
  '.woff': 'font/woff',
  '.woff2': 'font/woff2',
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.jpeg': 'image/jpeg',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
  '.txt': 'text/plain; charset=utf-8',
  '.map': 'application/json',
};

function contentType(file) {
  return TYPES[path.extname(file).toLowerCase()] || 'application/octet-stream';
}

// The file under `root` that the URL path names (index.html for a folder), or null when the
// path is not one we serve. `pathname` is the raw (still percent-encoded) path.
function resolveInside(root, pathname) {
  if (!pathname.startsWith(PREFIX)) return null;
  let rest;
  try {
    rest = decodeURIComponent(pathname.slice(PREFIX.length));
  } catch {
    return null;
  }
  if (rest.includes('\0') || rest.includes('\\')) return null;
  const segments = rest.split('/');
  const last = segments.length - 1;
  for (let i = 0; i < segments.length; i++) {
    const s = segments[i];
    // An empty segment is allowed only as the trailing slash of a folder.
    if ((s === '' && i !== last) || s.startsWith('.')) return null;
  }
  const file = path.join(root, ...segments.filter(Boolean), segments[last] === '' ? 'index.html' : '');
  const relative = path.relative(root, file);
  if (relative.startsWith('..') || path.isAbsolute(relative)) return null;
  return file;
}

// A handler for GET and HEAD under /play/; it answers true when it took the request.
function createPlayHandler({ webDir, log = () => {} }) {
  const root = path.resolve(webDir);
  const send = (res, status, type, body, extra = {}) => {
    res.writeHead(status, { 'Content-Type': type, 'X-Content-Type-Options': 'nosniff', ...extra });
    res.end(body);
  };
  return async (req, res, url) => {
    if (url.pathname === '/play') {
      send(res, 301, 'text/plain', 'moved', { Location: PREFIX });
      return true;
    }
    if (!url.pathname.startsWith(PREFIX)) return false;
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      send(res, 405, 'text/plain', 'method not allowed', { Allow: 'GET, HEAD' });
      return true;
    }
    const file = resolveInside(root, url.pathname);
    if (!file) {
      log(`play: refused ${JSON.stringify(url.pathname.slice(0, 200))}`);
      send(res, 404, 'text/plain', 'not found');
      return true;
    }
    let realRoot;
    let real;
    try {
      realRoot = await fs.promises.realpath(root);
      real = await fs.promises.realpath(file);
    } catch {
      send(res, 404, 'text/plain', realRoot ? 'not found' : 'the browser build is not built (make web)');
      return true;
    }
    const stat = await fs.promises.stat(real).catch(() => null);
    if (!stat || !stat.isFile() || (real !== realRoot && !real.startsWith(realRoot + path.sep))) {
      if (stat) log(`play: refused ${JSON.stringify(url.pathname.slice(0, 200))} (outside the folder or not a file)`);
      send(res, 404, 'text/plain', 'not found');
      return true;
    }
    res.writeHead(200, {
      'Content-Type': contentType(real),
      'Content-Length': stat.size,
      'Cache-Control': 'no-cache',
      'X-Content-Type-Options': 'nosniff',
    });
    if (req.method === 'HEAD') {
      res.end();
      return true;
    }
    await new Promise((resolve) => {
      const stream = fs.createReadStream(real);
      stream.on('error', (err) => {
        log(`play: reading ${real}: ${err.message}`);
        res.destroy();
        resolve();
      });
      stream.on('end', resolve);
      stream.pipe(res);
    });
    return true;
  };
}

module.exports = { createPlayHandler, resolveInside, contentType, PREFIX };
