'use strict';
// The server's durable state: players (with salted password hashes only), their sessions
// (player and device), money movements, inbox entries, uploaded pictures and the games of the
// plan with their seats, tickets, marks and draw. With a state
// file every change is written soon after it happens, atomically (temporary file, then
// rename), and once more at close; a change that is about to be told to a player (an answer,
// a draw, a credit) is written first (settle), so that a crash cannot take back what a
// player was told.

const fs = require('node:fs');
const path = require('node:path');
const { table } = require('./util');

// The tables keyed by player ids, tokens, game ids and paths.
const TABLES = ['players', 'sessions', 'transactions', 'notifications', 'files', 'deposits', 'stats', 'openSeats', 'games'];

const EMPTY = () => ({ version: 1, openPurchases: [], ...Object.fromEntries(TABLES.map((t) => [t, table()])) });

class Store {
  constructor(file, log = () => {}) {
    this.file = file || null;
    this.log = log;
    this.data = EMPTY();
    this.timer = null;
    if (this.file && fs.existsSync(this.file)) {
      const parsed = JSON.parse(fs.readFileSync(this.file, 'utf8'));
      this.data = { ...EMPTY(), ...parsed };
      for (const t of TABLES) this.data[t] = table(parsed[t]);
    }
  }

  changed() {
    if (!this.file || this.timer) return;
    this.timer = setTimeout(() => {
      this.timer = null;
      this.flush();
    }, 50);
  }

  // Writes a change still waiting for its timer now.
  settle() {
    if (this.timer) this.flush();
  }

  flush() {
    if (this.timer) {
      clearTimeout(this.timer);
      this.timer = null;
    }
    if (!this.file) return;
    const tmp = path.join(path.dirname(this.file), `.${path.basename(this.file)}.${process.pid}.tmp`);
    try {
      // Password hashes and identity-document pictures: the owner alone may read the file.
      fs.writeFileSync(tmp, JSON.stringify(this.data), { mode: 0o600 });
      fs.chmodSync(tmp, 0o600);
      fs.renameSync(tmp, this.file);
    } catch (err) {
      this.log(`state: cannot write ${this.file}: ${err.message}`);
    }
  }
}

module.exports = { Store };
