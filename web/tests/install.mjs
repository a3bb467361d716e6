// The installable web app: its manifest, and the offline copy that starts the game with no server.
// Runs last: it stops the server for a while (and opens it again on the same port).
import { phone, openGame, restartOffline, serve } from './harness.mjs';

export async function suite({ browser, base, port, server, check, assert }) {
  await check('the manifest makes the game installable: name, portrait, full screen, theme colour, PNG icons', async () => {
    const context = await phone(browser);
    const page = await context.newPage();
    try {
      await page.goto(base);
      const href = await page.locator('link[rel=manifest]').getAttribute('href');
      const m = await (await page.request.get(base + href)).json();
      assert(m.name === 'Facetta' && m.display === 'fullscreen' && m.orientation === 'portrait', JSON.stringify(m));
      const theme = await page.locator('meta[name=theme-color]').getAttribute('content');
      assert(m.theme_color === theme && /^#[0-9a-f]{6}$/.test(m.background_color), `theme ${m.theme_color} / ${theme}`);
      for (const size of ['192x192', '512x512']) {
        const icon = m.icons.find((i) => i.sizes === size && i.type === 'image/png');
        assert(icon, `no ${size} PNG icon`);
        const bytes = await (await page.request.get(base + icon.src)).body();
        assert(bytes.readUInt32BE(16) === Number(size.split('x')[0]), `${icon.src} is not ${size}`);
      }
      assert(m.icons.some((i) => i.purpose === 'maskable'), 'no maskable icon');
    } finally {
      await context.close();
    }
  });

  await check('after one visit the game starts again with the server gone, from its service worker', async () => {
    const context = await phone(browser);
    const page = await context.newPage();
    let again = null;
    try {
      await openGame(page, base);
      await restartOffline(page, server);
      // The options in the address still reach the game from the offline copy.
      await page.goto(base + '?frames=3');
      await page.waitForFunction(() => window.facettaEnded, null, { timeout: 30000 });
    } finally {
      await context.close();
      again = await serve(port);
    }
    again.close();
  });
}
