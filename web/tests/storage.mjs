// What the game stores in the browser reaches IndexedDB and comes back at the next visit.
import { phone, openGame, waitForGame, seedStore, pngBytes, storedInts, storedText, waitFor,
         canvasMean, dimmedMean, canvasPoint, tap, START_Y } from './harness.mjs';

// Fakes the page going to the background (tab switch, phone locked) and back.
export function setHidden(page, hidden) {
  return page.evaluate((hidden) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

export async function suite({ browser, base, check, assert }) {
  await check('coins the game earns reach IndexedDB at each save, and a reload carries on from them', async () => {
    const context = await phone(browser);
    const page = await context.newPage();
    try {
      // A kept photo in gallery slot 0 earns a coin every few seconds, each one saved at once.
      await seedStore(page, base, {
        ints: { levelSaveId: 4, coinSaveId: 10, ImageCountId: 1, blockSaveID0: 1, priceSaveID0: 50 },
        files: { 'shared0_img.png': pngBytes() },
      });
      await openGame(page, base);
      const earned = await waitFor('an earned coin in IndexedDB',
        async () => { const c = (await storedInts(page)).coinSaveId; return c > 10 ? c : 0; }, 25000);

      // The phone puts the page in the background (the game holds and flushes), then kills it.
      await setHidden(page, true);
      await waitFor('the storage syncer to be idle', () => page.evaluate(() => !facettaStorage.busy && !facettaStorage.again));
      const kept = (await storedInts(page)).coinSaveId;
      assert(kept >= earned, `IndexedDB went from ${earned} to ${kept} coins`);

      await page.reload();
      await waitForGame(page);
      const loaded = await page.evaluate(() => JSON.parse(FS.readFile('/facetta/data/settings.json', { encoding: 'utf8' })).int.coinSaveId);
      assert(loaded === kept, `the reloaded page read ${loaded} coins from IndexedDB, ${kept} were kept there`);
      // The next coin the game writes is added to what it read back, not to a fresh balance.
      // (Read from the page's file system: IndexedDB may take two quick saves in one sync.)
      const written = () => page.evaluate(() => JSON.parse(FS.readFile('/facetta/data/settings.json', { encoding: 'utf8' })).int.coinSaveId);
      const next = await waitFor('the next earned coin', async () => { const c = await written(); return c !== loaded ? c : 0; }, 25000);
      assert(next === loaded + 1, `after reading back ${loaded} coins the game wrote ${next}`);
      await waitFor('that coin in IndexedDB', async () => (await storedInts(page)).coinSaveId >= next, 15000);
    } finally {
      await context.close();
    }
  });

  await check('hiding the page carries unsynced files of the data folder to IndexedDB', async () => {
    const context = await phone(browser);
    const page = await context.newPage();
    try {
      await openGame(page, base);
      // A sync under way as the file is written could take it along.
      await waitFor('the storage syncer to be idle', () => page.evaluate(() => !facettaStorage.busy && !facettaStorage.again));
      await page.evaluate(() => FS.writeFile('/facetta/data/probe.txt', 'kept when hidden'));
      assert(await storedText(page, 'probe.txt') === null, 'the file reached IndexedDB before the page was hidden');
      await setHidden(page, true);
      const kept = await waitFor('the file in IndexedDB', () => storedText(page, 'probe.txt'), 5000, 100);
      assert(kept === 'kept when hidden', `IndexedDB holds "${kept}"`);
      await setHidden(page, false);
    } finally {
      await context.close();
    }
  });

  await check('without IndexedDB the game says so and plays on', async () => {
    const context = await phone(browser);
    await context.addInitScript(() => { Object.defineProperty(window, 'indexedDB', { value: undefined }); });
    const page = await context.newPage();
    try {
      await openGame(page, base);
      await page.waitForTimeout(1000);
      assert(page.lines.some((l) => l.startsWith('[error] Could not read the saved game from the browser')),
             'no line about the missing storage; console:\n' + page.lines.join('\n'));
      const before = await canvasMean(page);
      await tap(page, ...(await canvasPoint(page, 0.5, START_Y)));  // Start
      const after = await dimmedMean(page, before, 0.95);
      assert(after < before * 0.95, `the game did not answer a touch (${before.toFixed(1)} -> ${after.toFixed(1)})`);
      assert(!page.lines.some((l) => l.startsWith('[pageerror]')), 'page errors:\n' + page.lines.join('\n'));
    } finally {
      await context.close();
    }
  });
}
