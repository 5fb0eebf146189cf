'use strict';
// Reads the configuration file and lays it over the built-in defaults. Nothing secret has a
// default here: the demo account and the admin token exist only when the file names them.

const fs = require('node:fs');
const path = require('node:path');

const DEFAULT_CONFIG_FILE = path.join(__dirname, '..', 'config.example.json');

const DEFAULTS = {
  minAppVersion: '0.0.0',
  storeUrl: '',
  agoraAppId: '',
  enableWalletFeature: true,
  admin: { token: '' },
  demo: null,
  newPlayer: { realMoney: 0, points: 0 },
  minimumAge: 18,
  sessionGraceSeconds: 600,
  depositRange: { min: 10, max: 200, list: [] },
  withdrawRange: { min: 10, max: 200, list: [] },
  paypalWithdrawOption: { emailAllowed: true, phoneAllowed: false, paypalIdAllowed: true },
  monthlyLimit: { minMonthlyUsageLimit: 0, maxMonthlyUsageLimit: 2000, incrementValue: 500 },
  store: { products: [100, 500, 1000, 2500], maxPurchasesPerDay: 10 },
  schedule: {
    firstGameDelaySeconds: 60,
    gapSeconds: 180,
    gamesAhead: 4,
    startWaitingSeconds: 10,
    reminderSeconds: 60,
    sessionEndSeconds: 10,
  },
  games: {
    bingo: { price: 5, minQty: 1, maxQty: 6, pointsPerTicket: 1, videoHostGame: false, bonusList: [], prizes: {} },
    pongo: { price: 2, minQty: 1, maxQty: 4, pointsPerTicket: 1, videoHostGame: false, bonusList: [], prizes: {} },
  },
  chat: { historySize: 200, maxLength: 500 },
  uploads: { maxPictureBytes: 5 * 1024 * 1024 },
  info: {},
};

const isPlainObject = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);

function merge(base, over) {
  if (!isPlainObject(base) || !isPlainObject(over)) return over === undefined ? base : over;
  const out = { ...base };
  for (const [k, v] of Object.entries(over)) out[k] = merge(base[k], v);
  return out;
}

function loadConfig(file) {
  const name = file || DEFAULT_CONFIG_FILE;
  let parsed;
  try {
    parsed = JSON.parse(fs.readFileSync(name, 'utf8'));
  } catch (err) {
    throw new Error(`cannot read the configuration ${name}: ${err.message}`);
  }
  if (!isPlainObject(parsed)) throw new Error(`the configuration ${name} is not a JSON object`);
  return merge(DEFAULTS, parsed);
}

module.exports = { loadConfig, merge, DEFAULTS, DEFAULT_CONFIG_FILE };
