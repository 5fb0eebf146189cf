'use strict';
// One scheduled game: its seats and tickets, the draw, the pattern checks on the drawn
// numbers, the winnings, and the records the room sends. It knows nothing of sockets; it
// reports what happened through the `emit` callbacks that the plan gives it.

const { KINDS, makeTicketNumbers, completedPatterns, missingCount, ballColour } = require('./patterns');
const { shuffle, newId, toCents, fromCents, formatDate, formatMoney } = require('./util');

class Game {
  constructor({ kind, number, startAt, settings, random = Math.random }) {
    this.id = newId();
    this.kind = kind;
    this.def = KINDS[kind];
    this.number = number;
    this.gameNumber = String(number);
    this.namespaceString = `${kind}${number}`;
    this.startAt = startAt;
    this.status = 'Waiting';
    this.settings = settings;
    this.videoHostGame = !!settings.videoHostGame;
    this.priceCents = toCents(settings.price);
    this.random = random;
    this.seats = new Map(); // playerId -> seat
    this.tickets = new Map(); // ticketId -> ticket
    this.ticketCounter = 0;
    this.bag = [];
    this.drawn = [];
    this.drawnSet = new Set();
    this.patterns = this.def.patterns.map((p) => ({ ...p, won: false, prizeCents: toCents((settings.prizes || {})[p.key] || 0) }));
    this.winnerList = [];
    this.announcements = [];
    this.claims = 0;
    this.chat = [];
    this.paused = false;
    this.nearToWin = 0;
    this.uidCounter = 1000;
  }

  get displayName() { return `${this.kind === 'bingo' ? 'Bingo' : 'Pongo'} game ${this.gameNumber}`; }
  get maxWithdrawCount() { return this.def.maxNumber; }

  seat(playerId, create = false) {
    let s = this.seats.get(playerId);
    if (!s && create) {
      s = { playerId, tickets: [], paidCents: 0, pointsCents: 0, options: { bestCardFirstEnable: false, threeToGoEnable: false, autoModeEnable: true }, playerUid: this.uidCounter++, wonCents: 0 };
      this.seats.set(playerId, s);
    }
    return s || null;
  }

  ticketsOf(playerId) {
    const s = this.seats.get(playerId);
    return s ? s.tickets : [];
  }

  addTickets(playerId, qty) {
    const seat = this.seat(playerId, true);
    for (let i = 0; i < qty; i++) {
      const t = {
        id: newId(),
        ticketNumber: `${this.gameNumber}-${++this.ticketCounter}`,
        playerId,
        numbers: makeTicketNumbers(this.kind, this.random),
        selected: new Set(),
        submitted: false,
        result: '',
        priceCents: this.priceCents,
      };
      seat.tickets.push(t);
      this.tickets.set(t.id, t);
    }
    seat.paidCents += qty * this.priceCents;
  }

  removeSeat(playerId) {
    const seat = this.seats.get(playerId);
    if (!seat) return 0;
    for (const t of seat.tickets) this.tickets.delete(t.id);
    this.seats.delete(playerId);
    return seat.paidCents;
  }

  start() {
    this.status = 'Running';
    this.bag = [];
    for (let n = 1; n <= this.def.maxNumber; n++) this.bag.push(n);
    shuffle(this.bag, this.random);
  }

  // Draws the next number and settles every pattern it completes. Returns what happened:
  // { ball, wins: [{ pattern, tickets: [{ ticket, cents }] }], finished }.
  // Draws the next number of the bag, or the given one while it is still in the bag.
  draw(chosen) {
    if (this.status !== 'Running' || this.bag.length === 0) return null;
    let number;
    if (chosen !== undefined) {
      const at = this.bag.indexOf(chosen);
      if (at < 0) return null;
      number = this.bag.splice(at, 1)[0];
    } else {
      number = this.bag.pop();
    }
    const ball = { number, color: ballColour(number), totalWithdrawCount: this.drawn.length + 1 };
    this.drawn.push(ball);
    this.drawnSet.add(number);
    const completed = new Map();
    for (const t of this.tickets.values()) {
      if (t.numbers.includes(number)) completed.set(t, new Set(completedPatterns(this.kind, t.numbers, this.drawnSet).map((p) => p.key)));
    }
    const wins = [];
    for (const pattern of this.patterns) {
      if (pattern.won) continue;
      const winners = [...completed].filter(([, keys]) => keys.has(pattern.key)).map(([t]) => t);
      if (winners.length === 0) continue;
      pattern.won = true;
      const share = Math.floor(pattern.prizeCents / winners.length);
      const rest = pattern.prizeCents - share * winners.length;
      const paid = winners.map((ticket, i) => ({ ticket, cents: share + (i === 0 ? rest : 0) }));
      for (const { ticket, cents } of paid) {
        const seat = this.seats.get(ticket.playerId);
        seat.wonCents += cents;
        if (pattern.key === 'fullHouse') {
          ticket.submitted = true;
          ticket.result = 'success';
        }
      }
      wins.push({ pattern, tickets: paid });
    }
    this.nearToWin = this.countNearToWin();
    const finished = this.patterns.find((p) => p.key === 'fullHouse').won || this.bag.length === 0;
    return { ball, wins, finished };
  }

  // Players holding a ticket one number short of a pattern that is still open.
  countNearToWin() {
    const open = this.patterns.filter((p) => !p.won);
    let count = 0;
    for (const seat of this.seats.values()) {
      if (seat.tickets.some((t) => open.some((p) => missingCount(p, t.numbers, this.drawnSet) === 1))) count++;
    }
    return count;
  }

  // A claim is valid when every marked number is on the ticket and drawn, and the marks
  // complete a pattern.
  claim(ticket, marked) {
    if (ticket.submitted) return { error: 'This ticket has already been claimed' };
    const onTicket = new Set(ticket.numbers.filter((n) => n > 0));
    const valid = marked.every((n) => onTicket.has(n) && this.drawnSet.has(n)) &&
      completedPatterns(this.kind, ticket.numbers, new Set(marked)).length > 0;
    ticket.submitted = true;
    ticket.result = valid ? 'success' : 'fail';
    return { ticketResult: valid, rank: valid ? ++this.claims : 0 };
  }

  finish() {
    this.status = 'Finished';
    this.bag = [];
  }

  // What a restarted server needs to go on with this game: everything but its settings,
  // which come from the configuration again.
  toState() {
    return {
      id: this.id, kind: this.kind, number: this.number, startAt: this.startAt, status: this.status,
      seats: [...this.seats.values()].map((s) => ({ ...s, tickets: s.tickets.map((t) => t.id) })),
      tickets: [...this.tickets.values()].map((t) => ({ ...t, selected: [...t.selected] })),
      ticketCounter: this.ticketCounter, bag: [...this.bag], drawn: this.drawn.map((b) => ({ ...b })),
      won: this.patterns.filter((p) => p.won).map((p) => p.key),
      winnerList: this.winnerList, announcements: this.announcements, claims: this.claims,
      chat: this.chat, paused: this.paused, nearToWin: this.nearToWin, uidCounter: this.uidCounter,
    };
  }

  static fromState(state, settings) {
    const game = new Game({ kind: state.kind, number: state.number, startAt: state.startAt, settings });
    game.id = state.id;
    game.status = state.status;
    for (const t of state.tickets) game.tickets.set(t.id, { ...t, selected: new Set(t.selected) });
    for (const s of state.seats) {
      game.seats.set(s.playerId, { ...s, tickets: s.tickets.map((id) => game.tickets.get(id)).filter(Boolean) });
    }
    game.ticketCounter = state.ticketCounter;
    game.bag = [...state.bag];
    game.drawn = state.drawn.map((b) => ({ ...b }));
    game.drawnSet = new Set(game.drawn.map((b) => b.number));
    const won = new Set(state.won);
    for (const p of game.patterns) p.won = won.has(p.key);
    Object.assign(game, {
      winnerList: state.winnerList, announcements: state.announcements, claims: state.claims,
      chat: state.chat, paused: state.paused, nearToWin: state.nearToWin, uidCounter: state.uidCounter,
    });
    return game;
  }

  // Records ------------------------------------------------------------------------------

  selectedNumbers(seat, ticket) {
    if (seat.options.autoModeEnable) return ticket.numbers.filter((n) => n > 0 && this.drawnSet.has(n));
    return ticket.numbers.filter((n) => n > 0 && ticket.selected.has(n));
  }

  ticketRecord(seat, t) {
    return {
      id: t.id,
      ticketNumber: t.ticketNumber,
      ticketPrice: formatMoney(t.priceCents),
      hallName: 'Local hall',
      supplierName: 'Local supplier',
      developerName: 'Local developer',
      ticketSubmitted: t.submitted,
      ticketResult: t.result,
      ticketCellNumberList: [...t.numbers],
      selectedNumber: this.selectedNumbers(seat, t),
    };
  }

  winningsRecord() {
    const out = {};
    for (const p of this.patterns) out[p.key] = { prize: fromCents(p.prizeCents), status: p.won };
    return out;
  }

  history(playerId, activePlayers) {
    const seat = this.seat(playerId) || { options: { bestCardFirstEnable: false, threeToGoEnable: false, autoModeEnable: true }, tickets: [], playerUid: 0 };
    const record = {
      gameId: this.id,
      activePlayers,
      totalWithdrawCount: this.drawn.length,
      maxWithdrawCount: this.maxWithdrawCount,
      withdrawNumberList: this.drawn.map((b) => ({ ...b })),
      ticketList: seat.tickets.map((t) => this.ticketRecord(seat, t)),
      winnerAnnouncementList: [...this.announcements],
      bestCardFirstEnable: seat.options.bestCardFirstEnable,
      threeToGoEnable: seat.options.threeToGoEnable,
      autoModeEnable: seat.options.autoModeEnable,
      gameStatus: this.status,
      playerCountNearToWin: this.nearToWin,
      agoraToken: '',
      hostUid: 420,
      playerUid: seat.playerUid,
      videoHostGame: this.videoHostGame,
      [this.def.winningsKey]: this.winningsRecord(),
    };
    if (this.kind === 'bingo') record.bonusList = [...(this.settings.bonusList || [])];
    return record;
  }

  planRecord(playerId, now) {
    const seat = this.seat(playerId);
    const held = seat ? seat.tickets.length : 0;
    const waiting = this.status === 'Waiting' && now < this.startAt;
    return {
      gameNumber: this.gameNumber,
      gameId: this.id,
      namespaceString: this.namespaceString,
      startingTime: formatDate(this.startAt),
      gameStatus: this.status,
      videoHostGame: this.videoHostGame,
      buyButton: waiting && held < this.settings.maxQty,
      cancelButton: waiting && held > 0,
      playButton: held > 0 && this.status !== 'Finished',
    };
  }
}

module.exports = { Game };
