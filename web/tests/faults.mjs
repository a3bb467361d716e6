// What the browser may refuse a phone game: storage that is full or will not open, notifications,
// vibration. Each refusal is a line in the log, and the game still answers the next touch.
import { phone, openGame, canvasMean, dimmedMean, canvasPoint, tap, waitForLine, START_Y } from './harness.mjs';

// Page-side stand-ins, installed before the game's script runs.
const faults = [
  {
    name: 'IndexedDB is full: the save does not reach it',
    line: '[error] Could not keep the saved game in the browser: QuotaExceededError',
    install: () => {
      IDBObjectStore.prototype.put = function () { throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };
    },
  },
  {
    name: 'IndexedDB will not open',
    line: '[error] Could not read the saved game from the browser',
    install: () => {
      IDBFactory.prototype.open = function () { throw new DOMException('The user denied permission to access the database.', 'SecurityError'); };
    },
  },
  {
    name: 'the player has denied notifications',
    line: '[info] Reminders: the browser does not allow notifications; the game plays on without them',
    install: () => {
      Object.defineProperty(Notification, 'permission', { configurable: true, get: () => 'denied' });
      Notification.requestPermission = () => Promise.resolve('denied');
    },
  },
  {
    name: 'asked at the first touch, the player says no to notifications',
    line: '[info] Reminders: notifications were not allowed (denied); the game plays on without them',
    install: () => {
      let answer = 'default';
      Object.defineProperty(Notification, 'permission', { configurable: true, get: () => answer });
      Notification.requestPermission = () => { window.notificationAsked = (window.notificationAsked | 0) + 1; answer = 'denied'; return Promise.resolve('denied'); };
    },
    after: async (page, assert) => {
      assert(await page.evaluate(() => window.notificationAsked) === 1, 'the permission was not asked exactly once');
    },
  },
  {
    name: 'the browser has no vibration',
    line: '[info] This browser cannot vibrate; the game plays on without vibration',
    install: () => { delete Navigator.prototype.vibrate; delete navigator.vibrate; },
  },
];

export async function suite({ browser, base, check, assert }) {
  for (const fault of faults) {
    await check(`${fault.name}: a line in the log, and the game plays on`, async () => {
      const context = await phone(browser);
      await context.addInitScript(fault.install);
      const page = await context.newPage();
      try {
        await openGame(page, base);
        await page.waitForTimeout(800);
        // The first touch opens the order panel (the first level's gallery slot is under Start),
        // which vibrates and lets the page ask for notifications.
        const before = await canvasMean(page);
        await tap(page, ...(await canvasPoint(page, 0.5, START_Y)));
        await waitForLine(page, fault.line);
        const after = await dimmedMean(page, before, 0.95);
        assert(after < before * 0.95, `the game did not answer the touch (${before.toFixed(1)} -> ${after.toFixed(1)})`);
        assert(!page.lines.some((l) => l.startsWith('[pageerror]')), 'page errors:\n' + page.lines.join('\n'));
        if (fault.after) await fault.after(page, assert);
      } finally {
        await context.close();
      }
    });
  }
}
