// Makes the touches the game's autoplay driver asks for (page option ?touch-relay) as trusted
// touch events of the browser, through the DevTools protocol: the game meets them exactly as it
// meets a player's finger. The page holds the game's next frame (window.facettaHoldFrame) from
// the moment a step is relayed until its touch has reached the page, so every step lands in the
// frame after the one that asked for it, as the game's own scripted input would, and a touch
// costs one frame however slowly the browser draws: a touch move reaches a page only with the
// browser's next frame, which would otherwise be a frame of the game without it.
export class TouchMaker {
  constructor(page, { patience = 1500 } = {}) {
    this.page = page;
    this.patience = patience;  // ms a sent touch may take to reach the page before the game goes on
    this.made = 0;             // relay steps made
    this.sent = 0;             // relay steps sent
    this.down = new Map();     // finger -> touch point
    this.count = { down: 0, move: 0, up: 0 };
    this.waiting = null;       // steps known to be still to make
    this.ended = false;        // the game had ended at the last look
    this.cost = { steps: 0, send: 0, settle: 0 };  // ms spent sending the touches and waiting for their frames
  }

  // Counts the touches that reach the page (touches of the test's own apart from the relay's)
  // and holds the game's frames while a relayed step's touch has not come.
  async open() {
    this.cdp = await this.page.context().newCDPSession(this.page);
    this.made = this.sent = await this.page.evaluate((patience) => {
      const r = window.facettaTouchRelay;
      const s = window.touchesSeen = { relay: r.steps.length, own: 0, frame: window.facettaFrames | 0,
                                       sent: r.steps.length, sentAt: 0, late: 0, patience,
                                       pause: { when: null, held: false, frames: 0 } };
      // A move of two fingers in one frame comes as one event; a cancel ends every finger at once.
      const landed = (e) => {
        let n = e.type === 'touchcancel' ? 1 : e.changedTouches.length;
        const own = Math.min(n, s.own);
        s.own -= own;
        s.relay += n - own;
        s.frame = window.facettaFrames | 0;
      };
      for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel'])
        window.addEventListener(type, landed, { capture: true, passive: true });
      window.facettaHoldFrame = () => {
        // The test's own pause (pauseWhen): held from the first frame `when` is true, a frame at
        // a time as the test lets it.
        const pause = s.pause;
        if (pause.when && pause.when()) { pause.when = null; pause.held = true; }
        if (pause.held && s.relay >= r.steps.length) {
          if (pause.frames <= 0) return true;
          pause.frames--;
        }
        if (s.relay >= r.steps.length) { r.made = r.steps.length; return false; }
        // A touch the browser left out (a move to where the finger is) would hold the game for
        // ever: once every owed step was sent and none came for a while, the game goes on.
        if (s.sent >= r.steps.length && performance.now() - s.sentAt > s.patience) {
          s.late += r.steps.length - s.relay;
          s.relay = r.steps.length;
          s.frame = window.facettaFrames | 0;
          r.made = r.steps.length;
          return false;
        }
        return true;
      };
      return r.steps.length;
    }, this.patience);
  }
  async close() {
    await this.page.evaluate(() => { window.facettaHoldFrame = null; }).catch(() => {});
    if (this.cdp) await this.cdp.detach().catch(() => {});
    this.cdp = null;
  }
  // Touches the browser did not hand to the page in time (each let the game go on without it).
  late() { return this.page.evaluate(() => window.touchesSeen.late); }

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
    const started = performance.now();
    const sent = this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchCancel' ? [] : this.points() });
    // The browser answers a move once the page has run its handlers, with its next frame; the
    // wait for the touch to land (settle) covers that. A start or end goes to the page at once.
    if (type === 'touchMove') {
      const before = this.unanswered || Promise.resolve(null);
      this.unanswered = Promise.all([before, sent.then(() => null, (e) => e)]).then(([a, b]) => a || b);
    } else {
      await sent;
    }
    this.cost.send += performance.now() - started;
    this.cost.steps++;
  }

  // Waits until every touch sent has reached the page and the game has played a frame with
  // them; the same round trip brings back the steps still to make (those the game asked for in
  // that frame) and whether the game has ended. Without steps sent it waits until the game asks
  // for one, or for `idle` ms.
  async settle(idle = 250) {
    const started = performance.now();
    const answer = await this.page.evaluate(([sent, made, idle]) => new Promise((resolve) => {
      const s = window.touchesSeen, r = window.facettaTouchRelay;
      const since = performance.now();
      if (sent > s.sent) { s.sent = sent; s.sentAt = since; }
      const check = () => {
        const frames = window.facettaFrames | 0;
        const landed = s.relay >= sent && (sent === made || frames > s.frame);
        if ((landed && r.steps.length > sent) || window.facettaEnded || (landed && performance.now() - since > idle)) {
          resolve({ steps: r.steps.slice(sent), ended: !!window.facettaEnded });
        } else {
          setTimeout(check, 2);
        }
      };
      check();
    }), [this.sent, this.made, idle]);
    const refused = this.unanswered && (await this.unanswered);
    this.unanswered = null;
    if (refused) throw refused;
    this.made = this.sent;
    this.cost.settle += performance.now() - started;
    this.waiting = answer.steps;
    this.ended = answer.ended;
  }

  // Holds the game from the first frame at which `when` (a page function, given as its source)
  // is true until release(): the test then acts with the game standing still, a frame at a time
  // (its taps let one frame run after each half).
  async pauseWhen(when) {
    await this.page.evaluate((source) => { window.touchesSeen.pause = { when: eval(source), held: false, frames: 0 }; }, when);
  }
  paused() { return this.page.evaluate(() => window.touchesSeen.pause.held); }
  async release() { await this.page.evaluate(() => { window.touchesSeen.pause = { when: null, held: false, frames: 0 }; }); }

  // A tap of the test's own: down, a drawn frame, up, a drawn frame. A frame held for a step
  // the game asked for meanwhile is not waited for (the pump makes the step).
  async tapAt(x, y, finger = 9) {
    for (const action of ['down', 'up']) {
      const frames = await this.page.evaluate(() => { window.touchesSeen.own++; return window.facettaFrames | 0; });
      await this.perform({ action, x, y, finger, mouse: false });
      await this.page.waitForFunction(() => window.touchesSeen.own === 0, null, { polling: 10, timeout: 60000 });
      await this.page.evaluate(() => { window.touchesSeen.pause.frames = 1; });
      await this.page.waitForFunction((f) => {
        const s = window.touchesSeen, owed = window.facettaTouchRelay.steps.length > s.relay;
        return (window.facettaFrames | 0) > f + (s.pause.held ? 0 : 1) || owed || !!window.facettaEnded;
      }, frames, { polling: 10, timeout: 60000 });
    }
  }

  // Makes every step the game has asked for so far, then waits for the frame that has them and
  // the steps that frame asks for, for at most `budget` ms; returns how many steps it made.
  async pump(budget = 500) {
    const began = performance.now();
    let count = 0;
    do {
      const steps = this.waiting || [];
      this.waiting = null;
      for (const step of steps) await this.perform(step);
      this.sent += steps.length;
      count += steps.length;
      await this.settle();
    } while (this.waiting.length && performance.now() - began < budget);
    return count;
  }

  // Pumps until `done()` is true (checked between batches), at most `timeout` ms. `ended` tells
  // `done` whether the game had ended at the last look.
  async run(done, timeout) {
    const end = Date.now() + timeout;
    while (Date.now() < end) {
      if (await done()) return;
      await this.pump();
    }
    throw new Error('the relayed play did not finish in time');
  }
}
