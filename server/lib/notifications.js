'use strict';
// The player's inbox ("PlayerNotifications") and the live "NotificationBroadcast" pushes.

const { ok, formatDate } = require('./util');

const INBOX_SIZE = 100;

class Notifications {
  constructor({ store, accounts, log, clock = Date.now }) {
    this.store = store;
    this.accounts = accounts;
    this.log = log;
    this.clock = clock;
  }

  // entry: { notificationType, message, ticketMessage, price, date }
  add(playerId, entry) {
    const inbox = (this.store.data.notifications[playerId] ||= []);
    inbox.unshift({ notificationType: '', ticketMessage: '', price: '', date: formatDate(this.clock()), ...entry });
    if (inbox.length > INBOX_SIZE) inbox.length = INBOX_SIZE;
    this.store.changed();
  }

  list(playerId) {
    return this.store.data.notifications[playerId] || [];
  }

  push(playerIds, notificationType, message, gameId = '') {
    const data = { notificationType, message, gameId };
    const sockets = playerIds === 'all'
      ? this.accounts.loggedInRootSockets()
      : playerIds.map((id) => this.accounts.rootSocketOf(id)).filter(Boolean);
    this.store.settle();
    for (const s of sockets) s.emit('NotificationBroadcast', data);
    this.log(`=> NotificationBroadcast / to=${playerIds === 'all' ? 'all' : playerIds.join(',')} (${sockets.length} sockets) ${JSON.stringify(data)}`);
  }

  register(requests) {
    requests.add('root', 'PlayerNotifications', {
      keys: { playerId: 'S' },
      handler: ({ player }) => ok(this.list(player.id)),
    });
  }
}

module.exports = { Notifications };
