'use strict';
// Money: balances in integer cents, the transaction list, deposits through the payment page
// that this server serves, withdrawals, bank account, identity documents, chip purchases.

const { ok, fail, table, newId, toCents, fromCents, formatMoney, formatDate, isEmail, decodePng } = require('./util');

const PAYMENT_TTL_MS = 30 * 60 * 1000;
// Payment pages a player may have open at once; each further "Recharge" waits for one to end.
const MAX_PENDING_DEPOSITS = 5;
// The history answer lists the newest movements only.
const HISTORY_SIZE = 200;
const RECIPIENT_KINDS = table({ EMAIL: 'emailAllowed', PHONE: 'phoneAllowed', PAYPAL_ID: 'paypalIdAllowed' });

class Wallet {
  constructor({ store, config, files, log, clock = Date.now, baseUrl }) {
    this.store = store;
    this.config = config;
    this.files = files;
    this.log = log;
    this.clock = clock;
    this.baseUrl = baseUrl;
  }

  transactions(playerId) {
    return (this.store.data.transactions[playerId] ||= []);
  }

  // kind is ours (ticket, refund, win, deposit, withdrawal, chips); category is the wire's.
  record(player, { kind, category, cents, remark, gameName = '', status = 'success', purchaseId }) {
    const tx = { transactionId: newId(8), kind, category, gameName, amountCents: cents, remark, date: this.clock(), status };
    if (purchaseId) tx.purchaseId = purchaseId;
    this.transactions(player.id).unshift(tx);
    this.store.changed();
    return tx;
  }

  debit(player, cents, details) {
    if (cents > player.realMoneyCents) return null;
    player.realMoneyCents -= cents;
    return this.record(player, { ...details, category: 'debit', cents });
  }

  credit(player, cents, details) {
    player.realMoneyCents += cents;
    return this.record(player, { ...details, category: 'credit', cents });
  }

  // Ticket spending of the current calendar month (universal time), refunds deducted.
  spentThisMonth(playerId) {
    const now = new Date(this.clock());
    const start = Date.UTC(now.getUTCFullYear(), now.getUTCMonth(), 1);
    let cents = 0;
    for (const tx of this.transactions(playerId)) {
      if (tx.date < start || tx.status !== 'success') continue;
      if (tx.kind === 'ticket') cents += tx.amountCents;
      if (tx.kind === 'refund') cents -= tx.amountCents;
    }
    return cents;
  }

  // Chip purchases credited since midnight (universal time).
  purchasesToday(playerId) {
    const now = new Date(this.clock());
    const start = Date.UTC(now.getUTCFullYear(), now.getUTCMonth(), now.getUTCDate());
    return this.transactions(playerId).filter((tx) => tx.kind === 'chips' && tx.date >= start).length;
  }

  stats(playerId, kind) {
    const all = (this.store.data.stats[playerId] ||= {});
    return (all[kind] ||= { played: 0, won: 0, lost: 0, winningsCents: 0 });
  }

  wireTransaction(tx) {
    return {
      transactionId: tx.transactionId,
      category: tx.category,
      gameName: tx.gameName,
      amount: fromCents(tx.amountCents),
      remark: tx.remark,
      date: formatDate(tx.date),
      status: tx.status,
    };
  }

  // Payment page ------------------------------------------------------------------------

  deposit(token) {
    const d = this.store.data.deposits[token];
    if (!d) return null;
    if (d.state === 'pending' && this.clock() - d.createdAt > PAYMENT_TTL_MS) this.settle(token, false);
    return d;
  }

  // The player's payments still waiting; those past their time are declined on the way.
  pendingDeposits(playerId) {
    return Object.entries(this.store.data.deposits)
      .filter(([token, d]) => d.playerId === playerId && d.state === 'pending' && this.deposit(token).state === 'pending');
  }

  settle(token, confirmed) {
    const d = this.store.data.deposits[token];
    if (!d || d.state !== 'pending') return d || null;
    const player = this.store.data.players[d.playerId];
    const tx = player && this.transactions(player.id).find((t) => t.transactionId === d.transactionId);
    if (confirmed && player) {
      player.realMoneyCents += d.cents;
      d.state = 'paid';
      if (tx) tx.status = 'success';
    } else {
      d.state = 'declined';
      if (tx) tx.status = 'Decline';
    }
    this.log(`payment ${token.slice(0, 6)}…: ${d.state} ${formatMoney(d.cents)} for player=${d.playerId}`);
    this.store.changed();
    return d;
  }

  // Requests ----------------------------------------------------------------------------

  register(requests) {
    const inRange = (cents, range) => cents >= toCents(range.min) && cents <= toCents(range.max);

    requests.add('root', 'Recharge', {
      keys: { playerId: 'S', rechargeAmount: 'N' },
      handler: ({ player, values }) => {
        const cents = toCents(values.rechargeAmount);
        const range = this.config.depositRange;
        if (!inRange(cents, range)) return fail(`The deposit must be between ${range.min} and ${range.max}`);
        if (this.pendingDeposits(player.id).length >= MAX_PENDING_DEPOSITS) {
          return fail(`You have ${MAX_PENDING_DEPOSITS} payments waiting; complete or cancel one of them first`);
        }
        const token = newId(24);
        const tx = this.record(player, { kind: 'deposit', category: 'credit', cents, remark: 'Deposit', status: 'pending' });
        this.store.data.deposits[token] = { playerId: player.id, cents, createdAt: this.clock(), state: 'pending', transactionId: tx.transactionId };
        this.store.changed();
        return ok(`${this.baseUrl()}/payment/${token}`, 'Redirecting to secure payment server');
      },
    });

    // Card data is never taken by this service: deposits go through the payment page.
    requests.add('root', 'DepositMoney', {
      keys: { playerId: 'S', cardHolderName: 'S', cardNumber: 'S', cardExpiry: 'S', cvv: 'S' },
      handler: () => fail('Card deposits are not accepted here; please deposit through the payment page'),
    });

    requests.add('root', 'GetCardDetails', {
      keys: { playerId: 'S' },
      handler: () => ok({ cardSaved: false, cardHolderName: '', cardNumber: '', cardExpiry: '', cvv: '' }),
    });

    requests.add('root', 'Withdrawal', {
      keys: { playerId: 'S', amount: 'N', recipient_type: 'S', receiver: 'S' },
      handler: ({ player, values }) => {
        const cents = toCents(values.amount);
        const range = this.config.withdrawRange;
        if (!inRange(cents, range)) return fail(`The withdrawal must be between ${range.min} and ${range.max}`);
        const option = RECIPIENT_KINDS[values.recipient_type];
        if (!option) return fail('Unknown receiver kind');
        if (!this.config.paypalWithdrawOption[option]) return fail('This kind of receiver is not allowed for withdrawals');
        const receiver = values.receiver.trim();
        if (values.recipient_type === 'EMAIL' && !isEmail(receiver)) return fail('The receiver e-mail address is invalid');
        if (values.recipient_type === 'PHONE' && !/^\+?\d{10,15}$/.test(receiver)) return fail('The receiver phone number is invalid');
        if (values.recipient_type === 'PAYPAL_ID' && receiver.length < 3) return fail('The PayPal id is invalid');
        if (cents > player.realMoneyCents) return fail('Insufficient balance');
        this.debit(player, cents, { kind: 'withdrawal', remark: 'Withdrawal', status: 'pending' });
        return ok('', `Your withdrawal of ${formatMoney(cents)} has been requested`);
      },
    });

    requests.add('root', 'UploadBankDocument', {
      keys: { playerId: 'S', accountHolderName: 'S', accountNumber: 'S', sortCode: 'S' },
      handler: ({ player, values }) => {
        const number = values.accountNumber.replace(/[\s-]/g, '');
        const sortCode = values.sortCode.replace(/[\s-]/g, '');
        if (values.accountHolderName.trim().length < 3) return fail('Please enter the account holder name');
        if (!/^\d{6,34}$/.test(number)) return fail('The account number is invalid');
        if (!/^\d{6}$/.test(sortCode)) return fail('The sort code must be 6 digits');
        // Only what a statement would show is kept.
        player.bank = { accountHolderName: values.accountHolderName.trim(), accountNumberLast4: number.slice(-4), savedAt: this.clock() };
        this.store.changed();
        return ok('Bank account saved', 'Bank account saved');
      },
    });

    requests.add('root', 'UploadDocuments', {
      keys: { playerId: 'S', name: 'S', email: 'S', dob: 'S', imagesArray: 'J' },
      handler: ({ player, values }) => {
        const images = values.imagesArray;
        if (!Array.isArray(images) || images.length !== 3 || !images.every((i) => typeof i === 'string')) {
          return fail('Please add three document pictures');
        }
        if (values.name.trim().length < 3) return fail('Please enter your name');
        if (!isEmail(values.email.trim())) return fail('Email is invalid');
        const decoded = images.map((i) => decodePng(i, this.config.uploads.maxPictureBytes));
        const bad = decoded.findIndex((d) => d.error);
        if (bad >= 0) return fail(`Document ${bad + 1}: ${decoded[bad].error}`);
        for (const old of (player.documents && player.documents.files) || []) this.files.remove(old);
        player.documents = {
          name: values.name.trim(), email: values.email.trim(), dob: values.dob,
          files: decoded.map((d) => this.files.put('documents', d.bytes)), uploadedAt: this.clock(),
        };
        this.store.changed();
        return ok('Documents uploaded', 'Your documents have been uploaded');
      },
    });

    requests.add('root', 'TransactionHistory', {
      keys: { playerId: 'S' },
      handler: ({ player }) => ok(this.transactions(player.id).slice(0, HISTORY_SIZE).map((t) => this.wireTransaction(t))),
    });

    requests.add('root', 'GameStatistics', {
      keys: { playerId: 'S' },
      handler: ({ player }) => {
        const b = this.stats(player.id, 'bingo');
        const p = this.stats(player.id, 'pongo');
        return ok({
          ponoTotalPlayedGames: p.played, ponoGamesWon: p.won, ponoGamesLost: p.lost, ponoTotalwinning: Math.round(p.winningsCents / 100),
          bingoTotalPlayedGames: b.played, bingoGamesWon: b.won, bingoGamesLost: b.lost, bingoTotalwinning: Math.round(b.winningsCents / 100),
        });
      },
    });

    // The report carries no store receipt: this local server believes it, but credits only
    // the exact value of a product the store sells, and only so many times a player and day.
    // A purchase the client names (`purchaseId`, the id of its queue entry) is credited once:
    // a report sent again because its answer was lost gets the same answer and no new credit.
    requests.add('root', 'InAppPurchase', {
      keys: { playerId: 'S', amount: 'N', purchaseId: 'S64?' },
      handler: ({ player, values }) => {
        const balances = () => ({ points: fromCents(player.pointsCents), realMoney: fromCents(player.realMoneyCents) });
        const { purchaseId } = values;
        if (purchaseId && this.transactions(player.id).some((tx) => tx.kind === 'chips' && tx.purchaseId === purchaseId)) {
          return ok(balances(), 'Chips added');
        }
        const products = this.config.store.products || [];
        if (!products.includes(values.amount)) return fail('Unknown store product');
        const perDay = this.config.store.maxPurchasesPerDay;
        if (this.purchasesToday(player.id) >= perDay) return fail(`You can make at most ${perDay} chip purchases a day`);
        this.credit(player, toCents(values.amount), { kind: 'chips', remark: 'Chip purchase', purchaseId });
        return ok(balances(), 'Chips added');
      },
    });
  }
}

module.exports = { Wallet };
