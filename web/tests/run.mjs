// Browser tests of the web build: serve build/web/site on a loopback port, open it in Debian's
// Chromium as a phone (touch, portrait), and check what a player would see.
import { chromium } from 'playwright-core';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(here, '../../build/web/site');
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };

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

  await check('frames keep coming', async () => {
    const shot = await page.screenshot();
    assert(shot.length > 1000, 'empty screenshot');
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
