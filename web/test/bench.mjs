// Figures of the browser build in headless Chromium with software WebGL: the download (as
// stored and as the server sends it), five cold loads on a phone (412 x 915 at device scale
// 2.625) on the loopback and again on the DevTools "Fast 3G" preset, each from navigation to a
// main menu that takes touches, with the median; then the frame times while the first order is
// played on a 1080 x 1920 screen.
//
//   node web/test/bench.mjs [SITE] [--loads N] [--no-3g] [--no-frames]   (after scripts/web/build.sh)
import { readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

import { bootToMenu, openBrowser, openPage, playFirstOrder } from './game_page.mjs';

const args = process.argv.slice(2);
const flag = (name) => args.includes(name);
const option = (name, fallback) => (args.includes(name) ? Number(args[args.indexOf(name) + 1]) : fallback);
const site = args.find((a, i) => !a.startsWith('--') && args[i - 1] !== '--loads') ??
             fileURLToPath(new URL('../../build/web/site', import.meta.url));
const loads = option('--loads', 5);

const PHONE = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true,
                userAgent: 'Mozilla/5.0 (Linux; Android 14; Phone) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36' };
// The DevTools preset, as DevTools defines it: 1.6 Mbit/s down, 750 kbit/s up, 150 ms round
// trip, each scaled by its own factor.
const FAST_3G = { offline: false, latency: 150 * 3.75, downloadThroughput: ((1.6 * 1000 * 1000) / 8) * 0.9,
                  uploadThroughput: ((750 * 1000) / 8) * 0.9 };

const MB = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const percentile = (sorted, p) => sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];

function downloadSizes() {
  const files = ['index.html', 'supermarket.js', 'supermarket.wasm', 'supermarket.data', 'supermarket-sounds.data'];
  let raw = 0;
  let packed = 0;
  for (const f of files) {
    const bytes = readFileSync(join(site, f));
    const gz = gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    packed += gz;
    console.log(`${f.padEnd(24)} ${MB(statSync(join(site, f)).size)}, gzip ${MB(gz)}`);
  }
  console.log(`download                 ${MB(raw)}, gzip ${MB(packed)}`);
}

// One cold load (a fresh context: no cache, no stored game, no service worker): the
// milliseconds to the menu, the bytes that came over the wire, and the page's own marks.
async function coldLoad(browser, network) {
  const phone = await openPage(browser, PHONE);
  try {
    const cdp = await phone.context.newCDPSession(phone.page);
    await cdp.send('Network.enable');
    if (network) await cdp.send('Network.emulateNetworkConditions', network);
    let wire = 0;
    cdp.on('Network.loadingFinished', (e) => { wire += e.encodedDataLength; });
    const { ms } = await bootToMenu(phone.page, sessionUrl, network ? 180000 : 60000);
    const marks = await phone.page.evaluate(() => Object.fromEntries(
      performance.getEntriesByType('mark').map((m) => [m.name, Math.round(m.startTime)])));
    return { ms, wire, marks };
  } finally {
    await phone.context.close();
  }
}

async function series(browser, label, network) {
  const runs = [];
  for (let i = 0; i < loads; ++i) runs.push(await coldLoad(browser, network));
  const list = (pick) => runs.map(pick).join(', ');
  console.log(`${label}: to a menu that takes touches ${list((r) => r.ms)} ms, median ${median(runs.map((r) => r.ms))} ms; ` +
              `${MB(median(runs.map((r) => r.wire)))} over the wire`);
  const names = Object.keys(runs[0].marks);
  for (const name of names)
    console.log(`  ${name.padEnd(24)} median ${median(runs.map((r) => r.marks[name] ?? NaN))} ms after navigation`);
  const spans = runs.map((r) => r.marks['game: first frame'] - r.marks['game: main']).filter(Number.isFinite);
  if (spans.length) console.log(`  main() to the first frame: median ${median(spans)} ms`);
}

async function frameTimes(browser) {
  const big = await openPage(browser, { viewport: { width: 1080, height: 1920 }, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  const boot = await bootToMenu(big.page, sessionUrl);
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
  await big.context.close();
}

downloadSizes();
const session = await openBrowser(site);
const sessionUrl = session.url;
try {
  await series(session.browser, `loopback, ${loads} cold loads`, null);
  if (!flag('--no-3g')) await series(session.browser, `Fast 3G, ${loads} cold loads`, FAST_3G);
  if (!flag('--no-frames')) await frameTimes(session.browser);
} finally {
  await session.close();
}
