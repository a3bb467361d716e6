// Browser tests of the web build: serve build/web/site on a loopback port, open it in Debian's
// Chromium as a phone (touch, portrait), and check what a player would see.
import { chromium } from 'playwright-core';
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { gzipSync } from 'node:zlib';
import { existsSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(here, '../dist');
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml' };

function findChromium() {
  if (process.env.FACETTA_CHROMIUM) return process.env.FACETTA_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try { return execFileSync('which', [name]).toString().trim(); } catch { /* next */ }
  }
  throw new Error('no Chromium on PATH (install Debian\'s chromium or set FACETTA_CHROMIUM)');
}

function serve() {
  const server = createServer(async (req, res) => {
    const url = new URL(req.url, 'http://localhost');
    const rel = url.pathname === '/' ? 'index.html' : url.pathname.slice(1);
    const file = path.resolve(site, rel);
    if (!file.startsWith(site + path.sep) || !existsSync(file)) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, { 'content-type': types[path.extname(file)] || 'application/octet-stream' });
    res.end(await readFile(file));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const results = [];
async function check(name, fn) {
  try { await fn(); results.push([name, true]); console.log(`ok   ${name}`); }
  catch (e) { results.push([name, false]); console.log(`FAIL ${name}\n     ${e.message}`); }
}
function assert(cond, msg) { if (!cond) throw new Error(msg); }

const server = await serve();
const base = `http://127.0.0.1:${server.address().port}/`;
const args = ['--enable-unsafe-swiftshader', '--disable-background-networking', '--disable-component-update',
              '--no-first-run', '--disable-sync', '--disable-quic'];
const browser = await chromium.launch({ executablePath: findChromium(), headless: true, args });
try {
  const context = await browser.newContext({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 2,
                                             hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('[pageerror] ' + e.message));
  await page.goto(base);

  await check('the game starts and draws with WebGL2', async () => {
    await page.waitForFunction(() => window.facettaReady === true, null, { timeout: 30000 });
    await page.waitForTimeout(500);
    assert(lines.some((l) => l.includes('Drawing with OpenGL ES 3.0 (WebGL 2.0')),
           'no WebGL2 context line; console:\n' + lines.join('\n'));
    assert(!lines.some((l) => l.startsWith('[pageerror]')), 'page errors:\n' + lines.join('\n'));
  });

  await check('the canvas fills a phone screen at the device pixel ratio', async () => {
    const size = await page.evaluate(() => { const c = document.getElementById('canvas'); return [c.width, c.height]; });
    assert(size[1] >= 1200 && size[0] >= 600, `canvas backing store is ${size}`);
  });

  await check('the canvas shows a drawn scene, not a cleared screen', async () => {
    await page.waitForFunction(() => window.facettaFirstFrame > 0, null, { timeout: 30000 });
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
    const mean = () => page.evaluate(() => {
      const c = document.getElementById('canvas');
      const copy = document.createElement('canvas');
      copy.width = 45; copy.height = 80;
      const g = copy.getContext('2d');
      g.drawImage(c, 0, 0, copy.width, copy.height);
      const px = g.getImageData(0, 0, copy.width, copy.height).data;
      let sum = 0;
      for (let i = 0; i < px.length; i += 4) sum += px[i] + px[i + 1] + px[i + 2];
      return sum / (px.length / 4) / 3;
    });
    const before = await mean();
    const box = await page.locator('#canvas').boundingBox();
    const x = box.x + box.width * 0.5, y = box.y + box.height * 0.91;  // the Start button
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
    await page.waitForTimeout(80);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await page.waitForTimeout(1200);
    const after = await mean();
    assert(after < before * 0.9, `the screen did not dim for the order panel (${before.toFixed(1)} -> ${after.toFixed(1)})`);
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

  for (const extra of await import('./checks.mjs').then((m) => m.checks).catch(() => [])) {
    await check(extra.name, () => extra.run({ page, lines, assert, base }));
  }
} finally {
  await browser.close();
  server.close();
}
const failed = results.filter(([, ok]) => !ok).length;
console.log(`${results.length - failed} of ${results.length} browser checks passed`);
process.exit(failed ? 1 : 0);
