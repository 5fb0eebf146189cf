'use strict';
// Compares two PNG pictures of the same size inside the browser (it decodes PNG; node does
// not without a package): the mean difference of the colour channels (0..255) and the share
// of pixels whose largest channel difference is above 48. Rectangles given as `exclude`
// ([x, y, width, height] in pixels) are left out of both figures.

const fs = require('node:fs');

async function comparePng(page, fileA, fileB, { exclude = [] } = {}) {
  const a = `data:image/png;base64,${fs.readFileSync(fileA).toString('base64')}`;
  const b = `data:image/png;base64,${fs.readFileSync(fileB).toString('base64')}`;
  return page.evaluate(async (srcA, srcB, rects) => {
    const load = (src) => new Promise((resolve, reject) => {
      const image = new Image();
      image.onload = () => resolve(image);
      image.onerror = () => reject(new Error('a picture could not be decoded'));
      image.src = src;
    });
    const [ia, ib] = await Promise.all([load(srcA), load(srcB)]);
    if (ia.width !== ib.width || ia.height !== ib.height) {
      return { sameSize: false, sizes: [[ia.width, ia.height], [ib.width, ib.height]] };
    }
    const pixels = (image) => {
      const c = document.createElement('canvas');
      c.width = image.width;
      c.height = image.height;
      const ctx = c.getContext('2d');
      ctx.drawImage(image, 0, 0);
      return ctx.getImageData(0, 0, c.width, c.height).data;
    };
    const pa = pixels(ia);
    const pb = pixels(ib);
    const skip = new Uint8Array(ia.width * ia.height);
    for (const [x, y, w, h] of rects) {
      for (let row = Math.max(0, y); row < Math.min(ia.height, y + h); row += 1) {
        skip.fill(1, row * ia.width + Math.max(0, x), row * ia.width + Math.min(ia.width, x + w));
      }
    }
    let sum = 0;
    let far = 0;
    let count = 0;
    for (let i = 0; i < pa.length; i += 4) {
      if (skip[i / 4]) continue;
      count += 1;
      const dr = Math.abs(pa[i] - pb[i]);
      const dg = Math.abs(pa[i + 1] - pb[i + 1]);
      const db = Math.abs(pa[i + 2] - pb[i + 2]);
      sum += dr + dg + db;
      if (Math.max(dr, dg, db) > 48) far += 1;
    }
    return { sameSize: true, meanDifference: sum / (count * 3), farShare: far / count };
  }, a, b, exclude);
}

module.exports = { comparePng };
