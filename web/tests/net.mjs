// A reply larger than the game takes (4 KB from the time service) is refused while it comes in,
// not read whole first: a time service that announces 10 MB, and one that sends past the cap
// without announcing a length, each then holding the connection open. The refusal must come long before the request's
// own 10 s time limit, and the browser must drop the connection. A whole reply of exactly the cap
// is taken (and then found not to be a time).
import { createServer } from 'node:http';
import { phone, openGame, waitForLine } from './harness.mjs';

const cap = 4 * 1024;  // the time service's cap
const tooLarge = 'Web request failed (reply too large)';
const replies = [
  { name: 'a time service that announces a 10 MB reply', path: '/announced', refused: true,
    head: { 'content-length': String(10 * 1024 * 1024) }, first: 'x'.repeat(1024) },
  { name: 'a time service that sends past the cap without a length', path: '/unannounced', refused: true,
    head: {}, first: 'x'.repeat(cap + 16 * 1024) },
  { name: 'a time service whose whole reply is exactly the cap', path: '/at-cap', refused: false, ends: true,
    head: { 'content-length': String(cap) }, first: 'x'.repeat(cap) },
];

function stallingServer() {
  const seen = {};
  const server = createServer((req, res) => {
    const reply = replies.find((r) => r.path === new URL(req.url, 'http://localhost').pathname);
    if (!reply) { res.writeHead(404, { 'access-control-allow-origin': '*' }); res.end(); return; }
    const visit = { dropped: false };
    (seen[reply.path] ||= []).push(visit);
    res.on('close', () => { visit.dropped = !res.writableFinished; });
    res.writeHead(200, { 'content-type': 'text/plain', 'cache-control': 'no-store',
                         'access-control-allow-origin': '*', ...reply.head });
    if (reply.ends) res.end(reply.first);
    else res.write(reply.first);  // and then nothing more: the reply never ends by itself
  });
  server.seen = seen;
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

export async function suite({ browser, base, check, assert }) {
  const server = await stallingServer();
  const port = server.address().port;
  try {
    for (const reply of replies) {
      const what = reply.refused ? 'refused at once as too large, the connection dropped' : 'taken, then not read as a time';
      await check(`${reply.name}: ${what}`, async () => {
        const context = await phone(browser);
        const page = await context.newPage();
        try {
          const visits = () => server.seen[reply.path] || [];
          await openGame(page, base, `?time-service=${encodeURIComponent(`http://127.0.0.1:${port}${reply.path}`)}`);
          for (const end = Date.now() + 10000; !visits().length && Date.now() < end;) await page.waitForTimeout(50);
          assert(visits().length, 'the game never asked the time service');
          const asked = Date.now();
          if (!reply.refused) {
            await waitForLine(page, 'the answer is not a date and time', 5000);
            assert(!page.lines.some((l) => l.includes(tooLarge)), 'a reply of exactly the cap was refused');
            return;
          }
          await waitForLine(page, tooLarge, 5000);
          assert(Date.now() - asked < 5000, 'the refusal came only after the time limit');
          assert(!page.lines.some((l) => l.includes('Web request failed (timed out)')), 'the request timed out instead');
          for (const end = Date.now() + 3000; !visits().some((v) => v.dropped) && Date.now() < end;) await page.waitForTimeout(100);
          assert(visits().some((v) => v.dropped), 'the browser kept the connection open');
        } finally {
          await context.close();
        }
      });
    }
  } finally {
    server.closeAllConnections?.();
    server.close(() => {});
  }
}
