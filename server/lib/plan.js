'use strict';
// The game plan and the rooms: scheduling games of both kinds, ticket purchase and
// cancellation, one Socket.IO namespace per game with its room, the live draw and its
// broadcasts, the play requests and the chat.

const { Game } = require('./game');
const { KINDS } = require('./patterns');
const { ok, fail, fromCents, formatMoney, formatDate } = require('./util');

const NAMESPACE_RE = /^\/(bingo|pongo)(\d+)$/;
const RECENT_GAMES = 50;

class Plan {
  constructor({ io, config, store, accounts, wallet, notifications, log, drawIntervalMs, clock = Date.now }) {
    this.io = io;
    this.config = config;
    this.store = store;
    this.accounts = accounts;
    this.wallet = wallet;
    this.notifications = notifications;
    this.log = log;
    this.drawIntervalMs = drawIntervalMs;
    this.clock = clock;
    this.games = new Map(); // gameId -> game still in the plan
    this.byNamespace = new Map(); // "/bingo3" -> game (plan and recently finished)
    this.recent = [];
    this.counters = { bingo: 0, pongo: 0 };
    this.timers = new Map(); // gameId -> Set of timers
    this.closed = false;
  }

  // Scheduling ---------------------------------------------------------------------------

  start() {
    this.restoreGames();
    this.refundInterruptedGames();
    for (const kind of Object.keys(KINDS)) this.fillSchedule(kind);
  }

  upcoming(kind) {
    return [...this.games.values()].filter((g) => g.kind === kind && g.status === 'Waiting').sort((a, b) => a.startAt - b.startAt);
  }

  fillSchedule(kind) {
    const s = this.config.schedule;
    let added = false;
    while (this.upcoming(kind).length < s.gamesAhead) {
      const list = this.upcoming(kind);
      const now = this.clock();
      const startAt = list.length
        ? list[list.length - 1].startAt + s.gapSeconds * 1000
        : now + (this.counters[kind] === 0 ? s.firstGameDelaySeconds : s.gapSeconds) * 1000;
      this.addGame(kind, startAt, false);
      added = true;
    }
    if (added) this.refreshList(kind);
  }

  addGame(kind, startAt, announce = true) {
    const game = new Game({ kind, number: ++this.counters[kind], startAt: Math.round(startAt / 1000) * 1000, settings: this.config.games[kind] });
    this.games.set(game.id, game);
    this.byNamespace.set(`/${game.namespaceString}`, game);
    this.armTimers(game);
    this.keep(game);
    this.log(`plan: ${game.displayName} (${game.id}) on /${game.namespaceString} at ${formatDate(game.startAt)}`);
    if (announce) this.refreshList(kind);
    return game;
  }

  later(game, ms, fn) {
    if (this.closed) return;
    const set = this.timers.get(game.id) || new Set();
    this.timers.set(game.id, set);
    const t = setTimeout(() => {
      set.delete(t);
      try { fn(); } catch (err) { this.log(`${game.displayName}: ${err.stack || err}`); }
    }, Math.max(0, ms));
    set.add(t);
  }

  clearTimers(game) {
    for (const t of this.timers.get(game.id) || []) clearTimeout(t);
    this.timers.delete(game.id);
  }

  armTimers(game) {
    this.clearTimers(game);
    const s = this.config.schedule;
    const until = game.startAt - this.clock();
    if (until > s.reminderSeconds * 1000) {
      this.later(game, until - s.reminderSeconds * 1000, () => {
        const holders = [...game.seats.keys()];
        if (holders.length) this.notifications.push(holders, 'gameStartReminder', `${game.displayName} starts in ${s.reminderSeconds} seconds`, game.id);
      });
    }
    this.later(game, until - s.startWaitingSeconds * 1000, () => this.toRoom(game, 'GameStartWaiting', { gameId: game.id, startingTime: formatDate(game.startAt) }));
    this.later(game, until, () => this.startGame(game));
  }

  refreshList(kind) {
    const data = { gameType: kind };
    this.io.of('/').emit('GameListRefresh', data);
    this.log(`=> GameListRefresh / all ${JSON.stringify(data)}`);
  }

  // The live game -----------------------------------------------------------------------

  startGame(game) {
    if (game.status !== 'Waiting') return;
    this.clearTimers(game);
    game.startAt = Math.min(game.startAt, Math.round(this.clock() / 1000) * 1000);
    game.start();
    this.keep(game);
    this.toRoom(game, 'GameStart', { gameId: game.id });
    this.refreshList(game.kind);
    this.scheduleDraw(game);
  }

  scheduleDraw(game) {
    if (game.status !== 'Running' || game.paused) return;
    this.later(game, this.drawIntervalMs, () => this.drawOnce(game));
  }

  drawOnce(game) {
    if (game.status !== 'Running' || game.paused) return;
    if (this.drawNext(game)) this.scheduleDraw(game);
  }

  // One draw with its broadcasts; true while the game goes on.
  drawNext(game, chosen) {
    const step = game.draw(chosen);
    if (!step) return false;
    this.keep(game);
    this.toRoom(game, 'WithdrawBingoBall', { ...step.ball, gameId: game.id });
    for (const win of step.wins) this.settleWin(game, win);
    if (step.wins.length) this.toRoom(game, game.def.winningsEvent, game.winningsRecord());
    this.toRoom(game, 'PlayerCountNearToWin', { gameId: game.id, withdrawNumber: 1, remainingPlayerCount: game.nearToWin });
    if (step.finished) this.finishGame(game);
    return !step.finished;
  }

  settleWin(game, { pattern, tickets }) {
    const lines = [];
    for (const { ticket, cents } of tickets) {
      const player = this.accounts.players[ticket.playerId];
      const name = player ? player.username : 'A player';
      this.toOwner(game, ticket.playerId, 'PatternCompleted', { gameId: game.id, ticketId: ticket.id, fullHouse: pattern.key === 'fullHouse', patternName: pattern.name });
      game.winnerList.push({ rank: game.winnerList.length + 1, playerName: name, lineTypeDisplay: pattern.name, wonAmount: fromCents(cents) });
      lines.push(`${name} won ${pattern.name} with ticket ${ticket.ticketNumber}: ${formatMoney(cents)}`);
      if (player && cents > 0) {
        this.wallet.credit(player, cents, { kind: 'win', remark: `Won ${pattern.name}`, gameName: game.displayName });
        this.notifications.add(player.id, {
          notificationType: 'winning',
          message: `You won ${pattern.name} in ${game.displayName}: ${formatMoney(cents)}`,
          ticketMessage: `Ticket ${ticket.ticketNumber}`,
          price: formatMoney(cents),
          date: formatDate(game.startAt),
        });
      }
      // Everyone hears of a full house; a smaller pattern is told to its winner only.
      const audience = pattern.key === 'fullHouse' ? 'all' : [ticket.playerId];
      this.notifications.push(audience, 'gameWinner', `${name} won ${pattern.name} in ${game.displayName}`, game.id);
    }
    game.announcements.push(...lines);
    this.toRoom(game, 'GameWinnerAnnouncement', { gameId: game.id, winnerAnnouncementList: lines });
  }

  finishGame(game) {
    if (game.status === 'Finished') return;
    this.clearTimers(game);
    game.finish();
    this.keep(game);
    for (const seat of game.seats.values()) {
      const stats = this.wallet.stats(seat.playerId, game.kind);
      stats.played++;
      if (seat.wonCents > 0) stats.won++;
      else stats.lost++;
      stats.winningsCents += seat.wonCents;
    }
    delete this.store.data.openSeats[game.id];
    this.store.changed();
    this.toRoom(game, 'GameFinish', {
      gameId: game.id,
      winnerList: game.winnerList,
      message: game.winnerList.length ? `${game.displayName} is over` : 'No one won any pattern',
    });
    this.refreshList(game.kind);
    this.later(game, this.config.schedule.sessionEndSeconds * 1000, () => this.endSession(game));
  }

  endSession(game) {
    this.toRoom(game, 'GameSessionEnd', { gameId: game.id, title: 'SESSION END', message: 'You will be redirect to lobby screen due to session end' });
    this.clearTimers(game);
    this.games.delete(game.id);
    delete this.store.data.games[game.id];
    this.store.changed();
    this.recent.push(game);
    while (this.recent.length > RECENT_GAMES) {
      const old = this.recent.shift();
      if (this.byNamespace.get(`/${old.namespaceString}`) === old) this.byNamespace.delete(`/${old.namespaceString}`);
    }
    this.refreshList(game.kind);
    this.fillSchedule(game.kind);
  }

  // Test hooks ------------------------------------------------------------------------------

  setState(game, state, startInSeconds) {
    if (state === 'Running') {
      if (game.status !== 'Waiting') return `${game.displayName} is ${game.status}`;
      const holders = [...game.seats.keys()];
      if (holders.length) this.notifications.push(holders, 'gameStartByAdmin', `${game.displayName} has been started`, game.id);
      this.startGame(game);
    } else if (state === 'Finished') {
      if (game.status === 'Finished') return `${game.displayName} is already finished`;
      this.finishGame(game);
    } else if (state === 'Waiting') {
      if (game.status !== 'Waiting') return `${game.displayName} is ${game.status}`;
      game.startAt = Math.round((this.clock() + (startInSeconds ?? this.config.schedule.gapSeconds) * 1000) / 1000) * 1000;
      this.armTimers(game);
      this.keep(game);
      this.refreshList(game.kind);
    } else {
      return `Unknown state ${state}`;
    }
    return null;
  }

  setPaused(paused, game) {
    const list = game ? [game] : [...this.games.values()];
    for (const g of list) {
      const was = g.paused;
      g.paused = paused;
      this.keep(g);
      if (was && !paused) this.scheduleDraw(g);
    }
    return list.length;
  }

  close() {
    this.closed = true;
    for (const set of this.timers.values()) for (const t of set) clearTimeout(t);
    this.timers.clear();
  }

  // A game of the plan as a restarted server goes on with it; written soon after each change.
  keep(game) {
    if (!this.games.has(game.id)) return;
    this.store.data.games[game.id] = game.toState();
    this.store.changed();
  }

  // The games a stopped server left in its state file go on where they were: the draw of a
  // running game resumes, a waiting one keeps its start, a finished one ends its session.
  restoreGames() {
    const kept = this.store.data.games;
    for (const [gameId, state] of Object.entries(kept)) {
      const settings = this.config.games[state && state.kind];
      let game;
      try {
        game = settings ? Game.fromState(state, settings) : null;
      } catch (err) {
        game = null;
        this.log(`plan: cannot restore game ${gameId}: ${err.message}`);
      }
      if (!game || game.id !== gameId) {
        delete kept[gameId];
        continue;
      }
      this.games.set(game.id, game);
      this.byNamespace.set(`/${game.namespaceString}`, game);
      this.counters[game.kind] = Math.max(this.counters[game.kind], game.number);
      if (game.status === 'Waiting') this.armTimers(game);
      else if (game.status === 'Running') this.scheduleDraw(game);
      else this.later(game, this.config.schedule.sessionEndSeconds * 1000, () => this.endSession(game));
      this.log(`plan: restored ${game.displayName} (${game.id}) ${game.status}, ${game.drawn.length} drawn, ${game.tickets.size} tickets`);
    }
    this.store.changed();
  }

  // Money kept for games that a restart interrupted goes back to the players; a game that
  // went on after the restart keeps its seats.
  refundInterruptedGames() {
    const open = this.store.data.openSeats;
    for (const [gameId, entry] of Object.entries(open)) {
      if (this.games.has(gameId)) continue;
      for (const [playerId, held] of Object.entries(entry.seats || {})) {
        const player = this.accounts.players[playerId];
        // A seat is { cents, pointsCents }; older state files kept the cents alone.
        const { cents, pointsCents } = typeof held === 'number' ? { cents: held, pointsCents: 0 } : held;
        if (!player) continue;
        this.takeBackPoints(player, pointsCents);
        if (cents > 0) this.wallet.credit(player, cents, { kind: 'refund', remark: 'Refund: game interrupted by a server restart', gameName: entry.gameName || '' });
      }
      delete open[gameId];
      this.log(`plan: refunded the tickets of interrupted game ${gameId}`);
    }
    this.store.changed();
  }

  // What a seat holds until its game ends, so that a restart can refund it; null removes it.
  keepOpenSeat(game, playerId, seat) {
    const open = this.store.data.openSeats;
    const entry = (open[game.id] ||= { gameName: game.displayName, seats: {} });
    if (seat) entry.seats[playerId] = { cents: seat.paidCents, pointsCents: seat.pointsCents };
    else delete entry.seats[playerId];
    this.store.changed();
  }

  // The points that bought tickets granted go with their refund.
  takeBackPoints(player, pointsCents) {
    if (pointsCents > 0) player.pointsCents -= Math.min(pointsCents, Math.max(0, player.pointsCents));
  }

  // Releases a player's seats before the account goes; refuses while the player is in play.
  releaseForDeletion(playerId) {
    for (const g of this.games.values()) {
      if (g.status === 'Running' && g.seats.has(playerId)) return 'You cannot delete your account while you are playing a game';
    }
    for (const g of this.games.values()) {
      if (g.seats.has(playerId)) {
        g.removeSeat(playerId);
        this.keepOpenSeat(g, playerId, null);
        this.keep(g);
      }
    }
    return null;
  }

  // Sockets -----------------------------------------------------------------------------

  // The players of a room: distinct logged-in players among the sockets in it.
  roomPlayers(game) {
    const nsp = game.nsp;
    const ids = new Set();
    const room = nsp && nsp.adapter.rooms.get(game.id);
    for (const sid of room || []) {
      const s = nsp.sockets.get(sid);
      const p = s && this.accounts.playerFor(s);
      if (p) ids.add(p.id);
    }
    return ids;
  }

  toRoom(game, event, data) {
    this.store.settle();
    if (game.nsp) game.nsp.to(game.id).emit(event, data);
    this.log(`=> ${event} /${game.namespaceString} room ${JSON.stringify(data)}`);
  }

  toOwner(game, playerId, event, data) {
    this.store.settle();
    let count = 0;
    const nsp = game.nsp;
    for (const sid of (nsp && nsp.adapter.rooms.get(game.id)) || []) {
      const s = nsp.sockets.get(sid);
      const p = s && this.accounts.playerFor(s);
      if (p && p.id === playerId) {
        s.emit(event, data);
        count++;
      }
    }
    this.log(`=> ${event} /${game.namespaceString} player=${playerId} (${count} sockets) ${JSON.stringify(data)}`);
  }

  sendOnlineCount(game) {
    this.toRoom(game, 'GameOnlinePlayerCount', { gameId: game.id, activePlayers: this.roomPlayers(game).size });
  }

  allowNamespace(name) {
    return NAMESPACE_RE.test(name) && this.byNamespace.has(name);
  }

  attachGameSocket(socket) {
    const game = this.byNamespace.get(socket.nsp.name);
    if (game && !game.nsp) game.nsp = socket.nsp;
    socket.on('disconnect', () => {
      const g = this.byNamespace.get(socket.nsp.name);
      if (g && g.nsp) setImmediate(() => this.sendOnlineCount(g));
    });
  }

  // Requests ----------------------------------------------------------------------------

  gameOf(values) {
    return this.games.get(values.gameId) || this.recent.find((g) => g.id === values.gameId) || null;
  }

  purchaseTerms(game, player) {
    if (!game) return fail('This game does not exist');
    if (game.status !== 'Waiting' || this.clock() >= game.startAt) return fail('Ticket sales for this game have closed');
    const held = game.ticketsOf(player.id).length;
    const remaining = game.settings.maxQty - held;
    if (remaining <= 0) return fail(`You already hold the maximum of ${game.settings.maxQty} tickets for this game`);
    return ok({ minQty: Math.min(game.settings.minQty, remaining), maxQty: remaining, price: fromCents(game.priceCents) });
  }

  register(requests) {
    requests.add('root', 'GamePlanList', {
      keys: { playerId: 'S', game: 'S' },
      handler: ({ player, values }) => {
        if (!KINDS[values.game]) return fail(`Unknown game kind: ${values.game}`);
        const now = this.clock();
        const list = [...this.games.values()].filter((g) => g.kind === values.game).sort((a, b) => a.startAt - b.startAt);
        return ok(list.map((g) => g.planRecord(player.id, now)));
      },
    });

    requests.add('root', 'GamePurchaseData', {
      keys: { playerId: 'S', gameId: 'S' },
      handler: ({ player, values }) => this.purchaseTerms(this.games.get(values.gameId), player),
    });

    requests.add('root', 'PurchaseGameTickets', {
      keys: { playerId: 'S', gameId: 'S', ticketQty: 'I' },
      handler: ({ player, values }) => {
        const game = this.games.get(values.gameId);
        const terms = this.purchaseTerms(game, player);
        if (terms.status !== 'success') return terms;
        const { minQty, maxQty } = terms.result;
        const qty = values.ticketQty;
        if (qty < minQty || qty > maxQty) return fail(`You can buy between ${minQty} and ${maxQty} tickets for this game`);
        const cost = qty * game.priceCents;
        if (cost > player.realMoneyCents) return fail('Insufficient balance');
        const limit = player.monthlyUsageLimit;
        if (limit > 0 && this.wallet.spentThisMonth(player.id) + cost > limit * 100) {
          return fail(`This purchase would exceed your monthly limit of ${limit}`);
        }
        this.wallet.debit(player, cost, { kind: 'ticket', remark: 'Ticket purchase', gameName: game.displayName });
        const points = Math.round((game.settings.pointsPerTicket || 0) * 100) * qty;
        player.pointsCents += points;
        game.addTickets(player.id, qty);
        const seat = game.seat(player.id);
        seat.pointsCents += points;
        this.keepOpenSeat(game, player.id, seat);
        this.keep(game);
        this.notifications.add(player.id, {
          notificationType: 'purchaseTickets',
          message: `You bought ${qty} ticket${qty === 1 ? '' : 's'} for ${game.displayName}`,
          ticketMessage: `${qty} ticket${qty === 1 ? '' : 's'} for ${game.displayName}`,
          price: formatMoney(cost),
          date: formatDate(game.startAt),
        });
        return ok('', `You have bought ${qty} ticket${qty === 1 ? '' : 's'} for ${game.displayName}`);
      },
    });

    requests.add('root', 'CancelGameTickets', {
      keys: { playerId: 'S', gameId: 'S' },
      handler: ({ player, values }) => {
        const game = this.games.get(values.gameId);
        if (!game) return fail('This game does not exist');
        if (game.status !== 'Waiting' || this.clock() >= game.startAt) return fail('Tickets cannot be cancelled once the game has started');
        if (game.ticketsOf(player.id).length === 0) return fail('You hold no tickets for this game');
        const seat = game.seat(player.id);
        const cents = game.removeSeat(player.id);
        this.keepOpenSeat(game, player.id, null);
        this.keep(game);
        this.takeBackPoints(player, seat.pointsCents);
        this.wallet.credit(player, cents, { kind: 'refund', remark: 'Ticket cancellation', gameName: game.displayName });
        this.notifications.add(player.id, {
          notificationType: 'refundTickets',
          message: `Your tickets for ${game.displayName} were cancelled and ${formatMoney(cents)} refunded`,
          price: formatMoney(cents),
          date: formatDate(game.startAt),
        });
        return ok('', 'Your tickets have been cancelled and the price refunded');
      },
    });

    requests.add('root', 'Home', {
      auth: false,
      handler: () => ok({
        bingoGames: this.upcoming('bingo').length,
        pongoGames: this.upcoming('pongo').length,
      }),
    });

    requests.add('root', 'HallList', {
      auth: false,
      keys: { playerId: 'S?' },
      handler: () => ok([{ hallId: 'local', name: 'Local hall' }]),
    });

    // Game namespace requests: the game must be the one this namespace plays.
    const inGame = (keys, handler, options = {}) => ({
      keys: { playerId: 'S', gameId: 'S', ...keys },
      ...options,
      handler: (ctx) => {
        const game = this.byNamespace.get(ctx.socket.nsp.name);
        if (!game || game.id !== ctx.values.gameId) return fail('This game is not played on this namespace');
        const answer = handler({ ...ctx, game });
        // Marks, options, claims and chat are part of the game a restart goes on with.
        this.keep(game);
        return answer;
      },
    });

    requests.add('game', 'SubscribeRoom', inGame({ previousGameId: 'S?' }, ({ socket, player, game }) => {
      socket.join(game.id);
      setImmediate(() => {
        const record = game.history(player.id, this.roomPlayers(game).size);
        this.store.settle();
        socket.emit('SubscribeRoom', record);
        this.log(`=> SubscribeRoom ${socket.nsp.name} player=${player.id} status=${record.gameStatus} tickets=${record.ticketList.length} drawn=${record.totalWithdrawCount}`);
        this.sendOnlineCount(game);
      });
      return ok('', 'Subscribed');
    }));

    requests.add('game', 'UnSubscribeRoom', inGame({}, ({ socket, game }) => {
      socket.leave(game.id);
      setImmediate(() => this.sendOnlineCount(game));
      return ok('', 'Unsubscribed');
    }));

    const seatOf = (game, player) => game.seat(player.id);

    requests.add('game', 'ChangePlayerGameOptions', inGame({ bestCardFirstEnable: 'B', threeToGoEnable: 'B', autoModeEnable: 'B', ticketList: 'J?' }, ({ player, game, values }) => {
      const seat = seatOf(game, player);
      if (!seat) return fail('You hold no tickets for this game');
      if (values.ticketList !== undefined) {
        const list = values.ticketList && Array.isArray(values.ticketList.list) ? values.ticketList.list : null;
        if (!list) return fail('The ticket list must be an object with a list');
        for (const entry of list) {
          const t = entry && game.tickets.get(entry.id);
          if (!t || t.playerId !== player.id || !Array.isArray(entry.selectedNumber)) continue;
          t.selected = new Set(entry.selectedNumber.filter((n) => Number.isInteger(n) && n > 0 && t.numbers.includes(n) && game.drawnSet.has(n)));
        }
      }
      seat.options = { bestCardFirstEnable: values.bestCardFirstEnable, threeToGoEnable: values.threeToGoEnable, autoModeEnable: values.autoModeEnable };
      return ok('', 'Game options saved');
    }));

    requests.add('game', 'AutoDuab', inGame({}, ({ player, game }) => {
      const seat = seatOf(game, player);
      if (!seat) return fail('You hold no tickets for this game');
      if (game.status !== 'Running') return fail('The game is not running');
      for (const t of seat.tickets) t.selected = new Set(t.numbers.filter((n) => n > 0 && game.drawnSet.has(n)));
      return ok('', 'All drawn numbers marked');
    }));

    requests.add('game', 'SelectTicketNumber', inGame({ ticketId: 'S', number: 'I', selected: 'B' }, ({ player, game, values }) => {
      const t = game.tickets.get(values.ticketId);
      if (!t || t.playerId !== player.id) return fail('This ticket is not yours');
      if (game.status !== 'Running') return fail('The game is not running');
      if (!t.numbers.includes(values.number) || values.number === 0) return fail(`The number ${values.number} is not on this ticket`);
      if (values.selected && !game.drawnSet.has(values.number)) return fail(`The number ${values.number} has not been drawn`);
      if (values.selected) t.selected.add(values.number);
      else t.selected.delete(values.number);
      return ok('', 'Number saved');
    }));

    requests.add('game', 'SubmitTicket', inGame({ ticketId: 'S', listOfMarkedNumber: 'J' }, ({ player, game, values }) => {
      const t = game.tickets.get(values.ticketId);
      if (!t || t.playerId !== player.id) return fail('This ticket is not yours');
      if (game.status !== 'Running') return fail('Claims are accepted only while the game is running');
      const list = values.listOfMarkedNumber && values.listOfMarkedNumber.list;
      if (!Array.isArray(list) || !list.every(Number.isInteger)) return fail('The marked numbers must be an object with a list of integers');
      const outcome = game.claim(t, list);
      if (outcome.error) return fail(outcome.error);
      return ok(outcome, outcome.ticketResult ? `Valid claim, rank ${outcome.rank}` : 'This ticket does not complete a pattern with drawn numbers');
    }));

    requests.add('game', 'PongoWinnings', inGame({}, ({ game }) => ok(game.winningsRecord())));

    requests.add('game', 'Game2TicketPurchaseData', inGame({}, ({ player, game }) => this.purchaseTerms(game.status === 'Finished' ? null : game, player)));

    // The chat works for a socket that has not subscribed the room yet: it joins it here.
    requests.add('game', 'GameChatHistory', inGame({}, ({ socket, game }) => {
      socket.join(game.id);
      return ok({ history: game.chat, onlinePlayerCount: this.roomPlayers(game).size });
    }));

    requests.add('game', 'SendGameChat', inGame({ message: 'S*', emojiId: 'I' }, ({ socket, player, game, values }) => {
      const { maxLength, historySize } = this.config.chat;
      if (values.message.length === 0 && values.emojiId < 0) return fail('The message is empty');
      if (values.message.length > maxLength) return fail(`A message can have at most ${maxLength} characters`);
      const chat = {
        playerId: player.id,
        profilePic: player.profilePic,
        name: player.username,
        message: values.message,
        emojiId: values.emojiId,
        dateTime: formatDate(this.clock()),
      };
      socket.join(game.id);
      game.chat.push(chat);
      if (game.chat.length > historySize) game.chat.splice(0, game.chat.length - historySize);
      setImmediate(() => this.toRoom(game, 'GameChat', chat));
      return ok('', 'Message sent');
    }));
  }
}

module.exports = { Plan };
