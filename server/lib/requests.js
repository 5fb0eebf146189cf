'use strict';
// Request dispatch: every event is checked against its key table, the sender's session is
// checked where the event needs a player, the admin hooks (refusals, delays) apply, the
// handler runs, and exactly one acknowledgement goes back. One log line per request.

const { fail, loggedOut, logJson } = require('./util');

const KIND_NAMES = { S: 'a string', B: 'true or false', I: 'a 32-bit integer', L: 'an integer', N: 'a number', J: 'a string of JSON text' };

// Every text that a request carries is bounded, so that no field can fill the memory, the
// state file or the answers that list other players. A key that needs more says so: 'S10',
// 'S4096', or 'S*' where the handler bounds it itself (pictures, chat messages).
const MAX_TEXT = 100;
const KEY_RULE_RE = /^([SBILNJ])(\d+|\*)?(\?)?$/;

function parseKeyRule(rule) {
  const [, kind, bound, optional] = KEY_RULE_RE.exec(rule);
  const max = kind !== 'S' || bound === '*' ? Infinity : Number(bound || MAX_TEXT);
  return { kind, max, optional: optional === '?' };
}

function checkKind(kind, value) {
  switch (kind) {
    case 'S': return typeof value === 'string';
    case 'B': return typeof value === 'boolean';
    case 'I': return Number.isInteger(value) && value >= -2147483648 && value <= 2147483647;
    case 'L': return Number.isSafeInteger(value);
    case 'N': return typeof value === 'number' && Number.isFinite(value);
    case 'J': return typeof value === 'string';
    default: return false;
  }
}

// keys: { name: 'S' | 'S?' | 'S10' | 'S*?' ... }; returns { values } or { error }.
function readPayload(keys, payload) {
  const values = {};
  for (const [key, rule] of Object.entries(keys)) {
    const { kind, max, optional } = parseKeyRule(rule);
    if (!(key in payload) || payload[key] === null || payload[key] === undefined) {
      if (optional) continue;
      return { error: `Missing key: ${key}` };
    }
    const value = payload[key];
    if (!checkKind(kind, value)) return { error: `The value of ${key} must be ${KIND_NAMES[kind]}` };
    if (kind === 'S' && value.length > max) return { error: `The value of ${key} can have at most ${max} characters` };
    if (kind === 'J') {
      try {
        values[key] = JSON.parse(value);
      } catch {
        return { error: `The value of ${key} is not valid JSON text` };
      }
    } else {
      values[key] = value;
    }
  }
  return { values };
}

class Requests {
  constructor({ log, sessions, hooks, store }) {
    this.log = log;
    this.sessions = sessions;
    this.hooks = hooks;
    this.store = store;
    this.tables = { root: new Map(), game: new Map() };
  }

  // def: { keys, auth: true | false, logoutWhenAnonymous, handler(ctx) -> envelope }
  add(scope, event, def) {
    this.tables[scope].set(event, { keys: {}, auth: true, ...def });
  }

  attach(socket, scope) {
    socket.onAny((event, ...args) => {
      this.dispatch(socket, scope, event, args).catch((err) => this.log(`request ${event}: ${err.stack || err}`));
    });
  }

  async dispatch(socket, scope, event, args) {
    const ack = typeof args[args.length - 1] === 'function' ? args.pop() : null;
    let payload = args[0];
    if (typeof payload === 'string') {
      try { payload = JSON.parse(payload); } catch { /* reported below */ }
    }
    const def = this.tables[scope].get(event);
    let answer;
    let player = null;
    if (!def) {
      answer = fail(`Unknown event: ${event}`);
    } else if (payload === null || typeof payload !== 'object' || Array.isArray(payload)) {
      answer = fail('The request must carry one JSON object');
    } else {
      const read = readPayload(def.keys, payload);
      const refusal = this.hooks.takeRefusal(event);
      if (refusal) {
        answer = { status: refusal.status, result: '', message: refusal.message, statusCode: 400 };
      } else if (read.error) {
        answer = fail(read.error);
      } else {
        player = this.sessions.playerFor(socket);
        if (def.auth && !player) {
          answer = def.logoutWhenAnonymous ? loggedOut('Please log in again') : fail('Please log in first');
        } else if (def.auth && 'playerId' in def.keys && read.values.playerId !== player.id) {
          answer = fail('The player id does not match the logged-in player');
        } else {
          try {
            answer = await def.handler({ socket, values: read.values, player, event });
          } catch (err) {
            this.log(`request ${event} failed: ${err.stack || err}`);
            answer = fail('The server could not process the request', '', 500);
          }
        }
      }
    }
    const delay = this.hooks.delayFor(event);
    if (delay > 0) await new Promise((resolve) => setTimeout(resolve, delay));
    const who = player ? ` player=${player.id}` : '';
    const summary = answer ? ` -> ${answer.status} ${JSON.stringify(answer.message)}` : '';
    this.log(`<- ${event} ${socket.nsp.name}${who} ${logJson(payload)}${summary}`);
    if (ack && answer) {
      if (this.store) this.store.settle();
      try { ack(answer); } catch (err) { this.log(`ack ${event}: ${err.message}`); }
    }
  }
}

module.exports = { Requests, readPayload, checkKind };
