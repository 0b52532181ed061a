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

// The console lines a page keeps for a failure's report: the latest of the game's log.
const LOG_KEPT = 40;

// A page on a phone (Pixel 7 unless `device` says otherwise) whose console errors are kept, and
// the latest console lines of any level (`log`).
export async function openPage(browser, device = devices['Pixel 7'], context = null) {
  const ctx = context ?? (await browser.newContext({ ...device }));
  const page = await ctx.newPage();
  const errors = [];
  const log = [];
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
    log.push(`${m.type()}: ${m.text()}`);
    if (log.length > LOG_KEPT) log.shift();
  });
  page.on('pageerror', (e) => errors.push(e.message));
  const touch = await ctx.newCDPSession(page);
  return { context: ctx, page, errors, log, touch };
}

// One driver line, its answer; a line left unanswered for `limitMs` fails, saying which.
export const drive = (page, line, limitMs = 60000) =>
  page.evaluate(([l, ms]) => Promise.race([
    Module.driveGame(l),
    new Promise((_, fail) => setTimeout(() => fail(new Error(`no answer to "${l}" within ${ms} ms`)), ms)),
  ]), [line, limitMs]);

// Until the next animation frame after `count` frames have been drawn; a page that draws none
// for `limitMs` fails, saying so.
export const frames = (page, count = 1, limitMs = 60000) =>
  page.evaluate(([n, ms]) => new Promise((done, fail) => {
    const timer = setTimeout(() => fail(new Error(`no animation frame within ${ms} ms`)), ms);
    const step = () => (n-- > 0 ? requestAnimationFrame(step) : (clearTimeout(timer), done()));
    step();
  }), [count, limitMs]);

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

// How long one turn of the play loop (a command given and the next one asked for) may take:
// many times the slowest seen on a starved two-core machine, and short of any test's time
// limit, so that a loop standing still fails and says where.
const TURN_LIMIT_MS = 45000;
// The turns a failure shows.
const TURNS_KEPT = 30;
// The whole order, however slow the machine: the first order takes 20 s on two cores.
const ORDER_LIMIT_MS = 180000;

// `promise`, or a failure once `ms` have passed without it.
function within(promise, ms, what) {
  let timer;
  const late = new Promise((_, fail) => { timer = setTimeout(() => fail(new Error(`${what}: no end within ${ms} ms`)), ms); });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

// Why a play loop stopped, for people: the commands last given (with the game's frame and
// clock at each answer, and the wall time each turn took), what the game's player says of
// itself, and the latest lines of the game's log.
async function stoppedPlaying(view, why, turns) {
  const player = await drive(view.page, 'autoplay state', 5000).then((a) => a.state, (e) => `no answer: ${e.message}`);
  return new Error([
    why,
    `the last commands (wall ms, then the game's frame and clock after each):`,
    ...turns.map((t) => `  ${String(t.ms).padStart(6)} ms  frame ${t.frame ?? '?'}  ${t.time?.toFixed(2) ?? '?'} s  ${t.command}${t.times > 1 ? ` (x${t.times}, the last shown)` : ''}${t.hit ? ' -> ' + JSON.stringify(t.hit) : ''}`),
    `the game's player: ${JSON.stringify(player)}`,
    `the page's log, latest last:`,
    ...view.log.map((l) => '  ' + l),
  ].join('\n'));
}

// Plays on with the game's own player (the first order, to the win screen and back to the
// menu), starting with `first`; the commands given, in order. A player that stops on a failure
// of its own, gives more than `limit` commands (an order takes about 60), takes longer than
// ORDER_LIMIT_MS, or a turn of the loop that stands still, fails with the story so far.
export async function playFirstOrder(view, first, limit = 1000) {
  const given = [];
  const turns = [];
  const began = Date.now();
  for (let command = first; command;) {
    const start = Date.now();
    let next;
    try {
      const answer = await within(give(view, command), TURN_LIMIT_MS, `"${command}"`);
      if (!answer.ok) throw new Error(`"${command}" failed: ${answer.error}`);
      given.push(command);
      next = await within(drive(view.page, 'autoplay'), TURN_LIMIT_MS, 'the next command');
      const turn = { command, ms: Date.now() - start, frame: next.frame, time: next.time, hit: answer.hit, times: 1 };
      // A command given over and over (a wait, mostly) is one line of the story, with its count.
      if (turns.at(-1)?.command === command) turn.times += turns.pop().times;
      turns.push(turn);
      if (turns.length > TURNS_KEPT) turns.shift();
      if (next.failure) throw new Error(`the game's player stopped: ${next.failure}`);
      if (given.length > limit) throw new Error(`the first order took more than ${limit} commands`);
      if (Date.now() - began > ORDER_LIMIT_MS) throw new Error(`the first order took more than ${ORDER_LIMIT_MS} ms`);
    } catch (e) {
      throw await stoppedPlaying(view, e.message, turns);
    }
    command = next.next;
  }
  return given;
}

export async function money(page) {
  const { prefs } = await drive(page, 'prefs');
  return prefs;
}
