'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { start, newPlayer } = require('./helpers');

test('deposits go through the payment page and credit once', async (t) => {
  const server = await start();
  const player = await newPlayer(server, 0);
  t.after(async () => { player.close(); await server.close(); });

  for (const amount of [9.99, 200.01]) {
    assert.equal((await player.ask('Recharge', { rechargeAmount: amount })).status, 'fail', `amount ${amount}`);
  }
  const answer = await player.ask('Recharge', { rechargeAmount: 25.5 });
  assert.equal(answer.status, 'success');
  assert.ok(answer.result.startsWith(`${server.url}/payment/`));
  const page = await fetch(answer.result);
  assert.match(await page.text(), /25\.5/);
  assert.equal((await player.ask('TransactionHistory')).result[0].status, 'pending');

  for (let i = 0; i < 2; i++) {
    const confirmed = await fetch(`${answer.result}/confirm`, { method: 'POST', redirect: 'manual' });
    assert.equal(confirmed.status, 303);
  }
  assert.equal((await player.ask('PlayerUpdateInterval')).result.realMoney, 25.5, 'a second confirmation credits nothing');
  assert.equal((await player.ask('TransactionHistory')).result[0].status, 'success');
  assert.equal((await fetch(`${server.url}/payment/${'0'.repeat(48)}`)).status, 404);

  const card = await player.ask('DepositMoney', { cardHolderName: 'C', cardNumber: '4111111111111111', cardExpiry: '12/30', cvv: '123' });
  assert.equal(card.status, 'fail');
  assert.ok(!server.lines.some((l) => l.includes('4111111111111111') || l.includes('"cvv":"123"')), 'card data never reaches the log');
});

test('a player has at most 5 payments waiting, and the history answer lists the newest 200', async (t) => {
  const server = await start();
  const player = await newPlayer(server, 2100);
  t.after(async () => { player.close(); await server.close(); });

  const pages = [];
  for (let i = 0; i < 5; i++) pages.push((await player.ask('Recharge', { rechargeAmount: 10 })).result);
  const refused = await player.ask('Recharge', { rechargeAmount: 10 });
  assert.deepEqual([refused.status, refused.message], ['fail', 'You have 5 payments waiting; complete or cancel one of them first']);
  assert.equal((await fetch(`${pages[0]}/cancel`, { method: 'POST', redirect: 'manual' })).status, 303);
  assert.equal((await player.ask('Recharge', { rechargeAmount: 10 })).status, 'success', 'a cancelled payment frees its place');

  for (let i = 0; i < 200; i++) await player.ask('Withdrawal', { amount: 10, recipient_type: 'EMAIL', receiver: 'me@example.com' });
  assert.equal((await player.ask('Withdrawal', { amount: 11, recipient_type: 'EMAIL', receiver: 'me@example.com' })).status, 'success');
  const history = (await player.ask('TransactionHistory')).result;
  assert.deepEqual([history.length, history[0].amount, history[199].amount], [200, 11, 10]);

  const docs = await player.ask('UploadDocuments', { name: 'a'.repeat(101), email: 'pat@example.com', dob: '1990-05-06', imagesArray: '[]' });
  assert.match(docs.message, /name can have at most 100 characters/);
});

test('withdrawals, bank account, documents and chip purchases', async (t) => {
  const server = await start();
  const player = await newPlayer(server, 50);
  t.after(async () => { player.close(); await server.close(); });

  const withdraw = (amount, type, receiver) => player.ask('Withdrawal', { amount, recipient_type: type, receiver });
  const refusals = [
    [5, 'EMAIL', 'me@example.com', /between/],
    [60, 'EMAIL', 'me@example.com', /Insufficient/],
    [20, 'PHONE', '5550001111', /not allowed/],
    [20, 'EMAIL', 'not-an-address', /invalid/],
    [20, 'BITCOIN', 'x', /Unknown/],
  ];
  for (const [amount, type, receiver, message] of refusals) {
    assert.match((await withdraw(amount, type, receiver)).message, message);
  }
  assert.equal((await withdraw(20.25, 'EMAIL', 'me@example.com')).status, 'success');
  assert.equal((await player.ask('PlayerUpdateInterval')).result.realMoney, 29.75);

  assert.equal((await player.ask('UploadBankDocument', { accountHolderName: 'Pat Doe', accountNumber: '12345678', sortCode: '12-34-56' })).status, 'success');
  assert.equal((await player.ask('UploadBankDocument', { accountHolderName: 'Pat Doe', accountNumber: '12', sortCode: '12-34-56' })).status, 'fail');
  assert.ok(!server.lines.some((l) => l.includes('12345678')), 'the account number never reaches the log');

  const png = fs.readFileSync(path.join(__dirname, 'fixtures', 'dot.png')).toString('base64');
  const docs = (images) => player.ask('UploadDocuments', { name: 'Pat Doe', email: 'pat@example.com', dob: '1990-05-06', imagesArray: JSON.stringify(images) });
  assert.match((await docs([png, png])).message, /three/);
  assert.match((await docs([png, png, Buffer.from('JFIF').toString('base64')])).message, /Document 3: .*PNG/);
  assert.equal((await docs([png, png, png])).status, 'success');

});

test('chip purchases credit exact store products only, a capped number of times a day', async (t) => {
  const server = await start();
  const player = await newPlayer(server, 0);
  t.after(async () => { player.close(); await server.close(); });

  for (const amount of [123, 99.995, 100.001, 99.99]) {
    assert.match((await player.ask('InAppPurchase', { amount })).message, /Unknown store product/, `amount ${amount}`);
  }
  const chips = await player.ask('InAppPurchase', { amount: 100 });
  assert.deepEqual([chips.status, chips.result.realMoney], ['success', 100]);
  for (let i = 2; i <= server.config.store.maxPurchasesPerDay; i++) {
    assert.equal((await player.ask('InAppPurchase', { amount: 500 })).status, 'success', `report ${i}`);
  }
  const over = await player.ask('InAppPurchase', { amount: 100 });
  assert.equal(over.status, 'fail');
  assert.match(over.message, /at most 10 chip purchases a day/);
  assert.equal((await player.ask('PlayerUpdateInterval')).result.realMoney, 100 + 9 * 500);
});

test('a chip purchase reported again under its id is credited once', async (t) => {
  const server = await start();
  const player = await newPlayer(server, 0);
  t.after(async () => { player.close(); await server.close(); });

  const first = await player.ask('InAppPurchase', { amount: 500, purchaseId: 'queue-entry-1' });
  const again = await player.ask('InAppPurchase', { amount: 500, purchaseId: 'queue-entry-1' });
  const other = await player.ask('InAppPurchase', { amount: 500, purchaseId: 'queue-entry-2' });
  assert.deepEqual([first.status, again.status, other.status], ['success', 'success', 'success']);
  assert.deepEqual([first.result.realMoney, again.result.realMoney, other.result.realMoney], [500, 500, 1000]);
  const history = (await player.ask('TransactionHistory')).result;
  assert.equal(history.filter((tx) => tx.remark === 'Chip purchase').length, 2);
});
