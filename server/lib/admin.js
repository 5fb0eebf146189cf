'use strict';
// Test hooks, reachable over HTTP from loopback only and guarded by the configured token:
// inject broadcasts, drop transports, refuse or delay requests, pause the draw, set a game's
// state, create a game, adjust a balance.

const crypto = require('node:crypto');
const { toCents, fromCents, formatDate } = require('./util');

class Hooks {
  constructor() {
    this.refusals = new Map();
    this.delays = new Map();
  }

  takeRefusal(event) {
    const r = this.refusals.get(event);
    if (!r) return null;
    if (--r.count <= 0) this.refusals.delete(event);
    return r;
  }

  delayFor(event) {
    return this.delays.get(event) || 0;
  }

  clear() {
    this.refusals.clear();
    this.delays.clear();
  }
}

const isLoopback = (addr) => addr === '127.0.0.1' || addr === '::1' || addr === '::ffff:127.0.0.1';

function tokenMatches(expected, given) {
  if (!expected || typeof given !== 'string') return false;
  const a = crypto.createHash('sha256').update(expected).digest();
  const b = crypto.createHash('sha256').update(given).digest();
  return crypto.timingSafeEqual(a, b);
}

// A number in a hook's body: absent gives the fallback; anything but a finite number gives NaN.
function numberIn(body, key, fallback) {
  const value = body[key];
  if (value === undefined || value === null) return fallback;
  return typeof value === 'number' && Number.isFinite(value) ? value : NaN;
}

const isTextOrAbsent = (value) => value === undefined || value === null || typeof value === 'string';

class Admin {
  constructor({ io, config, hooks, plan, accounts, store, log }) {
    Object.assign(this, { io, config, hooks, plan, accounts, store, log });
  }

  authorised(req) {
    if (!isLoopback(req.socket.remoteAddress)) return false;
    const header = req.headers.authorization || '';
    const token = header.startsWith('Bearer ') ? header.slice(7) : req.headers['x-admin-token'];
    return tokenMatches(this.config.admin && this.config.admin.token, token);
  }

  gameSummary(g) {
    return {
      gameId: g.id, kind: g.kind, gameNumber: g.gameNumber, namespaceString: g.namespaceString,
      status: g.status, startingTime: formatDate(g.startAt), drawn: g.drawn.length, paused: g.paused,
      players: [...g.seats.values()].map((s) => ({ playerId: s.playerId, tickets: s.tickets.length })),
    };
  }

  findGame(body) {
    return this.plan.games.get(body.gameId) || this.plan.recent.find((g) => g.id === body.gameId) || null;
  }

  // Returns [httpStatus, body].
  handle(method, route, body) {
    const key = `${method} ${route}`;
    switch (key) {
      case 'GET status':
        return [200, {
          games: [...this.plan.games.values()].map((g) => this.gameSummary(g)),
          sessions: [...this.accounts.sessions.values()].map((s) => ({ playerId: s.playerId, connected: !!s.connId })),
        }];
      case 'POST broadcast': {
        if (typeof body.event !== 'string' || !body.event) return [400, { error: 'event is required' }];
        const data = body.data === undefined ? {} : body.data;
        let sent = 0;
        if (body.gameId) {
          const game = this.findGame(body);
          if (!game) return [404, { error: 'unknown game' }];
          if (body.playerId) this.plan.toOwner(game, body.playerId, body.event, data);
          else this.plan.toRoom(game, body.event, data);
          sent = body.playerId ? 1 : this.plan.roomPlayers(game).size;
        } else if (body.playerId) {
          const s = this.accounts.rootSocketOf(body.playerId);
          if (!s) return [404, { error: 'the player is not connected' }];
          s.emit(body.event, data);
          sent = 1;
        } else if (body.all) {
          this.io.of('/').emit(body.event, data);
          sent = this.io.of('/').sockets.size;
        } else {
          return [400, { error: 'name playerId, gameId or all' }];
        }
        this.log(`=> ${body.event} (admin) ${JSON.stringify(data)}`);
        return [200, { sent }];
      }
      case 'POST drop': {
        const conns = new Set();
        for (const s of this.io.of('/').sockets.values()) {
          const p = this.accounts.playerFor(s);
          if (!body.playerId || (p && p.id === body.playerId)) conns.add(s.conn);
        }
        if (!body.playerId) for (const c of this.io.engine.clients ? Object.values(this.io.engine.clients) : []) conns.add(c);
        for (const c of conns) c.close();
        this.log(`admin: dropped ${conns.size} transports`);
        return [200, { dropped: conns.size }];
      }
      case 'POST refuse': {
        const count = Number.isInteger(body.count) ? body.count : 1;
        if (typeof body.event !== 'string' || count < 0 || !isTextOrAbsent(body.message)) return [400, { error: 'event and a count are required; message is text' }];
        if (count === 0) this.hooks.refusals.delete(body.event);
        else this.hooks.refusals.set(body.event, { count, message: String(body.message ?? 'Refused by the test hook'), status: body.status === 'logout' ? 'logout' : 'fail' });
        return [200, { event: body.event, count }];
      }
      case 'POST delay': {
        const ms = numberIn(body, 'ms', NaN);
        if (typeof body.event !== 'string' || !(ms >= 0)) return [400, { error: 'event and ms are required' }];
        if (ms === 0) this.hooks.delays.delete(body.event);
        else this.hooks.delays.set(body.event, ms);
        return [200, { event: body.event, ms }];
      }
      case 'POST reset-hooks':
        this.hooks.clear();
        return [200, {}];
      case 'POST pause':
      case 'POST resume': {
        const game = body.gameId ? this.findGame(body) : null;
        if (body.gameId && !game) return [404, { error: 'unknown game' }];
        return [200, { games: this.plan.setPaused(route === 'pause', game) }];
      }
      case 'POST draw': {
        const game = this.findGame(body);
        if (!game) return [404, { error: 'unknown game' }];
        if (game.status !== 'Running') return [409, { error: `${game.displayName} is ${game.status}` }];
        if (body.number !== undefined && !game.bag.includes(body.number)) return [409, { error: 'that number has been drawn or does not exist' }];
        this.plan.drawNext(game, body.number);
        return [200, this.gameSummary(game)];
      }
      case 'POST game-state': {
        const game = this.findGame(body);
        if (!game) return [404, { error: 'unknown game' }];
        const seconds = numberIn(body, 'startInSeconds', undefined);
        if (!(seconds === undefined || seconds >= 0)) return [400, { error: 'startInSeconds must be 0 or more' }];
        const error = this.plan.setState(game, body.state, seconds);
        return error ? [409, { error }] : [200, this.gameSummary(game)];
      }
      case 'POST games': {
        if (body.kind !== 'bingo' && body.kind !== 'pongo') return [400, { error: 'kind must be bingo or pongo' }];
        const seconds = numberIn(body, 'startInSeconds', 30);
        if (!(seconds >= 0)) return [400, { error: 'startInSeconds must be 0 or more' }];
        const game = this.plan.addGame(body.kind, this.plan.clock() + seconds * 1000);
        return [200, this.gameSummary(game)];
      }
      case 'POST credit': {
        const realMoney = numberIn(body, 'realMoney', 0);
        const points = numberIn(body, 'points', 0);
        if (Number.isNaN(realMoney) || Number.isNaN(points)) return [400, { error: 'realMoney and points must be numbers' }];
        if (!isTextOrAbsent(body.playerId) || !isTextOrAbsent(body.email)) return [400, { error: 'playerId and email must be text' }];
        const player = body.playerId ? this.accounts.players[body.playerId] : this.accounts.findByLogin(body.email || '');
        if (!player) return [404, { error: 'unknown player' }];
        player.realMoneyCents += toCents(realMoney);
        player.pointsCents += toCents(points);
        this.store.changed();
        return [200, { playerId: player.id, realMoney: fromCents(player.realMoneyCents), points: fromCents(player.pointsCents) }];
      }
      default:
        return [404, { error: `no admin route ${key}` }];
    }
  }
}

module.exports = { Admin, Hooks, isLoopback, tokenMatches };
