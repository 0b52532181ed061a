// The browser build in headless Chromium, as the tests and the benchmark use it: the site
// served on the loopback, a phone's screen with touch, the console watched, and the game
// driven through the page's driver bridge (Module.driveGame) or by real touches.
import { execFileSync } from 'node:child_process';
import { chromium, devices } from 'playwright-core';
import { serve } from './serve.mjs';

// Chromium from PATH (Debian's package); null when there is none.
export function findChromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {}
  }
  return null;
}

export async function openBrowser(site) {
  const { server, url } = await serve(site);
  const browser = await chromium.launch({
    executablePath: findChromium(),
    args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--autoplay-policy=user-gesture-required'],
  });
  return {
    url,
    browser,
    async close() {
      await browser.close();
      server.close();
    },
  };
}

// A page on a phone (Pixel 7 unless `device` says otherwise) whose console errors are kept.
export async function openPage(browser, device = devices['Pixel 7'], context = null) {
  const ctx = context ?? (await browser.newContext({ ...device }));
  const page = await ctx.newPage();
  const errors = [];
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
  });
  page.on('pageerror', (e) => errors.push(e.message));
  const touch = await ctx.newCDPSession(page);
  return { context: ctx, page, errors, touch };
}

// One driver line, its answer; a line left unanswered for `limitMs` fails, saying which.
export const drive = (page, line, limitMs = 60000) =>
  page.evaluate(([l, ms]) => Promise.race([
    Module.driveGame(l),
    new Promise((_, fail) => setTimeout(() => fail(new Error(`no answer to "${l}" within ${ms} ms`)), ms)),
  ]), [line, limitMs]);

// Until the next animation frame after `count` frames have been drawn.
export const frames = (page, count = 1) =>
  page.evaluate(
    (n) => new Promise((done) => { const step = () => (n-- > 0 ? requestAnimationFrame(step) : done()); step(); }),
    count);

// Loads the page and waits until the game's own player would press something on the main
// menu: it is up and takes touches. The milliseconds from navigation to then.
export async function bootToMenu(page, url, limitMs = 60000) {
  const start = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun, null, { timeout: limitMs });
  for (;;) {
    const answer = await drive(page, 'autoplay');
    if (answer.next && !answer.next.startsWith('wait')) return { ms: Date.now() - start, first: answer.next };
    if (answer.next === null) throw new Error('the game player stopped before the menu: ' + answer.failure);
    if (Date.now() - start > limitMs) throw new Error('no main menu within ' + limitMs + ' ms');
    await frames(page, 2);
  }
}

// Screen pixels of the driver (origin bottom-left) to the page's CSS pixels.
async function toPage(page, x, y) {
  return page.evaluate(([px, py]) => {
    const c = Module.canvas;
    const r = c.getBoundingClientRect();
    return { x: (px * r.width) / c.width + r.left, y: ((c.height - py) * r.height) / c.height + r.top };
  }, [x, y]);
}

const TOUCH_TYPES = { press: 'touchStart', move: 'touchMove', release: 'touchEnd' };

async function touchAt(session, page, type, x, y) {
  const at = await toPage(page, x, y);
  await session.send('Input.dispatchTouchEvent', {
    type,
    touchPoints: type === 'touchEnd' ? [] : [{ x: at.x, y: at.y, id: 1 }],
  });
  await frames(page, 1);
}

// Gives one driver command: taps and drags as real touches on the page, the rest (waits,
// clicks on named widgets) through the driver.
export async function give(view, command) {
  const [word, x, y] = command.split(' ');
  if (word === 'tap') {
    await touchAt(view.touch, view.page, 'touchStart', Number(x), Number(y));
    await touchAt(view.touch, view.page, 'touchEnd', Number(x), Number(y));
    return { ok: true };
  }
  if (TOUCH_TYPES[word]) {
    await touchAt(view.touch, view.page, TOUCH_TYPES[word], Number(x), Number(y));
    return { ok: true };
  }
  return drive(view.page, command);
}

// Plays on with the game's own player (the first order, to the win screen and back to the
// menu), starting with `first`; the commands given, in order.
export async function playFirstOrder(view, first, limit = 4000) {
  const given = [];
  for (let command = first; command; command = (await drive(view.page, 'autoplay')).next) {
    const answer = await give(view, command);
    if (!answer.ok) throw new Error(`"${command}" failed: ${answer.error}`);
    given.push(command);
    if (given.length > limit) throw new Error('the first order took more than ' + limit + ' commands');
  }
  return given;
}

export async function money(page) {
  const { prefs } = await drive(page, 'prefs');
  return prefs;
}
