// The Privacy button opens the notice shipped beside the game.
import { phone, openGame, canvasPoint, tap } from './harness.mjs';

export async function suite({ browser, base, check, assert }) {
  const context = await phone(browser);
  const page = await context.newPage();
  try {
    await check('the Privacy button opens the privacy notice shipped beside the game', async () => {
      await openGame(page, base);
      await page.waitForTimeout(1500);
      const opened = context.waitForEvent('page', { timeout: 10000 });
      await tap(page, ...(await canvasPoint(page, 1 - 120 / 1080, 210 / 1920)));  // Privacy
      const notice = await opened;
      await notice.waitForLoadState();
      assert(notice.url() === base + 'privacy.html', `opened ${notice.url()}`);
      const text = await notice.locator('main').innerText();
      assert((await notice.locator('h1').innerText()) === 'Privacy', 'no Privacy heading');
      for (const part of ['What the game keeps on your device', 'What the game sends', 'IndexedDB'])
        assert(text.includes(part), `the notice does not say "${part}"`);
      await notice.close();
    });
  } finally {
    await context.close();
  }
}
