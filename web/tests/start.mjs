// The build starts on a phone and answers a real touch.
import { readFile } from 'node:fs/promises';
import { gzipSync } from 'node:zlib';
import path from 'node:path';
import { phone, openGame, canvasMean, dimmedMean, canvasPoint, tap, site, START_Y } from './harness.mjs';

export async function suite({ browser, base, check, assert }) {
  const context = await phone(browser);
  const page = await context.newPage();
  try {
    await check('the game starts and draws with WebGL2', async () => {
      await openGame(page, base);
      await page.waitForTimeout(500);
      assert(page.lines.some((l) => l.includes('Drawing with OpenGL ES 3.0 (WebGL 2.0')),
             'no WebGL2 context line; console:\n' + page.lines.join('\n'));
      assert(!page.lines.some((l) => l.startsWith('[pageerror]')), 'page errors:\n' + page.lines.join('\n'));
    });

    await check('the canvas shows a drawn scene, not a cleared screen', async () => {
      await page.waitForTimeout(1500);
      const stats = await page.evaluate(() => {
        const c = document.getElementById('canvas');
        const copy = document.createElement('canvas');
        copy.width = 90; copy.height = 160;
        const g = copy.getContext('2d');
        g.drawImage(c, 0, 0, copy.width, copy.height);
        const px = g.getImageData(0, 0, copy.width, copy.height).data;
        const colours = new Set();
        let sum = 0;
        for (let i = 0; i < px.length; i += 4) {
          colours.add((px[i] >> 3) << 10 | (px[i + 1] >> 3) << 5 | (px[i + 2] >> 3));
          sum += px[i] + px[i + 1] + px[i + 2];
        }
        return { distinct: colours.size, mean: sum / (px.length / 4) / 3 };
      });
      assert(stats.distinct > 40, `only ${stats.distinct} distinct colours: nothing but a clear colour`);
      assert(stats.mean > 30, `the picture is nearly black (mean ${stats.mean.toFixed(1)})`);
    });

    await check('a real touch on Start opens the order panel', async () => {
      const before = await canvasMean(page);
      await tap(page, ...(await canvasPoint(page, 0.5, START_Y)));  // the Start button
      const after = await dimmedMean(page, before, 0.95);
      assert(after < before * 0.95, `the screen did not dim for the order panel (${before.toFixed(1)} -> ${after.toFixed(1)})`);
    });

    await check('figures: first drawn frame and download size', async () => {
      const first = await page.evaluate(() => window.facettaFirstFrame);
      let gz = 0;
      for (const f of ['facetta.js', 'facetta.wasm', 'facetta.data']) {
        gz += gzipSync(await readFile(path.join(site, f)), { level: 9 }).length;
      }
      console.log(`     first drawn frame ${(first / 1000).toFixed(2)} s after navigation; ` +
                  `wasm + script + data gzipped ${(gz / 1048576).toFixed(2)} MB`);
    });
  } finally {
    await context.close();
  }
}
