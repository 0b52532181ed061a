// The site's last build step, after the program is linked: the page learns the sizes of the
// program's files (its loading bar's measure), the service worker the build it keeps, and each
// file gets brotli and gzip copies beside it for the server to send to browsers that take them.
// The sounds go in one package of their own, the files end to end, their names and sizes in the
// page, which fetches it while the game boots.
//
//   node finish_site.mjs PAGE_DIR SITE_DIR SOUNDS_DIR
import { createHash } from 'node:crypto';
import { copyFileSync, readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const [pageDir, siteDir, soundsDir] = process.argv.slice(2);
const size = (name) => statSync(join(siteDir, name)).size;

const sounds = readdirSync(soundsDir).filter((name) => name.endsWith('.ogg')).sort()
  .map((name) => ({ name, bytes: readFileSync(join(soundsDir, name)) }));
writeFileSync(join(siteDir, 'supermarket-sounds.data'), Buffer.concat(sounds.map((s) => s.bytes)));

const program = ['supermarket.js', 'supermarket.wasm', 'supermarket.data', 'supermarket-sounds.data'];
const build = createHash('sha256');
for (const name of program) build.update(readFileSync(join(siteDir, name)));

const page = readFileSync(join(pageDir, 'index.html'), 'utf8')
  .replace('0 /*@WASM_BYTES@*/', String(size('supermarket.wasm')))
  .replace('0 /*@DATA_BYTES@*/', String(size('supermarket.data')))
  .replace('[] /*@SOUND_FILES@*/', JSON.stringify(sounds.map((s) => [s.name, s.bytes.length])));
writeFileSync(join(siteDir, 'index.html'), page);
const worker = readFileSync(join(pageDir, 'service-worker.js'), 'utf8').replace('@BUILD@', build.digest('hex').slice(0, 16));
writeFileSync(join(siteDir, 'service-worker.js'), worker);
for (const name of ['manifest.webmanifest', 'icon-192.png', 'icon-512.png']) copyFileSync(join(pageDir, name), join(siteDir, name));

for (const name of [...program, 'index.html', 'service-worker.js', 'manifest.webmanifest']) {
  const bytes = readFileSync(join(siteDir, name));
  writeFileSync(join(siteDir, name + '.br'), brotliCompressSync(bytes, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  }));
  writeFileSync(join(siteDir, name + '.gz'), gzipSync(bytes, { level: 9 }));
}
