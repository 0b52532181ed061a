// The browser build as a phone's web page, in headless Chromium: one loading bar that only moves
// forward and hides the boot; asleep (silent, no frames) while the page is hidden and paused on
// return; a turned phone asked to turn back, the game asleep under it; the log's levels kept in
// the console; vibration through the browser; a page that cannot save still plays and says why;
// an installable site that plays offline after the first visit.
//
//   node --test web/test/page.test.mjs    (after scripts/web/build.sh; SITE=folder to test another)
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { devices } from 'playwright-core';

import { bootToMenu, drive, frames, give, openBrowser, openPage, playFirstOrder } from './game_page.mjs';

const site = process.env.SITE ?? fileURLToPath(new URL('../../build/web/site', import.meta.url));
let session;

before(async () => { session = await openBrowser(site); });
after(async () => session?.close());

// A fresh phone (no cache, no stored game) with the console kept by level.
async function phone(setup = async () => {}, device = devices['Pixel 7']) {
  const view = await openPage(session.browser, device);
  view.console = [];
  view.page.on('console', (m) => view.console.push({ type: m.type(), text: m.text() }));
  await setup(view);
  return view;
}

// Plays on with the game's own player until `until(command)` holds for a command it gave.
async function playUntil(view, first, until, limit = 400) {
  for (let command = first, n = 0; command; command = (await drive(view.page, 'autoplay')).next, ++n) {
    const answer = await give(view, command);
    if (!answer.ok) throw new Error(`"${command}" failed: ${answer.error}`);
    if (until(command)) return;
    if (n > limit) throw new Error('the game player never did what the test waits for');
  }
  throw new Error('the game player stopped first');
}

const hide = (page, hidden) => page.evaluate((h) => {
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);

// Whether the driver answers within `ms`: it answers only from a frame the game steps.
async function answersWithin(page, ms) {
  return page.evaluate((limit) => Promise.race([
    Module.driveGame('prefs').then(() => true),
    new Promise((done) => setTimeout(() => done(false), limit)),
  ]), ms);
}

const pauseShowing = async (page) => {
  const { objects } = await drive(page, 'dump');
  const find = (list) => list.some((o) => (o.name === 'Pause' && o.active) || find(o.children ?? []));
  return find(objects);
};

test('one loading bar from the first paint to the menu, only moving forward, with nothing drawn under it',
  { timeout: 120000 }, async () => {
    const view = await phone(async ({ page }) => page.addInitScript(() => {
      window.barWidths = [];
      document.addEventListener('DOMContentLoaded', () => {
        const fill = document.getElementById('fill');
        new MutationObserver(() => window.barWidths.push(parseFloat(fill.style.width) || 0))
          .observe(fill, { attributes: true, attributeFilter: ['style'] });
      });
    }));
    await bootToMenu(view.page, session.url);
    await view.page.waitForFunction(() => document.getElementById('loading').classList.contains('done'));
    const widths = await view.page.evaluate(() => window.barWidths);
    assert.ok(widths.length > 5, `the bar moved only ${widths.length} times`);
    widths.forEach((w, i) => assert.ok(i === 0 || w >= widths[i - 1], `the bar ran back from ${widths[i - 1]}% to ${w}%`));
    assert.equal(widths.at(-1), 100);
    const marks = await view.page.evaluate(() => Object.fromEntries(
      performance.getEntriesByType('mark').map((m) => [m.name, m.startTime])));
    assert.ok(marks['game: first picture'] >= marks['game: menu up'], 'the game drew before its menu was up');
    assert.deepEqual(view.errors, []);
    await view.context.close();
  });

test('the console carries the log at its own levels, and no WebGL error', { timeout: 120000 }, async () => {
  const view = await phone();
  await bootToMenu(view.page, session.url);
  const info = view.console.filter((m) => m.text.startsWith('[info]'));
  assert.ok(info.length > 0, 'no info line was logged');
  assert.deepEqual(info.filter((m) => m.type !== 'log').map((m) => `${m.type}: ${m.text}`), []);
  assert.deepEqual(view.console.filter((m) => m.text.startsWith('[warning]') && m.type !== 'warning'), []);
  await frames(view.page, 10);  // the menu drawn
  assert.deepEqual(view.console.filter((m) => /GL_INVALID|WebGL:/.test(m.text)).map((m) => m.text), []);
  await view.context.close();
});

test('the game boots while its sounds are still on their way, and takes them when they come', { timeout: 120000 }, async () => {
  let release;
  const held = new Promise((done) => { release = done; });
  const view = await phone(async (v) => {
    await v.page.route('**/supermarket-sounds.data', async (route) => { await held; await route.continue(); });
  });
  const complaints = () => view.console.filter((m) => (m.type === 'warning' || m.type === 'error') &&
                                                      /Audio\/SFX|sounds|may not be found/.test(m.text)).map((m) => m.text);
  await bootToMenu(view.page, session.url);
  assert.deepEqual(complaints(), [], 'a sound still on its way is not missing');
  release();
  await view.page.waitForFunction(() => {
    try { return FS.stat('/content/Audio/SFX/Supermarket.ogg').size > 0; } catch (e) { return false; }
  });
  await frames(view.page, 30);  // the clips loaded from their files
  assert.deepEqual(complaints(), []);
  await view.context.close();
});

test('hidden, the game saves, falls silent and stands still; back in an order, it waits under the pause dialog',
  { timeout: 240000 }, async () => {
    const view = await phone();
    const { first } = await bootToMenu(view.page, session.url);
    await playUntil(view, first, (c) => c.startsWith('tap '));  // a real touch: the sound is on
    const sound = () => view.page.evaluate(() => Module.SDL2.audioContext.state);
    assert.equal(await sound(), 'running');

    await hide(view.page, true);
    assert.equal(await sound(), 'suspended');
    assert.equal(await answersWithin(view.page, 1000), false, 'the game stepped frames while hidden');
    await view.page.waitForFunction(() => !Module.savingNow());

    await hide(view.page, false);
    await view.page.waitForFunction(() => Module.SDL2.audioContext.state === 'running');
    assert.equal(await answersWithin(view.page, 5000), true);
    await frames(view.page, 20);
    assert.ok(await pauseShowing(view.page), 'no pause dialog after the return');
    assert.deepEqual(view.errors, []);
    await view.context.close();
  });

test('a phone on its side is asked to turn back, and the game sleeps until it does', { timeout: 120000 }, async () => {
  const view = await phone();
  await bootToMenu(view.page, session.url);
  const turnShown = () => view.page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');
  assert.equal(await turnShown(), false);
  await view.page.setViewportSize({ width: 915, height: 412 });
  await view.page.waitForFunction(() => getComputedStyle(document.getElementById('turn')).display !== 'none');
  assert.equal(await answersWithin(view.page, 1000), false, 'the game played on under the overlay');
  await view.page.setViewportSize({ width: 412, height: 915 });
  assert.equal(await turnShown(), false);
  assert.equal(await answersWithin(view.page, 5000), true);
  await view.context.close();
});

test('a button press vibrates the phone through the browser while the settings say so', { timeout: 120000 }, async () => {
  const view = await phone(async ({ page }) => page.addInitScript(() => {
    window.felt = [];
    navigator.vibrate = (ms) => { window.felt.push(ms); return true; };
  }));
  await bootToMenu(view.page, session.url);
  const felt = () => view.page.evaluate(() => window.felt);
  const press = async (path) => {
    // As a player does, wait while the input blocker is up (a dialog closing, a save being
    // stored holds the game still): up to two seconds of frames.
    let answer;
    for (let tries = 0; tries < 60; ++tries) {
      answer = await drive(view.page, `click Main/Canvas/${path}`);
      if (answer.ok || !/would reach Main\/Canvas\/Raycast/.test(answer.error ?? '')) break;
      await frames(view.page, 2);
    }
    assert.ok(answer.ok, `${path}: ${answer.error}`);
    await frames(view.page, 30);
  };
  await press('MainMenu/TopBar/Action');    // the settings: a pulse
  await press('Settings/Dialog/Panel/Vibration');  // off: one last pulse
  await press('Settings/Dialog/Panel/Accept');     // none now
  assert.deepEqual(await felt(), [25, 25]);
  await press('MainMenu/TopBar/Action');
  assert.deepEqual(await felt(), [25, 25]);
  await view.context.close();
});

test('a save holds the game still until the browser has stored it', { timeout: 120000 }, async () => {
  const view = await phone();
  await bootToMenu(view.page, session.url);
  await drive(view.page, 'click Main/Canvas/MainMenu/TopBar/Action');  // the settings
  await frames(view.page, 30);
  // The browser's storage takes its time.
  await view.page.evaluate(() => {
    const sync = FS.syncfs;
    FS.syncfs = (populate, done) => sync.call(FS, populate, (err) => setTimeout(() => done(err), 1500));
  });
  const switched = await drive(view.page, 'click Main/Canvas/Settings/Dialog/Panel/Sound');  // saved at once
  assert.ok(switched.ok, switched.error);
  assert.equal(await view.page.evaluate(() => Module.savingNow()), true);
  assert.equal(await answersWithin(view.page, 800), false, 'the game went on before its save was stored');
  await view.page.waitForFunction(() => !Module.savingNow());
  assert.equal(await answersWithin(view.page, 3000), true);
  assert.deepEqual(view.errors, []);
  await view.context.close();
});

// A storage that cannot keep the game: the page says so, the game starts and plays an order.
const BROKEN_STORAGE = [
  { what: 'no IndexedDB at all', says: /IndexedDB is off/, setup: () => { delete window.indexedDB; } },
  {
    what: 'writes refused for a full quota',
    says: /storage for this site is full/,
    setup: () => {
      IDBObjectStore.prototype.put = function () { throw new DOMException('the quota is used up', 'QuotaExceededError'); };
    },
  },
];
for (const broken of BROKEN_STORAGE) {
  test(`with ${broken.what}, the game starts, plays and says its progress cannot be kept`, { timeout: 600000 }, async () => {
    const view = await phone(async ({ page }) => page.addInitScript(broken.setup));
    const { first } = await bootToMenu(view.page, session.url);
    await playFirstOrder(view, first);
    const said = view.console.filter((m) => m.type === 'error').map((m) => m.text);
    assert.ok(said.some((t) => broken.says.test(t)), `the page never said why: ${said.join(' | ')}`);
    // The player reads it too, on the game's saving banner.
    const { objects: [banner] } = await drive(view.page, 'dump Main/Canvas/SavingBanner/Banner');
    assert.ok(banner.active, 'no saving banner on screen');
    const reason = banner.children.find((c) => c.name === 'Reason');
    assert.match(reason.texts.join(' '), broken.says);
    const others = view.errors.filter((t) => !/cannot be saved|cannot be kept|could not be saved/.test(t));
    assert.deepEqual(others, []);
    await view.context.close();
  });
}

test('the site is installable, and after one visit it boots and plays offline', { timeout: 600000 }, async () => {
  const view = await phone();
  await bootToMenu(view.page, session.url);
  const cdp = await view.context.newCDPSession(view.page);
  const manifest = await cdp.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, []);
  const parsed = JSON.parse(manifest.data);
  assert.equal(parsed.display, 'fullscreen');
  assert.equal(parsed.orientation, 'portrait');
  assert.deepEqual(parsed.icons.map((i) => i.sizes), ['192x192', '512x512']);
  // The worker takes the page over once it has kept the site.
  await view.page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 60000 });
  // The test's browser profile is a private one, which no site can be installed from.
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors.filter((e) => e.errorId !== 'in-incognito'), []);

  await view.context.setOffline(true);
  const { first } = await bootToMenu(view.page, session.url);
  const given = await playFirstOrder(view, first);
  assert.ok(given.some((c) => /\/Win\/.*Continue/.test(c)), 'the order was not played to the win screen');
  assert.deepEqual(view.errors, []);
  await view.context.close();
});

test('in a desktop window wider than tall, the game stands upright in the middle at full height', { timeout: 120000 }, async () => {
  const view = await phone(async () => {}, { viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 });
  await bootToMenu(view.page, session.url);
  await frames(view.page, 10);
  const png = (await view.page.screenshot()).toString('base64');
  const colourAt = (points) => view.page.evaluate(async ([data, at]) => {
    const image = await createImageBitmap(new Blob([Uint8Array.from(atob(data), (c) => c.charCodeAt(0))], { type: 'image/png' }));
    const g = new OffscreenCanvas(image.width, image.height).getContext('2d');
    g.drawImage(image, 0, 0);
    return at.map(([x, y]) => Array.from(g.getImageData(x, y, 1, 1).data.slice(0, 3)));
  }, [png, points]);
  const sides = await colourAt([[40, 360], [1240, 360], [40, 40], [1240, 700]]);
  for (const c of sides) assert.deepEqual(c, [0x21, 0x41, 0x8f]);
  // 720 tall at 9 by 16 is 405 wide: the picture ends 437 px from either edge.
  const inside = await colourAt([[440, 500], [640, 500], [838, 500]]);
  for (const c of inside) assert.notDeepEqual(c, [0x21, 0x41, 0x8f]);
  await view.context.close();
});

// Random moments from a seed the failure names, so that a failing run can be played again.
function moments(seed) {
  let state = seed >>> 0;
  return (upTo) => {
    state = (state * 1664525 + 1013904223) >>> 0;
    return Math.floor((state / 2 ** 32) * upTo);
  };
}

test('once the box is packed, reloads at any moment before the next order pay that order exactly once',
  { timeout: 900000 }, async () => {
    const seed = Number(process.env.RELOAD_SEED ?? Date.now() % 100000);
    const randomMs = moments(seed);
    const view = await phone();
    const { first } = await bootToMenu(view.page, session.url);
    const record = async () => JSON.parse((await drive(view.page, 'prefs')).prefs._data);
    const before = await record();
    await playUntil(view, first, (c) => /Pack/.test(c));
    const seen = [];
    for (let reload = 0; reload < 20; ++reload) {
      // The first while the box closes or the win screen shows, the others in the menu that follows.
      await view.page.waitForTimeout(randomMs(reload === 0 ? 4000 : 1500));
      await bootToMenu(view.page, session.url);
      const now = await record();
      seen.push({ money: now.money, level: now.level, lastOrder: now.lastOrder });
    }
    const paid = seen[0].money - before.money;
    assert.ok(paid > 0, `seed ${seed}: the packed order was never paid (${JSON.stringify(seen)})`);
    // Counted: the next order of the day, or (the day's last order) the next day from its start.
    const counted = seen[0].level === before.level ? seen[0].lastOrder === before.lastOrder + 1
                                                   : seen[0].level === before.level + 1 && seen[0].lastOrder === 0;
    assert.ok(counted, `seed ${seed}: the packed order was not counted (${JSON.stringify({ before, after: seen[0] })})`);
    assert.deepEqual(seen, seen.map(() => seen[0]), `seed ${seed}: every reload shows the order paid once`);
    await view.context.close();
  });

test('a page kept for offline play takes a new build once the server has one', { timeout: 300000 }, async () => {
  const copy = mkdtempSync(join(tmpdir(), 'site-'));
  cpSync(site, copy, { recursive: true });
  const served = await openBrowser(copy);
  try {
    const view = await openPage(served.browser);
    await bootToMenu(view.page, served.url);
    await view.page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 60000 });
    // A new build: another page and another worker (their compressed copies are now older, so
    // the server sends the new files as they are).
    const page = join(copy, 'index.html');
    writeFileSync(page, readFileSync(page, 'utf8').replace('<title>', '<meta name="build" content="next"><title>'));
    const worker = join(copy, 'service-worker.js');
    writeFileSync(worker, readFileSync(worker, 'utf8').replace(/const BUILD = '[^']*'/, "const BUILD = 'next'"));
    const build = () => view.page.evaluate(() => document.querySelector('meta[name=build]')?.content ?? 'first');
    let seen = 'first';
    for (let load = 0; load < 5 && seen !== 'next'; ++load) {
      await bootToMenu(view.page, served.url);
      await view.page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r && r.update()));
      seen = await build();
    }
    assert.equal(seen, 'next', 'the new build never reached the page');
    assert.deepEqual(view.errors, []);
    await view.context.close();
  } finally {
    await served.close();
    rmSync(copy, { recursive: true, force: true });
  }
});
