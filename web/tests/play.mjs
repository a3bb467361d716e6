// Two whole levels on a phone, played by trusted touches only: the game's autoplay driver says
// where a finger goes (?touch-relay) and this test makes every touch through the browser's input
// pipeline, so the game meets them exactly as a player's. One shelf order (the first level) and
// one worn order (the second), keeping one photo, into the third level; then a reload finds the
// game as it was, and the offline copy starts it again. Runs on its own server (its own origin:
// its own IndexedDB and service worker), which it stops for the offline part. The page holds the
// game's frames while a touch is on its way (touches.mjs), so a touch costs one frame, and the
// game draws a quarter of the pixels: a few minutes in software WebGL.
import { mkdirSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { serve, openGame, waitForGame, restartOffline, storedInts, waitFor, timePath } from './harness.mjs';
import { TouchMaker } from './touches.mjs';

export const shots = process.env.FACETTA_PHONE_SHOTS || path.join(os.tmpdir(), 'facetta-phone');

// Page-side observers of the phone features the game uses: Web Share (answers as `shareAnswer`
// says) and vibration.
function observePhoneFeatures() {
  window.shareCalls = [];
  window.vibrations = [];
  window.shareAnswer = 'shared';
  Object.defineProperty(navigator, 'canShare', { configurable: true, value: (data) => !!(data && data.files && data.files.length) });
  Object.defineProperty(navigator, 'share', {
    configurable: true,
    value: async (data) => {
      const file = data.files[0];
      const bytes = new Uint8Array(await file.arrayBuffer());
      const be = (i) => ((bytes[i] << 24) | (bytes[i + 1] << 16) | (bytes[i + 2] << 8) | bytes[i + 3]) >>> 0;
      window.shareCalls.push({ isFile: file instanceof File, name: file.name, type: file.type, size: file.size,
                               signature: Array.from(bytes.slice(0, 8)), width: be(16), height: be(20),
                               title: data.title, text: data.text });
      if (window.shareAnswer === 'denied') throw new DOMException('Permission denied', 'NotAllowedError');
    },
  });
  Object.defineProperty(navigator, 'vibrate', { configurable: true, value: (ms) => { window.vibrations.push(ms); return true; } });
}

const phoneProfile = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
// Stored settings that are the player's game and must come back after a reload.
const keptKeys = /^(coinSaveId|levelSaveId|ImageCountId|blockSaveID\d+|priceSaveID\d+|floorLevelSaveIDx.*|wallPaperLevelSaveIDx.*|prize.*|shareSaveCode|.*[Dd]ay.*|.*SId)$/;

export async function suite({ browser, check, assert }) {
  mkdirSync(shots, { recursive: true });
  const server = await serve();
  const port = server.address().port;
  const base = `http://127.0.0.1:${port}/`;
  const context = await browser.newContext(phoneProfile);
  await context.addInitScript(observePhoneFeatures);
  // Software WebGL draws a few frames a second at the phone's 780 x 1688 drawing pixels; half a
  // drawing pixel a CSS pixel (195 x 422) draws three times as many and changes nothing the game
  // does: its layout and its touches go by the screen's own size.
  await context.addInitScript(() => { window.facettaDrawingRatio = 0.5; });
  const page = await context.newPage();
  const seen = { played: false, shares: [], vibrations: [], stored: null, photo: null, frames: {} };
  let shot = 0;
  const snap = async (what) => {
    const file = path.join(shots, `${String(++shot).padStart(2, '0')}-${what}.png`);
    // At CSS pixels: the game draws fewer than that (see facettaDrawingRatio), and every device
    // pixel would be nine times the picture to encode.
    await page.screenshot({ path: file, scale: 'css' });
    return file;
  };

  try {
    await check('phone: two whole levels by trusted touches, a shelf order and a worn order, keeping one photo, into the next level', async () => {
      // Fixed game time per frame: the play is the same however fast the browser draws.
      // A larger step shortens the play in frames: the autoplay waits by game time.
      const query = `?autoplay=2&touch-relay&fixed-dt=0.0666667&seed=7&time-service=${encodeURIComponent(base + timePath.slice(1))}`;
      // The orders alternate between shelf and worn with every start of the game (the first
      // level is always a shelf order): a player who looked in once before playing gets a
      // worn order next.
      await openGame(page, base);
      await snap('first-look');
      await openGame(page, base, query);
      await snap('home');
      const maker = new TouchMaker(page);
      const playStart = await page.evaluate(() => [performance.now(), window.facettaFrames | 0]);
      await maker.open();
      let read = 0, deniedShare = 'not yet';
      const mark = async (name) => { seen.frames[name] = await page.evaluate(() => [performance.now(), window.facettaFrames | 0]); };
      try {
        await maker.run(async () => {
          for (; read < page.lines.length; ++read) {
            const line = page.lines[read];
            const m = /^autoplay: level (\d+): (\w+)/.exec(line) || /^autoplay: level (\d+) (completed)/.exec(line);
            if (!m) continue;
            if (/gave up|not built/.test(line)) throw new Error(line);
            await mark(`${m[1]}-${m[2]}`);
            await snap(`level${m[1]}-${m[2]}`);
          }
          // On the second end screen the player shares too, and the browser says no. The game
          // stands still from the frame its buttons show until the share is pressed: the
          // autoplay presses Next a few frames after they show.
          if (deniedShare === 'not yet' && seen.frames['2-fitted']) {
            await maker.pauseWhen(`() => !!(window.facettaObjectRect('ShareButton') && window.facettaObjectRect('NextLevelButton'))`);
            deniedShare = 'waiting';
          }
          if (deniedShare === 'waiting' && (await maker.paused())) {
            const share = await page.evaluate(() => window.facettaObjectRect('ShareButton'));
            await snap('level2-end');
            await page.evaluate(() => { window.shareAnswer = 'denied'; });
            await maker.tapAt(share.x, share.y);
            await maker.release();
            deniedShare = 'pressed';
          }
          if (deniedShare === 'pressed' && page.lines.some((l) => l.includes('Share: the browser did not share the picture (NotAllowedError)'))) {
            deniedShare = 'logged';
          }
          return maker.ended;
        }, 20 * 60 * 1000);
      } finally {
        await maker.close();
      }
      const playEnd = await page.evaluate(() => [performance.now(), window.facettaFrames | 0]);
      const played = playEnd[0] - playStart[0], frames = playEnd[1] - playStart[1];
      const log = page.lines.join('\n');
      assert(page.lines.includes('autoplay: played 2 levels'), 'the two levels were not played:\n' + page.lines.slice(-30).join('\n'));
      assert(/autoplay: level 1: mounted the diamond in/.test(log), 'the first level was not a shelf order mounted in a holder');
      assert(/autoplay: level 2: fitted \d+ diamonds/.test(log), 'the second level was not a worn order fitted on the hand');
      assert(/autoplay: level 1 completed/.test(log) && /autoplay: level 2 completed/.test(log), 'a level did not reach its end');
      const relay = await page.evaluate(() => ({ steps: window.facettaTouchRelay.steps.length, made: window.facettaTouchRelay.made,
                                                  late: window.touchesSeen.late }));
      assert(relay.steps > 50 && relay.made === relay.steps, `touches asked ${relay.steps}, made ${relay.made}`);
      assert(maker.count.down === maker.count.up + 1 || maker.count.down === maker.count.up,
             `touch starts ${maker.count.down} and ends ${maker.count.up} do not pair`);
      assert(deniedShare === 'logged', `the denied share on the second end screen: ${deniedShare}`);
      assert(!page.lines.some((l) => l.startsWith('[pageerror]')), 'page errors:\n' + log);
      seen.shares = await page.evaluate(() => window.shareCalls);
      seen.vibrations = await page.evaluate(() => window.vibrations);
      await waitFor('the storage syncer to be idle', () => page.evaluate(() => !facettaStorage.busy && !facettaStorage.again));
      seen.stored = await storedInts(page);
      seen.photo = await page.evaluate(() => { try { return Array.from(FS.readFile('/facetta/data/shared0_img.png')); } catch { return null; } });
      assert(seen.stored.levelSaveId === 3, `the stored level is ${seen.stored.levelSaveId}, not the third`);
      assert(seen.stored.ImageCountId === 1 && seen.photo && seen.photo.length > 1000, 'no kept photo in the gallery');
      seen.played = true;
      const t = (a, b) => (seen.frames[a] && seen.frames[b] ? (seen.frames[b][0] - seen.frames[a][0]) / Math.max(1, seen.frames[b][1] - seen.frames[a][1]) : NaN);
      console.log(`     frame time: cutting ${t('1-chose', '1-cut').toFixed(0)} ms, polishing ${t('1-cut', '1-polished').toFixed(0)} ms ` +
                  `(level 1; level 2: ${t('2-chose', '2-cut').toFixed(0)} / ${t('2-cut', '2-polished').toFixed(0)} ms); ` +
                  `polished in ${page.lines.map((l) => /level (\d): polished .* in (\d+) sweeps/.exec(l)).filter(Boolean).map((m) => m[2]).join(' and ')} sweeps; ` +
                  `${relay.made} touch steps made, each ${(maker.cost.send / maker.cost.steps).toFixed(0)} ms to send and ` +
                  `${(maker.cost.settle / maker.cost.steps).toFixed(0)} ms until a frame had it (${relay.late} came too late); ` +
                  `${frames} frames in ${(played / 60000).toFixed(1)} min; ` +
                  `screenshots in ${shots}`);
    });

    await check('phone: the share press hands Web Share the photo as a PNG file of the whole screen', async () => {
      assert(seen.played, 'the levels were not played');
      assert(seen.shares.length === 2, `${seen.shares.length} calls of navigator.share (one shared, one denied)`);
      const canvas = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
      for (const s of seen.shares) {
        assert(s.isFile && s.type === 'image/png' && /\.png$/.test(s.name), `shared ${JSON.stringify(s)}`);
        assert(s.signature.join(',') === '137,80,78,71,13,10,26,10', 'the shared file is not a PNG');
        assert(s.width === canvas[0] && s.height === canvas[1], `shared ${s.width} x ${s.height}, the screen is ${canvas.join(' x ')}`);
        assert(s.title === 'Facetta' && s.text === 'Lets Create', `subject "${s.title}", text "${s.text}"`);
      }
      assert(seen.stored.shareSaveCode === 1, 'the first share that was made did not pay its bonus');
    });

    await check('phone: the presses vibrate for the times the game gives them', async () => {
      assert(seen.played, 'the levels were not played');
      const counts = {};
      for (const ms of seen.vibrations) counts[ms] = (counts[ms] || 0) + 1;
      // The order panel's gallery slot 50, Go 45, each step change 75, colour swatches 35,
      // picking up and putting down a diamond 40, keeping the photo 35 and the keep panel 50.
      for (const ms of [50, 45, 75, 35, 40]) assert(counts[ms] > 0, `no ${ms} ms vibration: ${JSON.stringify(counts)}`);
      assert(counts[75] >= 4, `the step changes vibrated ${counts[75] | 0} times`);
      assert(Object.keys(counts).every((ms) => Number(ms) > 0), `odd vibrations: ${JSON.stringify(counts)}`);
    });

    await check('phone: a reload finds the coins, level, gallery photo and stored settings as they were', async () => {
      assert(seen.played, 'the levels were not played');
      page.lines.length = 0;
      // A gallery photo earns a coin every few seconds of the home screen: the settings are read
      // as the game found them, at its first frame, and the HUD in game time (a fixed step a
      // frame) before the first coin can come, however slowly the browser draws.
      await page.goto(base + '?touch-relay&fixed-dt=0.0666667');
      await waitForGame(page);
      const [resume, now] = await page.evaluate(() => [window.facettaFirstFrame,
                                                       JSON.parse(FS.readFile('/facetta/data/settings.json', { encoding: 'utf8' })).int]);
      await page.waitForFunction(() => (window.facettaFrames | 0) >= 15, null, { timeout: 30000 });
      const shows = await page.evaluate(() => ({ coins: window.facettaObjectText('CoinsText'), level: window.facettaObjectText('LevelNumberText') }));
      await snap('reloaded');
      // The third level is played as customer 4 (the count skips 3 until it is done).
      assert(shows.level === 'Customer 4', `the HUD reads "${shows.level}" after the reload`);
      assert(shows.coins === String(seen.stored.coinSaveId), `the HUD shows ${shows.coins} coins, ${seen.stored.coinSaveId} were kept`);
      const changed = Object.keys(seen.stored).filter((k) => keptKeys.test(k) && now[k] !== seen.stored[k]);
      assert(changed.length === 0, 'changed by the reload: ' + changed.map((k) => `${k} ${seen.stored[k]} -> ${now[k]}`).join(', '));
      const photo = await page.evaluate(() => Array.from(FS.readFile('/facetta/data/shared0_img.png')));
      assert(photo.join() === seen.photo.join(), 'the gallery photo came back different');
      console.log(`     resumed after reload: first drawn frame ${(resume / 1000).toFixed(2)} s after navigation`);
    });

    await check('phone: offline after that, the game starts again from its service worker and keeps the saved game', async () => {
      assert(seen.played, 'the levels were not played');
      await restartOffline(page, server);
      const level = await page.evaluate(() => window.facettaObjectText('LevelNumberText'));
      assert(level === 'Customer 4', `offline the HUD reads "${level}"`);
      await snap('offline');
    });
  } finally {
    await context.close();
    await server.closeNow();
  }
}
