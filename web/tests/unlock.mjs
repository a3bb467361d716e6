// A phone browser starts a page's sound only after the player touches it: the game's audio
// context waits, suspended, and the first touch wakes it. Headless Chromium lets any page play,
// so the page here holds every new audio context the way a phone does.
import { phone, openGame, canvasPoint, tap, waitFor } from './harness.mjs';

export async function suite({ browser, base, check, assert }) {
  await check('the first touch starts the sound: the audio context goes from suspended to running', async () => {
    const context = await phone(browser);
    await context.addInitScript(() => {
      const Original = window.AudioContext;
      window.AudioContext = class extends Original {
        constructor(...args) { super(...args); this.suspend(); }
      };
    });
    const page = await context.newPage();
    try {
      await openGame(page, base);
      const state = () => page.evaluate(() => (AL.currentCtx && AL.currentCtx.audioCtx ? AL.currentCtx.audioCtx.state : 'none'));
      // The sound starts up between the frames after the first.
      await waitFor('an audio context', async () => (await state()) !== 'none', 10000, 100);
      await page.waitForTimeout(500);
      assert(await state() === 'suspended', `before any touch the audio context is ${await state()}`);
      await tap(page, ...(await canvasPoint(page, 0.5, 0.5)));
      await waitFor('a running audio context', async () => (await state()) === 'running', 5000, 100);
      // The sounds are made after the first frame, between frames: the music comes and loops.
      const music = () => page.evaluate(() => {
        const ctx = AL.currentCtx;
        for (const s of Object.values((ctx && ctx.sources) || {})) {
          const clip = s && s.bufQueue && s.bufQueue[0] && s.bufQueue[0].audioBuf;
          if (s.looping && s.state === 0x1012 /* AL_PLAYING */ && clip && clip.duration > 5) return clip.duration;
        }
        return 0;
      });
      await waitFor('the music to play in a loop', music, 20000, 250);
    } finally {
      await context.close();
    }
  });
}
