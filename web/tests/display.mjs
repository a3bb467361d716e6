// The canvas on a phone: drawn at a capped resolution, laid out again when the phone turns.
import { phone, openGame, canvasMean, dimmedMean, canvasPoint, tap, waitFor, START_Y } from './harness.mjs';

const size = (page) => page.evaluate(() => {
  const c = document.getElementById('canvas');
  const r = c.getBoundingClientRect();
  return { w: c.width, h: c.height, cssW: r.width, cssH: r.height };
});

export async function suite({ browser, base, check, assert }) {
  const context = await phone(browser, { width: 390, height: 844, ratio: 3 });
  const page = await context.newPage();
  try {
    await check('at device pixel ratio 3 the game draws two pixels per CSS pixel, and touches still land', async () => {
      await openGame(page, base);
      const s = await size(page);
      assert(s.w === Math.round(s.cssW * 2) && s.h === Math.round(s.cssH * 2) && s.w <= 1080,
             `drawing ${s.w} x ${s.h} for ${s.cssW} x ${s.cssH} CSS pixels`);
      await page.waitForTimeout(1500);
      const before = await canvasMean(page);
      await tap(page, ...(await canvasPoint(page, 0.5, START_Y)));  // Start
      // The order panel dims the room by a tenth or so, less for a customer with a light portrait.
      const after = await dimmedMean(page, before, 0.95);
      assert(after < before * 0.95, `Start did not open the order panel (${before.toFixed(1)} -> ${after.toFixed(1)})`);
    });

    await check('turning the phone lays the canvas out again in a 9:16 column at the new size', async () => {
      await page.setViewportSize({ width: 844, height: 390 });
      const turned = await waitFor('the canvas at the new size', async () => {
        const s = await size(page);
        return s.cssH === 390 && s.h === 780 ? s : null;
      }, 10000);
      assert(Math.abs(turned.cssW / turned.cssH - 9 / 16) < 0.01, `the column is ${turned.cssW} x ${turned.cssH}`);
      assert(Math.abs(turned.w - Math.round(turned.cssW * 2)) <= 1, `drawing ${turned.w} x ${turned.h}`);
      await page.waitForTimeout(1000);
      assert(await canvasMean(page) > 30, 'nothing is drawn after the turn');
      await page.setViewportSize({ width: 390, height: 844 });
      await waitFor('the upright size again', async () => (await size(page)).h === 1688, 10000);
    });
  } finally {
    await context.close();
  }
}
