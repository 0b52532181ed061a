// The browser build on a phone in headless Chromium (software WebGL): it boots to the main
// menu with a picture on the canvas, the first order is played to the win screen with real
// touches (taps and drags) and the driver's clicks, the money it earned survives a reload, and
// the console shows no error on the way; after the touches the sound is on.
//
//   node --test web/test/          (after scripts/web/build.sh; SITE=folder to test another)
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { bootToMenu, money, openBrowser, openPage, playFirstOrder } from './game_page.mjs';

const site = process.env.SITE ?? fileURLToPath(new URL('../../build/web/site', import.meta.url));
let session;
let view;

before(async () => {
  session = await openBrowser(site);
  view = await openPage(session.browser);
});
after(async () => session?.close());

// Distinct colours on a grid over the page's picture, and the share of the most common one.
async function pictureVariety(page) {
  const png = (await page.screenshot()).toString('base64');
  return page.evaluate(async (data) => {
    const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
    const image = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const canvas = new OffscreenCanvas(image.width, image.height);
    const g = canvas.getContext('2d');
    g.drawImage(image, 0, 0);
    const { data: px } = g.getImageData(0, 0, image.width, image.height);
    const counts = new Map();
    let samples = 0;
    for (let y = 0; y < image.height; y += 7)
      for (let x = 0; x < image.width; x += 7) {
        const i = (y * image.width + x) * 4;
        const key = (px[i] << 16) | (px[i + 1] << 8) | px[i + 2];
        counts.set(key, (counts.get(key) ?? 0) + 1);
        ++samples;
      }
    return { colours: counts.size, commonest: Math.max(...counts.values()) / samples };
  }, png);
}

const coins = (prefs) => JSON.parse(prefs._data).money;

test('boots to the main menu and draws it', { timeout: 180000 }, async () => {
  const boot = await bootToMenu(view.page, session.url);
  assert.match(boot.first, /MainMenu\/.*Play/);
  const picture = await pictureVariety(view.page);
  // A blank or one-colour canvas has a handful of colours; the menu over the store has hundreds.
  assert.ok(picture.colours > 50, `only ${picture.colours} colours on the page`);
  assert.ok(picture.commonest < 0.6, `${Math.round(picture.commonest * 100)}% of the page is one colour`);
  view.first = boot.first;
  assert.deepEqual(view.errors, []);
});

test('touches play the first order to the win screen, and a reload keeps the money', { timeout: 600000 }, async () => {
  assert.ok(view.first, 'the game did not boot');
  const before = coins(await money(view.page));
  const given = await playFirstOrder(view, view.first);
  assert.ok(given.some((c) => c.startsWith('tap ')), 'no product was tapped');
  assert.ok(given.some((c) => c.startsWith('press ')), 'nothing was dragged into the box');
  assert.ok(given.some((c) => /\/Win\/.*Continue/.test(c)), 'the win screen never offered Continue');
  // The browser holds sound back until a touch (as a phone's does); SDL resumes it on the first.
  const sound = await view.page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'no sound device');
  assert.equal(sound, 'running');
  const earned = coins(await money(view.page));
  assert.ok(earned > before, `the money went from ${before} to ${earned}`);

  await view.page.waitForFunction(() => !Module.savingNow());
  const again = await bootToMenu(view.page, session.url);  // the same page, loaded again
  assert.match(again.first, /MainMenu\/.*Play/);
  assert.equal(coins(await money(view.page)), earned);
  assert.deepEqual(view.errors, []);
});
