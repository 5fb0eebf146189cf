'use strict';
// Compares two PNG pictures of the same size inside the browser (it decodes PNG; node does
// not without a package): the mean difference of the colour channels (0..255) and the share
// of pixels whose largest channel difference is above 48.

const fs = require('node:fs');

async function comparePng(page, fileA, fileB) {
  const a = `data:image/png;base64,${fs.readFileSync(fileA).toString('base64')}`;
  const b = `data:image/png;base64,${fs.readFileSync(fileB).toString('base64')}`;
  return page.evaluate(async (srcA, srcB) => {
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
    let sum = 0;
    let far = 0;
    for (let i = 0; i < pa.length; i += 4) {
      const dr = Math.abs(pa[i] - pb[i]);
      const dg = Math.abs(pa[i + 1] - pb[i + 1]);
      const db = Math.abs(pa[i + 2] - pb[i + 2]);
      sum += dr + dg + db;
      if (Math.max(dr, dg, db) > 48) far += 1;
    }
    const count = pa.length / 4;
    return { sameSize: true, meanDifference: sum / (count * 3), farShare: far / count };
  }, a, b);
}

module.exports = { comparePng };
