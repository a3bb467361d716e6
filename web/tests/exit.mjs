// Leaving the game in the browser: the back gesture asks "Leaving already?", Exit ends the game
// on a page that says goodbye and lets the player back in.
import { phone, openGame, waitForGame, canvasMean, dimmedMean, canvasPoint, tap, waitForLine } from './harness.mjs';

export async function suite({ browser, base, check, assert }) {
  const context = await phone(browser);
  const page = await context.newPage();
  try {
    await check('the back gesture opens the exit panel, Exit shows "Thanks for playing", Play again starts anew', async () => {
      await openGame(page, base);
      await page.waitForTimeout(1500);
      const before = await canvasMean(page);
      await page.evaluate(() => history.back());  // what the phone's back gesture does
      const dimmed = await dimmedMean(page, before, 0.85);
      assert(dimmed < before * 0.85, `the exit panel did not open (${before.toFixed(1)} -> ${dimmed.toFixed(1)})`);
      await page.waitForTimeout(600);  // the panel settles after its overshoot

      await tap(page, ...(await canvasPoint(page, 0.5 + 190 / 1080, 0.5 + 160 / 1920)));  // Exit
      await page.waitForFunction(() => window.facettaEnded, null, { timeout: 5000 });
      await waitForLine(page, 'Quit requested');
      const shown = await page.evaluate(() => ({
        title: document.getElementById('ended-title').textContent,
        ended: getComputedStyle(document.getElementById('ended')).display,
        canvas: getComputedStyle(document.getElementById('stage')).display,
        code: window.facettaEnded.code,
      }));
      assert(shown.ended !== 'none' && shown.canvas === 'none', `end screen ${shown.ended}, game ${shown.canvas}`);
      assert(shown.title === 'Thanks for playing' && shown.code === 0, `the end screen says "${shown.title}" (code ${shown.code})`);

      const again = await page.locator('#again').boundingBox();
      await tap(page, again.x + again.width / 2, again.y + again.height / 2);
      await page.waitForURL(base, { timeout: 5000 });
      await waitForGame(page);
      assert(await page.evaluate(() => !window.facettaEnded), 'the game did not start again');
    });

    await check('a game that stops on a failure says so on the page instead of thanking', async () => {
      await openGame(page, base, '?frames=abc');
      await page.waitForFunction(() => window.facettaEnded, null, { timeout: 5000 });
      const shown = await page.evaluate(() => [document.getElementById('ended-title').textContent,
                                               document.getElementById('ended-text').textContent, window.facettaEnded.code]);
      assert(shown[0] === 'The game stopped' && shown[2] !== 0, `the end screen says "${shown[0]}" (code ${shown[2]})`);
      assert(/frames/.test(shown[1]), `the reason shown is "${shown[1]}"`);
    });
  } finally {
    await context.close();
  }
}
