// Figures of the browser build in headless Chromium with software WebGL: the download, the
// time from navigation to a main menu that takes touches (on a phone, Pixel 7), and the frame
// times while the first order is played on a 1080 x 1920 screen.
//
//   node web/test/bench.mjs [SITE]     (after scripts/web/build.sh)
import { statSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { readFileSync } from 'node:fs';

import { bootToMenu, openBrowser, openPage, playFirstOrder } from './game_page.mjs';

const site = process.argv[2] ?? fileURLToPath(new URL('../../build/web/site', import.meta.url));
const files = ['index.html', 'supermarket.js', 'supermarket.wasm', 'supermarket.data'];
let raw = 0;
let packed = 0;
for (const f of files) {
  const bytes = readFileSync(join(site, f));
  const gz = gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  packed += gz;
  console.log(`${f.padEnd(18)} ${(statSync(join(site, f)).size / 1e6).toFixed(2)} MB, gzip ${(gz / 1e6).toFixed(2)} MB`);
}
console.log(`download           ${(raw / 1e6).toFixed(2)} MB, gzip ${(packed / 1e6).toFixed(2)} MB`);

const percentile = (sorted, p) => sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
const session = await openBrowser(site);
try {
  const boots = [];
  for (let i = 0; i < 3; ++i) {
    const phone = await openPage(session.browser);
    boots.push((await bootToMenu(phone.page, session.url)).ms);
    await phone.context.close();
  }
  console.log(`page load to main menu (Pixel 7): ${boots.join(', ')} ms`);

  const big = await openPage(session.browser, {
    viewport: { width: 1080, height: 1920 }, deviceScaleFactor: 1, isMobile: true, hasTouch: true,
  });
  const boot = await bootToMenu(big.page, session.url);
  await big.page.evaluate(() => {
    window.frameTimes = [];
    let last = performance.now();
    const tick = (now) => { window.frameTimes.push(now - last); last = now; requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
  });
  const start = Date.now();
  await playFirstOrder(big, boot.first);
  const times = (await big.page.evaluate(() => window.frameTimes)).slice(1).sort((a, b) => a - b);
  const mean = times.reduce((a, b) => a + b, 0) / times.length;
  console.log(`1080 x 1920: menu after ${boot.ms} ms; the first order in ${((Date.now() - start) / 1000).toFixed(1)} s, ` +
              `${times.length} frames: mean ${mean.toFixed(1)} ms, median ${percentile(times, 50).toFixed(1)} ms, ` +
              `95th ${percentile(times, 95).toFixed(1)} ms`);
} finally {
  await session.close();
}
