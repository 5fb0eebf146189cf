'use strict';
// Players, passwords and sessions. A session ties a player to one transport connection;
// it outlives a dropped connection for a grace period so that "ReconnectPlayer" from the
// same device can bind the new connection to it. The sessions (player and device) are kept
// in the state, so that a restarted server re-binds its players within that period too.

const crypto = require('node:crypto');
const { promisify } = require('node:util');
const { ok, fail, loggedOut, newId, isEmail, toCents, fromCents, decodePng, compareVersions } = require('./util');

const scrypt = promisify(crypto.scrypt);

async function hashPassword(password) {
  const salt = crypto.randomBytes(16);
  const hash = await scrypt(password, salt, 32);
  return `scrypt$${salt.toString('hex')}$${hash.toString('hex')}`;
}

async function verifyPassword(password, stored) {
  const [scheme, saltHex, hashHex] = String(stored || '').split('$');
  if (scheme !== 'scrypt' || !saltHex || !hashHex) return false;
  const expected = Buffer.from(hashHex, 'hex');
  const actual = await scrypt(password, Buffer.from(saltHex, 'hex'), expected.length);
  return crypto.timingSafeEqual(actual, expected);
}

const MIN_USERNAME = 3;
const MIN_PASSWORD = 6;
// A mobile number has 10 digits: the client's field takes 10 characters, no more.
const MOBILE_LENGTH = 10;
// Push registration tokens run to a few hundred characters.
const MAX_TOKEN = 4096;
// Player names appear inside announcement texts that the client reads as rich text.
const USERNAME_RE = /^[\p{L}\p{N}_.\- ]+$/u;
const USERNAME_RULE = 'The user name may hold only letters, digits, spaces and _ . -';

function ageOn(dob, now) {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(dob);
  if (!m) return null;
  const [y, mo, d] = [+m[1], +m[2], +m[3]];
  const date = new Date(Date.UTC(y, mo - 1, d));
  if (date.getUTCFullYear() !== y || date.getUTCMonth() !== mo - 1 || date.getUTCDate() !== d) return null;
  const today = new Date(now);
  let age = today.getUTCFullYear() - y;
  if (today.getUTCMonth() + 1 < mo || (today.getUTCMonth() + 1 === mo && today.getUTCDate() < d)) age--;
  return age;
}

class Accounts {
  constructor({ store, config, log, clock = Date.now }) {
    this.store = store;
    this.config = config;
    this.log = log;
    this.clock = clock;
    this.sessions = new Map(); // playerId -> session
    this.byConn = new Map(); // transport id -> playerId
    this.watchedConns = new WeakSet();
    this.onLogout = () => {};
    this.restoreSessions();
  }

  get players() { return this.store.data.players; }

  findByLogin(text) {
    const key = String(text).trim().toLowerCase();
    if (!key) return null;
    return Object.values(this.players).find((p) => p.email.toLowerCase() === key || p.username.toLowerCase() === key) || null;
  }

  nameTaken(field, value, exceptId) {
    const key = value.trim().toLowerCase();
    return Object.values(this.players).some((p) => p.id !== exceptId && p[field].toLowerCase() === key);
  }

  async createPlayer(fields, password, money) {
    const id = newId();
    const player = {
      id,
      email: fields.email.trim(),
      username: fields.username.trim(),
      nickname: fields.username.trim(),
      phone: fields.phone || '',
      dob: fields.dob || '',
      zipCode: fields.zipCode || '',
      city: fields.city || '',
      state: fields.state || '',
      passwordHash: await hashPassword(password),
      realMoneyCents: toCents(money.realMoney || 0),
      pointsCents: toCents(money.points || 0),
      isSmsEnabled: !!fields.promotionOffer,
      isEmailEnabled: !!fields.promotionOffer,
      isTelephoneEnabled: false,
      monthlyUsageLimit: 0,
      firebaseToken: '',
      profilePic: '',
      createdAt: this.clock(),
    };
    this.players[id] = player;
    this.store.changed();
    return player;
  }

  // The demo account comes from the configuration; it is made once and kept afterwards.
  async ensureDemo() {
    const demo = this.config.demo;
    if (!demo || !demo.email || !demo.password) return null;
    const existing = this.findByLogin(demo.email);
    if (existing) return existing;
    return this.createPlayer({ email: demo.email, username: demo.username || 'demo', phone: demo.phone, dob: demo.dob }, demo.password,
      { realMoney: demo.realMoney || 0, points: demo.points || 0 });
  }

  // Sessions ---------------------------------------------------------------------------

  // Sessions of the previous run wait, unbound, for their device's "ReconnectPlayer".
  restoreSessions() {
    const kept = this.store.data.sessions;
    for (const [playerId, entry] of Object.entries(kept)) {
      const deviceId = entry && typeof entry.deviceId === 'string' ? entry.deviceId : '';
      if (!this.players[playerId] || !deviceId) {
        delete kept[playerId];
        continue;
      }
      const session = { playerId, deviceId, connId: null, rootSocket: null, disconnectedAt: this.clock(), graceTimer: null };
      this.sessions.set(playerId, session);
      this.startGrace(session);
    }
  }

  keepSession(session) {
    const kept = this.store.data.sessions;
    if (session.deviceId) kept[session.playerId] = { deviceId: session.deviceId };
    else delete kept[session.playerId];
    this.store.changed();
  }

  playerFor(socket) {
    const id = this.byConn.get(socket.conn.id);
    const session = id && this.sessions.get(id);
    if (!session || session.connId !== socket.conn.id) return null;
    return this.players[id] || null;
  }

  rootSocketOf(playerId) {
    const s = this.sessions.get(playerId);
    return s && s.connId ? s.rootSocket : null;
  }

  loggedInRootSockets() {
    const out = [];
    for (const s of this.sessions.values()) if (s.connId && s.rootSocket) out.push(s.rootSocket);
    return out;
  }

  isConnected(playerId) {
    const s = this.sessions.get(playerId);
    return !!(s && s.connId);
  }

  bind(player, socket, deviceId) {
    const connId = socket.conn.id;
    const previous = this.byConn.get(connId);
    if (previous && previous !== player.id) this.endSession(previous);
    let session = this.sessions.get(player.id);
    if (!session) {
      session = { playerId: player.id };
      this.sessions.set(player.id, session);
    }
    if (session.connId && session.connId !== connId) this.byConn.delete(session.connId);
    clearTimeout(session.graceTimer);
    Object.assign(session, { connId, rootSocket: socket, deviceId, disconnectedAt: 0, graceTimer: null });
    this.keepSession(session);
    this.byConn.set(connId, player.id);
    if (!this.watchedConns.has(socket.conn)) {
      this.watchedConns.add(socket.conn);
      socket.conn.once('close', () => this.connClosed(connId));
    }
  }

  // A session lives on one connection. When another socket takes it over, the older one hears
  // "forceLogOut"; on a re-binding its connection is closed too, so that it neither plays on
  // nor hears the rooms of a session it no longer holds.
  logOutOlderSocket(session, socket, { disconnect = false } = {}) {
    const old = session.rootSocket;
    if (!session.connId || session.connId === socket.conn.id) return;
    this.byConn.delete(session.connId);
    session.connId = null;
    session.rootSocket = null;
    if (!old) return;
    const data = { message: 'You have been logged out because your account was logged in on another device' };
    old.emit('forceLogOut', data);
    this.log(`=> forceLogOut / player=${session.playerId} ${JSON.stringify(data)}`);
    if (disconnect) old.disconnect(true);
  }

  connClosed(connId) {
    const playerId = this.byConn.get(connId);
    this.byConn.delete(connId);
    const session = playerId && this.sessions.get(playerId);
    if (!session || session.connId !== connId) return;
    session.connId = null;
    session.rootSocket = null;
    session.disconnectedAt = this.clock();
    this.startGrace(session);
  }

  // An unbound session ends unless its device re-binds it within the grace period.
  startGrace(session) {
    session.graceTimer = setTimeout(() => {
      if (this.sessions.get(session.playerId) === session && !session.connId) this.endSession(session.playerId);
    }, this.config.sessionGraceSeconds * 1000);
    session.graceTimer.unref();
  }

  endSession(playerId) {
    const session = this.sessions.get(playerId);
    if (!session) return;
    clearTimeout(session.graceTimer);
    if (session.connId) this.byConn.delete(session.connId);
    this.sessions.delete(playerId);
    delete this.store.data.sessions[playerId];
    this.store.changed();
    this.onLogout(playerId);
  }

  close() {
    for (const s of this.sessions.values()) clearTimeout(s.graceTimer);
  }

  // Records -----------------------------------------------------------------------------

  loginRecord(player) {
    const c = this.config;
    return {
      playerId: player.id,
      username: player.username,
      points: fromCents(player.pointsCents),
      realMoney: fromCents(player.realMoneyCents),
      storeUrl: c.storeUrl,
      agoraAppId: c.agoraAppId,
      isSmsEnabled: player.isSmsEnabled,
      isEmailEnabled: player.isEmailEnabled,
      isTelephoneEnabled: player.isTelephoneEnabled,
      monthlyLimitData: { ...c.monthlyLimit, monthlyUsageLimit: player.monthlyUsageLimit },
      depositRange: { list: c.depositRange.list || [], min: c.depositRange.min, max: c.depositRange.max },
      withdrawRange: { list: c.withdrawRange.list || [], min: c.withdrawRange.min, max: c.withdrawRange.max },
      paypalWithdrawOption: { ...c.paypalWithdrawOption },
      enableWalletFeature: c.enableWalletFeature,
    };
  }

  profileRecord(player) {
    return {
      playerId: player.id,
      email: player.email,
      username: player.username,
      nickname: player.nickname,
      phone: player.phone,
      dob: player.dob,
      profilePic: player.profilePic,
    };
  }

  balanceRecord(player) {
    return { points: fromCents(player.pointsCents), realMoney: fromCents(player.realMoneyCents) };
  }

  // Requests ----------------------------------------------------------------------------

  register(requests, { files, games }) {
    const device = { os: 'S?', appVersion: 'S?', productName: 'S?', deviceId: 'S?' };

    requests.add('root', 'LoginPlayer', {
      auth: false,
      keys: { forceLogin: 'B', email: 'S', password: 'S', firebaseToken: `S${MAX_TOKEN}?`, ...device },
      handler: async ({ socket, values }) => {
        if (compareVersions(values.appVersion || '0', this.config.minAppVersion) < 0) {
          return fail('updateApp', { storeUrl: this.config.storeUrl });
        }
        const player = this.findByLogin(values.email);
        if (!player || !(await verifyPassword(values.password, player.passwordHash))) {
          return fail('Invalid e-mail, user name or password');
        }
        const session = this.sessions.get(player.id);
        if (session && session.connId && session.connId !== socket.conn.id) {
          if (!values.forceLogin) return fail('alreadyLogin');
          this.logOutOlderSocket(session, socket);
        }
        if (values.firebaseToken) player.firebaseToken = values.firebaseToken;
        this.bind(player, socket, values.deviceId || '');
        this.store.changed();
        return ok(this.loginRecord(player), 'Login successful');
      },
    });

    requests.add('root', 'RegisterPlayer', {
      auth: false,
      keys: {
        username: 'S', password: 'S', email: 'S', phone: `S${MOBILE_LENGTH}`, dob: 'S', zipCode: 'S?', city: 'S?', state: 'S?',
        promotionOffer: 'B?', ...device,
      },
      handler: async ({ values }) => {
        const username = values.username.trim();
        if (username.length < MIN_USERNAME) return fail(`Minimum name length should be ${MIN_USERNAME}`);
        if (!USERNAME_RE.test(username)) return fail(USERNAME_RULE);
        if (!isEmail(values.email.trim())) return fail('Email is invalid');
        if (values.phone.replace(/\D/g, '').length < MOBILE_LENGTH) return fail(`Minimum mobile number length should be ${MOBILE_LENGTH}`);
        if (values.password.length < MIN_PASSWORD) return fail(`Minimum password length should be ${MIN_PASSWORD}`);
        const age = ageOn(values.dob, this.clock());
        if (age === null) return fail('The date of birth must be a valid date (yyyy-MM-dd)');
        if (age < this.config.minimumAge) return fail(`You must be at least ${this.config.minimumAge} years old to play`);
        if (this.nameTaken('email', values.email)) return fail('This e-mail address is already registered');
        if (this.nameTaken('username', username)) return fail('This user name is already taken');
        const player = await this.createPlayer({ ...values, username }, values.password, this.config.newPlayer);
        return ok(this.loginRecord(player), 'Registration successful. Please log in.');
      },
    });

    requests.add('root', 'playerForgotPassword', {
      auth: false,
      keys: { email: 'S', ...device },
      // The same answer whether or not the account exists, so the form reveals no accounts.
      handler: ({ values }) => {
        if (!values.email.trim()) return fail('Please enter your e-mail address or user name');
        return ok('', 'If an account exists for this address, we have sent instructions to reset the password.');
      },
    });

    requests.add('root', 'ReconnectPlayer', {
      auth: false,
      keys: { playerId: 'S', deviceId: 'S' },
      handler: ({ socket, values }) => {
        const session = this.sessions.get(values.playerId);
        const player = this.players[values.playerId];
        // The device must be the one that logged in; a bare player id does not bind a session.
        if (!session || !player || !values.deviceId || session.deviceId !== values.deviceId) {
          return loggedOut('Your session has ended. Please log in again.');
        }
        this.logOutOlderSocket(session, socket, { disconnect: true });
        this.bind(player, socket, values.deviceId);
        return ok('', 'Player reconnected');
      },
    });

    requests.add('root', 'LogOutPlayer', {
      keys: { playerId: 'S', deviceId: 'S?' },
      handler: ({ player }) => {
        this.endSession(player.id);
        return ok('', 'Logout successful');
      },
    });

    requests.add('root', 'PlayerUpdateInterval', {
      keys: { playerId: 'S' },
      handler: ({ player }) => ok(this.balanceRecord(player)),
    });

    requests.add('root', 'Playerprofile', {
      keys: { playerId: 'S' },
      handler: ({ player }) => ok(this.profileRecord(player)),
    });

    requests.add('root', 'UpdateProfile', {
      keys: { playerId: 'S', username: 'S', phone: `S${MOBILE_LENGTH}`, email: 'S', profilePic: 'S*?' },
      handler: ({ player, values }) => {
        const username = values.username.trim();
        const email = values.email.trim();
        if (username.length < MIN_USERNAME) return fail(`Minimum name length should be ${MIN_USERNAME}`);
        if (!USERNAME_RE.test(username)) return fail(USERNAME_RULE);
        if (!isEmail(email)) return fail('Email invalid');
        if (values.phone.replace(/\D/g, '').length < MOBILE_LENGTH) return fail(`Minimum mobile number length should be ${MOBILE_LENGTH}`);
        if (this.nameTaken('email', email, player.id)) return fail('This e-mail address is already registered');
        if (this.nameTaken('username', username, player.id)) return fail('This user name is already taken');
        let picturePath = null;
        if (values.profilePic) {
          const png = decodePng(values.profilePic, this.config.uploads.maxPictureBytes);
          if (png.error) return fail(png.error);
          picturePath = files.put('profile', png.bytes);
        }
        if (picturePath) {
          if (player.profilePic) files.remove(player.profilePic);
          player.profilePic = picturePath;
        }
        Object.assign(player, { username, nickname: username, email, phone: values.phone });
        this.store.changed();
        return ok(this.profileRecord(player), 'Profile updated successfully');
      },
    });

    requests.add('root', 'playerChangePassword', {
      keys: { playerId: 'S', oldPassword: 'S', newPassword: 'S', verifyNewPassword: 'S' },
      handler: async ({ player, values }) => {
        if (values.newPassword.length < MIN_PASSWORD) return fail(`Minimum new password length should be ${MIN_PASSWORD}`);
        if (values.newPassword !== values.verifyNewPassword) return fail('new password & confirm new password should be same');
        if (!(await verifyPassword(values.oldPassword, player.passwordHash))) return fail('The current password is wrong');
        player.passwordHash = await hashPassword(values.newPassword);
        this.store.changed();
        return ok('', 'Password changed successfully');
      },
    });

    requests.add('root', 'DeletePlayerAccount', {
      keys: { playerId: 'S' },
      handler: ({ player }) => {
        const refusal = games.blockingDeletion(player.id);
        if (refusal) return fail(refusal);
        this.endSession(player.id);
        if (player.profilePic) files.remove(player.profilePic);
        for (const doc of (player.documents && player.documents.files) || []) files.remove(doc);
        delete this.players[player.id];
        delete this.store.data.transactions[player.id];
        delete this.store.data.notifications[player.id];
        this.store.changed();
        return ok('', 'Your account has been deleted');
      },
    });

    requests.add('root', 'UpdateFirebaseToken', {
      keys: { playerId: 'S', firebaseToken: `S${MAX_TOKEN}` },
      handler: ({ player, values }) => {
        player.firebaseToken = values.firebaseToken;
        this.store.changed();
        return ok('', 'Token updated');
      },
    });

    requests.add('root', 'SetLimit', {
      keys: { playerId: 'S', limit: 'L' },
      handler: ({ player, values }) => {
        const { minMonthlyUsageLimit: min, maxMonthlyUsageLimit: max, incrementValue: step } = this.config.monthlyLimit;
        const limit = values.limit;
        if (limit < min || limit > max) return fail(`The monthly limit must be between ${min} and ${max}`);
        if (step > 0 && (limit - min) % step !== 0) return fail(`The monthly limit must be a step of ${step}`);
        player.monthlyUsageLimit = limit;
        this.store.changed();
        return ok('', 'Monthly limit saved');
      },
    });

    requests.add('root', 'OffersAndPromotion', {
      keys: { playerId: 'S', isSms: 'B', isEmail: 'B', isTelephone: 'B' },
      handler: ({ player, values }) => {
        player.isSmsEnabled = values.isSms;
        player.isEmailEnabled = values.isEmail;
        player.isTelephoneEnabled = values.isTelephone;
        this.store.changed();
        return ok('', 'Your preferences have been saved');
      },
    });

    requests.add('root', 'Leaderboard', {
      keys: { playerId: 'S' },
      handler: () => ok(Object.values(this.players)
        .sort((a, b) => b.pointsCents - a.pointsCents).slice(0, 10)
        .map((p) => ({ name: p.username, points: fromCents(p.pointsCents) }))),
    });
  }
}

module.exports = { Accounts, hashPassword, verifyPassword, ageOn };
