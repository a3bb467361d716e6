// Frame rates of the browser build in headless Chromium on a phone-sized page (390 x 844 CSS
// pixels): on the home screen, and while the autoplay driver swipes cuts through the stone and
// rubs it polished.
// Each row is one page set-up: device pixel ratio 1, ratio 3 drawing every device pixel, and
// ratio 3 with the game's own cap on drawing pixels. Needs web/dist (web/build --no-serve) and
// web/node_modules (web/test installs it). Run: node bench/web/frame_rate.mjs [--cutting]
// (--cutting also times the autoplay's swipes and its polishing, several hundred frames each:
// minutes on a busy machine).
// The browser draws with SwiftShader on the CPU, so the figures follow the machine's load.
import { launch, serve, phone, openGame, waitForLine } from '../../web/tests/harness.mjs';

const setups = [
  { name: 'ratio 1', ratio: 1, full: false },
  { name: 'ratio 3, every device pixel', ratio: 3, full: true },
  { name: 'ratio 3, capped', ratio: 3, full: false },
];

function summary(intervals, seconds, frames) {
  const sorted = [...intervals].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] || 0;
  return `${(frames / seconds).toFixed(1).padStart(5)} fps, frame median ${at(0.5).toFixed(0).padStart(4)} ms, ` +
         `p95 ${at(0.95).toFixed(0).padStart(4)} ms, worst ${(sorted[sorted.length - 1] || 0).toFixed(0).padStart(4)} ms`;
}

// Frames the game drew and the times between them, over `ms` or until `until` resolves.
async function measure(page, until) {
  const start = await page.evaluate(() => { window.benchTimes = []; return [window.facettaFrames, performance.now()]; });
  await until();
  const [frames, now, times] = await page.evaluate(() => [window.facettaFrames, performance.now(), window.benchTimes]);
  const intervals = times.slice(1).map((t, i) => t - times[i]);
  return summary(intervals, (now - start[1]) / 1000, frames - start[0]);
}

const withCutting = process.argv.includes('--cutting');
const server = await serve();
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await launch();
try {
  for (const setup of setups) {
    const context = await phone(browser, { width: 390, height: 844, ratio: setup.ratio });
    await context.addInitScript((full) => {
      if (full) window.facettaFullResolution = true;
      window.benchTimes = [];
      const tick = (t) => { window.benchTimes.push(t); requestAnimationFrame(tick); };
      requestAnimationFrame(tick);
    }, setup.full);
    const page = await context.newPage();
    await openGame(page, base, withCutting ? '?autoplay=1&seed=7' : '');
    const size = await page.evaluate(() => [canvas.width, canvas.height]);
    await page.waitForTimeout(1000);
    const home = await measure(page, () => page.waitForTimeout(4000));
    console.log(`web/frames/${setup.name} (${size[0]} x ${size[1]} pixels)`);
    console.log(`  home screen: ${home}`);
    if (withCutting) {
      await waitForLine(page, 'chose diamond kind', 600000);
      console.log(`  cutting:     ${await measure(page, () => waitForLine(page, 'cut the stone with', 600000))}`);
      console.log(`  polishing:   ${await measure(page, () => waitForLine(page, 'polished the stone', 900000))}`);
    }
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
