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

  async open() { this.cdp = await this.page.context().newCDPSession(this.page); }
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
  }

  // Waits until the page has drawn a frame after `frame`.
  nextFrame(frame) {
    return this.page.waitForFunction((f) => (window.facettaFrames | 0) > f, frame, { polling: 'raf', timeout: 20000 });
  }

  // A tap of the test's own: down, one drawn frame, up, one drawn frame.
  async tapAt(x, y, finger = 9) {
    for (const action of ['down', 'up']) {
      const frame = await this.page.evaluate(() => window.facettaFrames | 0);
      await this.perform({ action, x, y, finger, mouse: false });
      await this.nextFrame(frame);
    }
  }

  // Makes every step the game has handed over so far; returns how many it made.
  async pump() {
    const steps = await this.page.evaluate((from) => {
      const r = window.facettaTouchRelay;
      return r ? r.steps.slice(from) : [];
    }, this.made);
    for (const step of steps) {
      const frame = await this.page.evaluate(() => window.facettaFrames | 0);
      await this.perform(step);
      await this.nextFrame(frame);
      this.made++;
      await this.page.evaluate((n) => { window.facettaTouchRelay.made = n; }, this.made);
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
