// Makes the touches the game's autoplay driver asks for (page option ?touch-relay) as trusted
// touch events of the browser, through the DevTools protocol, one step per drawn frame: the game
// meets them exactly as it meets a player's finger.
export class TouchMaker {
  constructor(page) {
    this.page = page;
    this.made = 0;
    this.down = new Map();  // finger -> touch point
    this.count = { down: 0, move: 0, up: 0 };
  }

  // Counts the touch events the page receives, and the frame each came in, so that a step is
  // known to have reached the game without a round trip of its own.
  async open() {
    this.cdp = await this.page.context().newCDPSession(this.page);
    this.sent = await this.page.evaluate(() => {
      if (!window.touchesSeen) {
        window.touchesSeen = { count: 0, frame: 0 };
        for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel'])
          window.addEventListener(type, () => { touchesSeen.count++; touchesSeen.frame = window.facettaFrames | 0; },
                                  { capture: true, passive: true });
      }
      return window.touchesSeen.count;
    });
  }
  async close() { if (this.cdp) await this.cdp.detach().catch(() => {}); this.cdp = null; }

  points() { return [...this.down.values()]; }

  async perform(step) {
    if (step.mouse || step.action === 'back') throw new Error(`the relay asked for a ${step.mouse ? 'mouse' : step.action} step`);
    const point = { x: step.x, y: step.y, id: step.finger, radiusX: 4, radiusY: 4, force: 1 };
    let type;
    if (step.action === 'down') { this.down.set(step.finger, point); type = 'touchStart'; }
    else if (step.action === 'move') { this.down.set(step.finger, point); type = 'touchMove'; }
    else if (step.action === 'up') { this.down.delete(step.finger); type = 'touchEnd'; }
    else { this.down.clear(); type = 'touchCancel'; }
    this.count[step.action] = (this.count[step.action] || 0) + 1;
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchCancel' ? [] : this.points() });
    ++this.sent;
  }

  // Waits until the page has the touch just made and has drawn a frame since (the game met it
  // there); a move the browser left out as no change gives up after a few frames. Then counts
  // `made` relay steps as made. Returns the frame the touch came in.
  settle(made = -1) {
    return this.page.evaluate(([sent, made]) => new Promise((resolve) => {
      const since = window.facettaFrames | 0;
      const check = () => {
        const seen = window.touchesSeen, frames = window.facettaFrames | 0;
        if ((seen.count >= sent && frames > seen.frame) || frames > since + 3) {
          if (made >= 0) window.facettaTouchRelay.made = made;
          resolve(seen.count >= sent ? seen.frame : frames);
        } else {
          setTimeout(check, 4);
        }
      };
      check();
    }), [this.sent, made]);
  }

  // A tap of the test's own: down, one drawn frame, up, one drawn frame.
  async tapAt(x, y, finger = 9) {
    for (const action of ['down', 'up']) {
      await this.perform({ action, x, y, finger, mouse: false });
      await this.settle();
    }
  }

  // Makes every step the game has handed over so far; returns how many it made, each in a frame
  // of its own. A step that came while earlier ones still waited keeps its spacing in frames
  // from the one before (a held finger stays down as long as the game asked): a test that falls
  // behind does not squeeze a hold into a tap. A step that came when all were made is the game's
  // own next move after its wait, and is made at once.
  async pump() {
    const steps = await this.page.evaluate((from) => {
      const r = window.facettaTouchRelay;
      return r ? r.steps.slice(from) : [];
    }, this.made);
    for (const step of steps) {
      if (this.last && step.queued && step.frame - this.last.frame > 1) {
        const due = this.last.madeAt + (step.frame - this.last.frame);
        await this.page.waitForFunction((f) => (window.facettaFrames | 0) >= f, due, { polling: 'raf', timeout: 60000 });
      }
      await this.perform(step);
      this.made++;
      this.last = { frame: step.frame, madeAt: await this.settle(this.made) };
    }
    return steps.length;
  }

  // Pumps until `done()` is true (checked between batches), at most `timeout` ms.
  async run(done, timeout, every = 30) {
    const end = Date.now() + timeout;
    while (Date.now() < end) {
      if (await done()) return;
      if (!(await this.pump())) await new Promise((r) => setTimeout(r, every));
    }
    throw new Error('the relayed play did not finish in time');
  }
}
