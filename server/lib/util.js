'use strict';
// Small helpers shared by every module: dates in the service's text form, money in cents,
// ids, the acknowledgement envelope and log masking.

const crypto = require('node:crypto');

const pad = (n, w = 2) => String(n).padStart(w, '0');

// The service writes dates day first, in universal time: "dd-MM-yyyy HH:mm:ss".
function formatDate(ms) {
  const d = new Date(ms);
  return `${pad(d.getUTCDate())}-${pad(d.getUTCMonth() + 1)}-${d.getUTCFullYear()} ` +
    `${pad(d.getUTCHours())}:${pad(d.getUTCMinutes())}:${pad(d.getUTCSeconds())}`;
}

function parseDate(text) {
  const m = /^(\d{2})[-/](\d{2})[-/](\d{4}) (\d{2}):(\d{2}):(\d{2})$/.exec(String(text));
  if (!m) return null;
  const ms = Date.UTC(+m[3], +m[2] - 1, +m[1], +m[4], +m[5], +m[6]);
  return Number.isNaN(ms) ? null : ms;
}

// Amounts are kept as integer cents; the wire carries plain numbers.
function toCents(amount) {
  return Math.round(Number(amount) * 100);
}
function fromCents(cents) {
  return cents / 100;
}
function formatMoney(cents) {
  const neg = cents < 0;
  const abs = Math.abs(cents);
  const whole = Math.floor(abs / 100);
  const frac = abs % 100;
  const text = frac === 0 ? String(whole) : `${whole}.${pad(frac)}`.replace(/0$/, '');
  return (neg ? '-' : '') + text;
}

// A table keyed by outside text has no prototype: "__proto__" or "constructor" is a key
// like any other there, never an inherited member.
const table = (entries = {}) => Object.assign(Object.create(null), entries);

function newId(bytes = 12) {
  return crypto.randomBytes(bytes).toString('hex');
}

const ok = (result, message = '') => ({ status: 'success', result: result ?? '', message, statusCode: 200 });
const fail = (message, result = '', statusCode = 400) => ({ status: 'fail', result, message, statusCode });
const loggedOut = (message) => ({ status: 'logout', result: '', message, statusCode: 401 });

// Keys whose values never reach the log.
const SECRET_KEYS = new Set([
  'password', 'oldPassword', 'newPassword', 'verifyNewPassword',
  'cardNumber', 'cardExpiry', 'cvv', 'accountNumber', 'sortCode',
]);
const PICTURE_KEYS = new Set(['profilePic', 'imagesArray']);

function maskForLog(value, key) {
  if (key !== undefined && SECRET_KEYS.has(key)) return '***';
  if (typeof value === 'string') {
    if ((key !== undefined && PICTURE_KEYS.has(key) && value.length > 200) || value.length > 512) {
      return `<${value.length} chars>`;
    }
    return value;
  }
  if (Array.isArray(value)) return value.map((v) => maskForLog(v));
  if (value && typeof value === 'object') {
    const out = table();
    for (const [k, v] of Object.entries(value)) out[k] = maskForLog(v, k);
    return out;
  }
  return value;
}

function logJson(value) {
  try {
    return JSON.stringify(maskForLog(value));
  } catch {
    return '<unprintable>';
  }
}

// Same rule as the client's e-mail check, so both sides agree on what an address is.
const EMAIL_RE = /^([a-zA-Z0-9_\-.]+)@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.)|(([a-zA-Z0-9-]+\.)+))([a-zA-Z]{2,4}|[0-9]{1,3})(\]?)$/;
const isEmail = (text) => typeof text === 'string' && EMAIL_RE.test(text);

function shuffle(list, random = Math.random) {
  for (let i = list.length - 1; i > 0; i--) {
    const j = Math.floor(random() * (i + 1));
    [list[i], list[j]] = [list[j], list[i]];
  }
  return list;
}

const PNG_SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

// Decodes a base64 picture and insists on a PNG; returns the bytes or an error text.
function decodePng(text, maxBytes) {
  if (typeof text !== 'string' || text.length === 0) return { error: 'The picture is empty' };
  const clean = text.replace(/\s+/g, '');
  if (!/^[A-Za-z0-9+/]+={0,2}$/.test(clean)) return { error: 'The picture is not valid base64' };
  const bytes = Buffer.from(clean, 'base64');
  if (bytes.length > maxBytes) return { error: 'The picture is too large' };
  if (bytes.length < 24 || !bytes.subarray(0, 8).equals(PNG_SIGNATURE)) {
    return { error: 'The picture must be a PNG image' };
  }
  return { bytes };
}

function compareVersions(a, b) {
  const pa = String(a).split(/[.+-]/).map((p) => parseInt(p, 10) || 0);
  const pb = String(b).split(/[.+-]/).map((p) => parseInt(p, 10) || 0);
  for (let i = 0; i < Math.max(pa.length, pb.length); i++) {
    const d = (pa[i] || 0) - (pb[i] || 0);
    if (d !== 0) return d < 0 ? -1 : 1;
  }
  return 0;
}

const escapeHtml = (text) => String(text).replace(/[&<>"']/g, (c) => (
  { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' }[c]));

module.exports = {
  formatDate, parseDate, toCents, fromCents, formatMoney, table, newId, ok, fail, loggedOut,
  maskForLog, logJson, isEmail, shuffle, decodePng, compareVersions, escapeHtml,
};
