// What the browser tests share: a loopback server for web/dist, Debian's Chromium through
// playwright-core, a phone-shaped context, real touches through the DevTools protocol, and reads
// of what the page keeps in IndexedDB.
import { chromium } from 'playwright-core';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { crc32, deflateSync } from 'node:zlib';
import { existsSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
export const site = path.resolve(here, '../dist');
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
                '.svg': 'image/svg+xml', '.png': 'image/png' };

function findChromium() {
  if (process.env.FACETTA_CHROMIUM) return process.env.FACETTA_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try { return execFileSync('which', [name]).toString().trim(); } catch { /* next */ }
  }
  throw new Error('no Chromium on PATH (install Debian\'s chromium or set FACETTA_CHROMIUM)');
}

export const timePath = '/MobileGames/time.php';

// Serves web/dist (or the build in `root`) on 127.0.0.1, and the time service at `timePath`. `port` 0 picks a free one; a server can be closed and opened
// again on the same port (same origin: same IndexedDB and service worker) to play "offline".
export function serve(port = 0, root = site) {
  const sockets = new Set();
  const server = createServer(async (req, res) => {
    const url = new URL(req.url, 'http://localhost');
    if (url.pathname === timePath) {
      // The daily rewards' time service: the time now in UTC, as "YYYY-MM-DD HH:MM:SS".
      res.writeHead(200, { 'content-type': 'text/plain', 'cache-control': 'no-store' });
      res.end(new Date().toISOString().slice(0, 19).replace('T', ' '));
      return;
    }
    const rel = url.pathname === '/' ? 'index.html' : decodeURIComponent(url.pathname.slice(1));
    const file = path.resolve(root, rel);
    if (!file.startsWith(root + path.sep) || !existsSync(file)) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, { 'content-type': types[path.extname(file)] || 'application/octet-stream',
                         'cache-control': 'no-cache' });
    res.end(await readFile(file));
  });
  server.on('connection', (s) => { sockets.add(s); s.on('close', () => sockets.delete(s)); });
  server.closeNow = () => new Promise((resolve) => {
    for (const s of sockets) s.destroy();
    server.close(() => resolve());
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

export async function launch() {
  const args = ['--enable-unsafe-swiftshader', '--disable-background-networking', '--disable-component-update',
                '--no-first-run', '--disable-sync', '--disable-quic'];
  return chromium.launch({ executablePath: findChromium(), headless: true, args });
}

export function assert(cond, msg) { if (!cond) throw new Error(msg); }

// A phone held upright: touch on, the given CSS size and device pixel ratio.
export function phone(browser, { width = 360, height = 640, ratio = 2 } = {}) {
  return browser.newContext({ viewport: { width, height }, deviceScaleFactor: ratio, hasTouch: true, isMobile: true });
}

// Opens the game (with page options in `query`, e.g. '?frames=1') and waits for its first frame.
// The page's console lines are collected in `page.lines`.
export async function openGame(page, base, query = '') {
  if (!page.lines) {
    page.lines = [];
    page.on('console', (m) => page.lines.push(m.text()));
    page.on('pageerror', (e) => page.lines.push('[pageerror] ' + e.message));
  }
  await page.goto(base + query);
  await waitForGame(page);
}

export async function waitForGame(page) {
  await page.waitForFunction(() => window.facettaReady === true, null, { timeout: 30000 });
  await page.waitForFunction(() => window.facettaFirstFrame > 0 || window.facettaEnded, null, { timeout: 30000 });
}

// Starts the game again with `server` gone, from the offline copy its service worker keeps:
// waits until the worker controls the page and is ready, closes the server, reloads and waits
// for the game's first frame; throws unless the game made its drawing context again.
export async function restartOffline(page, server) {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  await server.closeNow();
  page.lines.length = 0;
  await page.reload();
  await waitForGame(page);
  await page.waitForTimeout(1000);
  assert(page.lines.some((l) => l.includes('Drawing with OpenGL ES 3.0')), 'the game did not start offline:\n' + page.lines.join('\n'));
}

export async function waitForLine(page, part, timeout = 15000) {
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    if (page.lines.some((l) => l.includes(part))) return;
    await page.waitForTimeout(100);
  }
  throw new Error(`no console line with "${part}"; console:\n` + page.lines.slice(-40).join('\n'));
}

// A trusted tap (touch start, a short hold, touch end) at CSS pixels of the page.
export async function tap(page, x, y, hold = 80) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
  await page.waitForTimeout(hold);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// A point of the canvas given as fractions of its width and height from the top left.
export async function canvasPoint(page, fx, fy) {
  const box = await page.locator('#canvas').boundingBox();
  return [box.x + box.width * fx, box.y + box.height * fy];
}

// Where the home screen's Start button is, as a fraction of the canvas's height: above the
// banner's strip at the bottom of the 9:16 column.
export const START_Y = 0.845;

// The mean brightness of the drawn canvas, read at a small size.
export function canvasMean(page) {
  return page.evaluate(() => {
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
}

// The canvas's mean brightness once it has fallen below `share` of `before` (a panel that dims
// the screen has eased in), or the last one read when `timeout` ms pass first: panels ease in
// over a number of frames, and a software renderer on a busy machine draws few a second.
export async function dimmedMean(page, before, share, timeout = 6000) {
  const end = Date.now() + timeout;
  let now = await canvasMean(page);
  while (now >= before * share && Date.now() < end) {
    await page.waitForTimeout(150);
    now = await canvasMean(page);
  }
  return now;
}

// A file of the data folder as IndexedDB holds it (the page's IDBFS mount), as text; null when
// IndexedDB has no such file. This is what the next visit will find.
export function storedText(page, name) {
  return page.evaluate((name) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/facetta/data');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); resolve(null); return; }
      const get = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').get('/facetta/data/' + name);
      get.onerror = () => { db.close(); reject(get.error); };
      get.onsuccess = () => {
        db.close();
        const v = get.result;
        resolve(v && v.contents ? new TextDecoder().decode(v.contents) : null);
      };
    };
  }), name);
}

// The stored integer settings as IndexedDB holds them ({} when nothing is stored yet).
export async function storedInts(page) {
  const text = await storedText(page, 'settings.json');
  return text ? (JSON.parse(text).int || {}) : {};
}

export async function waitFor(what, fn, timeout = 15000, every = 200) {
  const end = Date.now() + timeout;
  let last;
  while (Date.now() < end) {
    last = await fn();
    if (last) return last;
    await new Promise((r) => setTimeout(r, every));
  }
  throw new Error(`timed out waiting for ${what}`);
}

// Writes the data folder before a visit: opens the page with ?frames=1 (the game runs one frame
// and ends, so it writes nothing after this), writes the files through the page's file system and
// syncs them to IndexedDB. `files` maps names to strings or byte arrays; `ints` become the stored
// settings, in the form the game writes them.
export async function seedStore(page, base, { ints = {}, files = {} } = {}) {
  await openGame(page, base, '?frames=1');
  await page.waitForFunction(() => window.facettaEnded, null, { timeout: 15000 });
  const sorted = Object.fromEntries(Object.entries(ints).sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0)));
  const all = { 'settings.json': JSON.stringify({ int: sorted, string: {} }, null, 2) + '\n' };
  Object.assign(all, files);
  await page.evaluate((all) => new Promise((resolve, reject) => {
    for (const [name, data] of Object.entries(all)) {
      FS.writeFile('/facetta/data/' + name, typeof data === 'string' ? data : new Uint8Array(data));
    }
    FS.syncfs(false, (err) => (err ? reject(err) : resolve()));
  }), all);
}

// A square PNG of one colour (RGB), e.g. a gallery photo.
export function pngBytes(side = 64, [r, g, b] = [124, 196, 217]) {
  const chunk = (type, data) => {
    const out = Buffer.alloc(12 + data.length);
    out.writeUInt32BE(data.length, 0);
    out.write(type, 4, 'latin1');
    data.copy(out, 8);
    out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
    return out;
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(side, 0);
  header.writeUInt32BE(side, 4);
  header[8] = 8;  // bits per channel
  header[9] = 2;  // RGB
  const row = Buffer.alloc(1 + 3 * side);
  for (let x = 0; x < side; ++x) row.set([r, g, b], 1 + 3 * x);
  const rows = Buffer.concat(Array.from({ length: side }, () => row));
  const png = Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
                             chunk('IDAT', deflateSync(rows)), chunk('IEND', Buffer.alloc(0))]);
  return Array.from(png);
}
