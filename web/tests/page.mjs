// The page around the game: options from the address, the game's log in the console, and a
// phone page that neither scrolls, zooms nor selects under the fingers.
import { phone, openGame } from './harness.mjs';

export async function suite({ browser, base, check, assert }) {
  await check('options in the address reach the game, others are refused, and its log is in the console', async () => {
    const context = await phone(browser);
    const page = await context.newPage();
    const typed = [];
    page.on('console', (m) => typed.push([m.type(), m.text()]));
    try {
      await openGame(page, base, '?frames=4&seed=7&data-dir=/elsewhere');
      await page.waitForFunction(() => window.facettaEnded, null, { timeout: 30000 });
      const has = (type, part) => typed.some(([t, l]) => t === type && l.includes(part));
      assert(has('log', '[info] Ran 4 frames'), 'the game did not run the 4 frames asked for:\n' + typed.map((t) => t.join(' ')).join('\n'));
      assert(has('warning', 'Page option "data-dir" is not one the page passes on'), 'data-dir was not refused');
      assert(await page.evaluate(() => Module.arguments.join(' ')) === '--window --frames 4 --seed 7', 'the arguments differ');
    } finally {
      await context.close();
    }
  });

  await check('drags, pinches and long presses neither scroll, zoom nor select the page', async () => {
    const context = await phone(browser);
    const page = await context.newPage();
    try {
      await openGame(page, base);
      const cdp = await context.newCDPSession(page);
      const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
      // One finger down the page, then two fingers apart (a pinch), then one long press.
      await touch('touchStart', [{ x: 180, y: 200, id: 1 }]);
      for (let y = 220; y <= 500; y += 40) await touch('touchMove', [{ x: 180, y, id: 1 }]);
      await touch('touchEnd', []);
      await touch('touchStart', [{ x: 170, y: 320, id: 1 }, { x: 190, y: 340, id: 2 }]);
      for (let d = 20; d <= 140; d += 20) await touch('touchMove', [{ x: 170 - d, y: 320 - d, id: 1 }, { x: 190 + d, y: 340 + d, id: 2 }]);
      await touch('touchEnd', []);
      await touch('touchStart', [{ x: 180, y: 600, id: 1 }]);
      await page.waitForTimeout(900);
      await touch('touchEnd', []);
      await cdp.detach();
      const state = await page.evaluate(() => {
        const menu = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
        document.getElementById('canvas').dispatchEvent(menu);
        return { scrollY: window.scrollY, scale: visualViewport.scale, selected: String(getSelection()),
                 menuBlocked: menu.defaultPrevented };
      });
      assert(state.scrollY === 0 && state.scale === 1, `the page moved: scroll ${state.scrollY}, zoom ${state.scale}`);
      assert(state.selected === '' && state.menuBlocked, `selection "${state.selected}", menu blocked ${state.menuBlocked}`);
    } finally {
      await context.close();
    }
  });
}
