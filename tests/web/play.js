'use strict';
// Playing the page as a person does: the program's lines from the console, waits for them,
// the canvas's pixels, and typing into the canvas.

const fs = require('node:fs');
const path = require('node:path');

// The canvas points of the login card's e-mail and password fields and its button.
const EMAIL_FIELD = [960, 444];
const PASSWORD_FIELD = [900, 568];
const LOGIN_BUTTON = [960, 776];

// Lines the program writes (standard output and error reach the console), kept per page.
function collectLines(page) {
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  page.on('pageerror', (err) => lines.push(`page error: ${err.message}`));
  return lines;
}

async function until(what, check, ms, lines) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    if (await check()) return;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(`timed out waiting for ${what}\n${lines.slice(-40).join('\n')}`);
}

const said = (lines, text) => lines.some((line) => line.includes(`autoplay: ${text}`));

// The canvas's own 1920x1080 pixels as a PNG file.
async function saveCanvas(page, file) {
  const data = await page.evaluate(() => document.getElementById('canvas').toDataURL('image/png'));
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file, Buffer.from(data.slice('data:image/png;base64,'.length), 'base64'));
}

// A point of the canvas (1920x1080 units) as a point of the page.
async function pagePoint(page, [x, y]) {
  const box = await (await page.$('#canvas')).boundingBox();
  return [box.x + (x * box.width) / 1920, box.y + (y * box.height) / 1080];
}

async function typeInto(page, point, text) {
  const [x, y] = await pagePoint(page, point);
  await page.mouse.click(x, y);
  await page.keyboard.type(text, { delay: 15 });
}

async function tapCanvas(page, point) {
  const [x, y] = await pagePoint(page, point);
  await page.mouse.click(x, y);
}

// Types the e-mail and the password into the login card's fields and taps its button.
async function logIn(page, email, password) {
  await typeInto(page, EMAIL_FIELD, email);
  await typeInto(page, PASSWORD_FIELD, password);
  await tapCanvas(page, LOGIN_BUTTON);
}

module.exports = { collectLines, until, said, saveCanvas, logIn, tapCanvas };
