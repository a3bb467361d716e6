// Where the browser build's first drawn frame goes: opens the game in a phone-sized page (390 x 844
// CSS pixels, device pixel ratio 3) several times and prints, per visit, when each file had
// arrived, when the WebAssembly module was compiled and started, when the runtime was ready, and
// the first drawn frame, all in ms after navigation began; then the medians.
// A first visit is a fresh browser profile (nothing cached); a second visit is the same page
// loaded again (its service worker and the browser's compiled-code cache in place).
// Needs web/dist (web/build --no-serve) and web/node_modules (web/test installs it).
// Run: node bench/web/first_frame.mjs [RUNS] [OTHER_DIST]; pin it for figures that mean something,
// e.g. taskset -c 4-6 node bench/web/first_frame.mjs 7. With OTHER_DIST (a copy of an older
// web/dist) the two builds take turns, visit by visit, so that both meet the same machine load.
import { launch, serve, phone, openGame } from '../../web/tests/harness.mjs';

import path from 'node:path';

const runs = Number(process.argv[2]) || 5;
const other = process.argv[3] ? path.resolve(process.argv[3]) : null;

// Stamps taken in the page as it loads.
function watchStart() {
  window.benchStart = {};
  const stamp = (name) => { if (!(name in window.benchStart)) window.benchStart[name] = performance.now(); };
  const wrap = (name) => {
    const real = WebAssembly[name];
    if (!real) return;
    WebAssembly[name] = function (...args) {
      stamp(name + ' called');
      return real.apply(this, args).then((r) => { stamp(name + ' done'); return r; });
    };
  };
  wrap('instantiateStreaming');
  wrap('instantiate');
  let ready;
  Object.defineProperty(window, 'facettaReady', {
    configurable: true,
    get: () => ready,
    set: (v) => { ready = v; stamp('runtime ready'); },
  });
  for (const level of ['log', 'warn', 'error']) {
    const real = console[level];
    console[level] = function (...args) {
      const text = String(args[0]);
      if (/^\[\w+\] Drawing with /.test(text)) stamp('context made');
      return real.apply(this, args);
    };
  }
}

async function visit(page, base, again) {
  if (again) await page.reload(); else await openGame(page, base);
  await page.waitForFunction(() => window.facettaFirstFrame > 0, null, { timeout: 60000 });
  return page.evaluate(() => {
    const out = { ...window.benchStart };
    for (const e of performance.getEntriesByType('resource')) {
      const name = e.name.split('/').pop();
      if (/^facetta\.(js|wasm|data)$/.test(name)) out[name + ' arrived'] = e.responseEnd;
    }
    out['first frame'] = window.facettaFirstFrame;
    return out;
  });
}

function median(values) {
  const s = values.filter((v) => Number.isFinite(v)).sort((a, b) => a - b);
  return s.length ? s[Math.floor((s.length - 1) / 2)] : NaN;
}

function table(title, rows) {
  const names = [...new Set(rows.flatMap((r) => Object.keys(r)))].sort((a, b) => median(rows.map((r) => r[a])) - median(rows.map((r) => r[b])));
  console.log(title);
  for (const n of names) {
    const all = rows.map((r) => r[n]);
    console.log(`  ${n.padEnd(28)} median ${median(all).toFixed(0).padStart(5)} ms   (${all.map((v) => (v === undefined ? '-' : v.toFixed(0))).join(' ')})`);
  }
}

const builds = [{ name: 'web/dist', server: await serve(), first: [], second: [] }];
if (other) builds.push({ name: other, server: await serve(0, other), first: [], second: [] });
const browser = await launch();
try {
  for (let i = 0; i < runs; ++i) {
    for (const build of i % 2 ? [...builds].reverse() : builds) {
      const base = `http://127.0.0.1:${build.server.address().port}/`;
      const context = await phone(browser, { width: 390, height: 844, ratio: 3 });
      await context.addInitScript(watchStart);
      const page = await context.newPage();
      build.first.push(await visit(page, base, false));
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 }).catch(() => {});
      await page.waitForTimeout(500);
      build.second.push(await visit(page, base, true));
      await context.close();
    }
  }
} finally {
  await browser.close();
  for (const build of builds) build.server.close();
}
for (const build of builds) {
  table(`web/first-frame (${build.name}): first visit, ${runs} runs (ms after navigation)`, build.first);
  table(`web/first-frame (${build.name}): visit again, ${runs} runs`, build.second);
}
