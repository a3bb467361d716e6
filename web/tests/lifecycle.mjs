// A phone page goes to the background and comes back: the game holds while it is hidden.
import { phone, openGame, seedStore, pngBytes, storedInts, waitFor } from './harness.mjs';
import { setHidden } from './storage.mjs';

export async function suite({ browser, base, check, assert }) {
  await check('a hidden page holds the game: no game time passes, the sound is paused, and it goes on when shown', async () => {
    const context = await phone(browser);
    const page = await context.newPage();
    try {
      // A gallery photo earns a coin every 2.75 to 6.25 s of game time: a clock to watch.
      await seedStore(page, base, {
        ints: { levelSaveId: 4, coinSaveId: 0, ImageCountId: 1, blockSaveID0: 1, priceSaveID0: 50 },
        files: { 'shared0_img.png': pngBytes() },
      });
      await openGame(page, base);
      await waitFor('a first coin', async () => (await storedInts(page)).coinSaveId > 0, 25000);

      await setHidden(page, true);
      const held = await page.evaluate(() => ({ frame: window.facettaFrames, paused: AL.paused === true }));
      assert(held.paused, 'the sound was not paused');
      // What was saved before the page was hidden may still be on its way to IndexedDB.
      await waitFor('the storage syncer to be idle', () => page.evaluate(() => !facettaStorage.busy && !facettaStorage.again));
      const coins = (await storedInts(page)).coinSaveId;
      await page.waitForTimeout(7000);  // longer than the slowest coin
      const still = await page.evaluate(() => window.facettaFrames);
      assert(still === held.frame, `${still - held.frame} frames ran while the page was hidden`);
      assert((await storedInts(page)).coinSaveId === coins, 'coins were earned while the page was hidden');

      await setHidden(page, false);
      assert(await page.evaluate(() => AL.paused === false), 'the sound did not go on');
      await waitFor('a coin after coming back', async () => (await storedInts(page)).coinSaveId > coins, 25000);
      assert(page.lines.some((l) => l.includes('The page is hidden: the game holds')), 'no line about holding');
    } finally {
      await context.close();
    }
  });

  await check('the page asks the browser to keep its storage', async () => {
    const context = await phone(browser);
    await context.addInitScript(() => {
      window.persistAsked = 0;
      const original = navigator.storage.persist.bind(navigator.storage);
      navigator.storage.persist = () => { window.persistAsked++; return original(); };
    });
    const page = await context.newPage();
    try {
      await openGame(page, base);
      assert(await page.evaluate(() => window.persistAsked) === 1, 'navigator.storage.persist() was not asked once');
      await waitFor('the answer in the log', () => page.lines.some((l) => /storage (is|persistent)|did not make its storage/.test(l)), 5000);
    } finally {
      await context.close();
    }
  });
}
