// Makes the touches the game's autoplay driver asks for (page option ?touch-relay) as trusted
// touch events of the browser, through the DevTools protocol, one step per drawn frame: the game
// meets them exactly as it meets a player's finger.
export class TouchMaker {
  constructor(page) {
    this.page = page;
    this.made = 0;
    this.down = new Map();  // finger -> touch point
    this.count = { down: 0, move: 0, up: 0 };
    this.waiting = null;  // steps known to be still to make
    this.ended = false;   // the game had ended at the last look
    this.cost = { steps: 0, send: 0, settle: 0 };  // ms spent sending the touches and waiting for their frames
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
    const started = performance.now();
    const sent = this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchCancel' ? [] : this.points() });
    // The browser hands a move to the page with its next frame and answers once the page has
    // run its handlers, most of two frames in software WebGL: the wait for the frame that has
    // the move (settle) covers that. A start or end goes to the page at once; it is waited for,
    // so that a tap's two halves never meet in one frame.
    if (type === 'touchMove') this.unanswered = sent.then(() => null, (e) => e);
    else await sent;
    this.cost.send += performance.now() - started;
    this.cost.steps++;
    ++this.sent;
  }

  // Waits until the page has the touch just made and has drawn a frame since (the game met it
  // there); a move the browser left out as no change gives up after a few frames. Then counts
  // `made` relay steps as made. Returns the frame the touch came in. The same round trip brings
  // back the steps still to make and whether the game has ended (every round trip waits for the
  // page's frame in hand, a few tenths of a second in software WebGL).
  async settle(made = -1) {
    const started = performance.now();
    const answer = await this.page.evaluate(([sent, made]) => new Promise((resolve) => {
      const since = window.facettaFrames | 0;
      const check = () => {
        const seen = window.touchesSeen, frames = window.facettaFrames | 0;
        if ((seen.count >= sent && frames > seen.frame) || frames > since + 3) {
          const r = window.facettaTouchRelay;
          if (made >= 0) r.made = made;
          resolve({ frame: seen.count >= sent ? seen.frame : frames, steps: made >= 0 ? r.steps.slice(made) : null,
                    ended: !!window.facettaEnded });
        } else {
          setTimeout(check, 4);
        }
      };
      check();
    }), [this.sent, made]);
    const refused = this.unanswered && (await this.unanswered);
    this.unanswered = null;
    if (refused) throw refused;
    this.cost.settle += performance.now() - started;
    if (answer.steps) this.waiting = answer.steps;
    this.ended = answer.ended;
    return answer.frame;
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
  async pump(budget = 500) {
    let steps = this.waiting;
    this.waiting = null;
    if (!steps) {
      const answer = await this.page.evaluate((from) => {
        const r = window.facettaTouchRelay;
        return { steps: r ? r.steps.slice(from) : [], ended: !!window.facettaEnded };
      }, this.made);
      steps = answer.steps;
      this.ended = answer.ended;
    }
    // Steps keep coming while the game plays a gesture: back to the caller now and then.
    const began = performance.now();
    let count = 0;
    while (steps && steps.length && performance.now() - began < budget) {
      const step = steps[0];
      if (this.last && step.queued && step.frame - this.last.frame > 1) {
        const due = this.last.madeAt + (step.frame - this.last.frame);
        await this.page.waitForFunction((f) => (window.facettaFrames | 0) >= f, due, { polling: 'raf', timeout: 60000 });
      }
      await this.perform(step);
      this.made++;
      count++;
      this.last = { frame: step.frame, madeAt: await this.settle(this.made) };
      steps = this.waiting;
      this.waiting = null;
    }
    if (steps && steps.length) this.waiting = steps;
    return count;
  }

  // Pumps until `done()` is true (checked between batches), at most `timeout` ms. `ended` tells
  // `done` whether the game had ended at the last look.
  async run(done, timeout, every = 30) {
    const end = Date.now() + timeout;
    while (Date.now() < end) {
      if (await done()) return;
      if (!(await this.pump())) await new Promise((r) => setTimeout(r, every));
    }
    throw new Error('the relayed play did not finish in time');
  }
}
