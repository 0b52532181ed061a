// A static server for the built site, on the loopback only: `node serve.mjs DIR [PORT]` prints
// the address. Imported by the browser tests, which start it on a free port.
//
// A file with a compressed copy beside it (NAME.br, NAME.gz, written by the build) goes out as
// that copy, with its encoding, to a browser that takes it. Each answer carries a tag of the
// file's version, so a browser that already holds it (the service worker checking for a new
// build) is answered "not modified" without the body.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};
// Best first.
const ENCODINGS = [{ name: 'br', suffix: '.br' }, { name: 'gzip', suffix: '.gz' }];

const accepts = (header, name) => (header ?? '').split(',').some((part) => part.trim().split(';')[0] === name);

async function fileVersion(file) {
  try {
    const s = await stat(file);
    return s.isFile() ? s : null;
  } catch {
    return null;
  }
}

// Resolves with the server and its address once it listens; port 0 takes a free one.
export function serve(dir, port = 0) {
  const root = resolve(dir);
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = normalize(join(root, path === '/' ? 'index.html' : path));
    if (!file.startsWith(root + '/') || ENCODINGS.some((e) => file.endsWith(e.suffix))) {
      response.writeHead(403).end();
      return;
    }
    const plain = await fileVersion(file);
    if (!plain) {
      response.writeHead(404).end();
      return;
    }
    let chosen = { file, version: plain, encoding: null };
    for (const e of ENCODINGS) {
      if (!accepts(request.headers['accept-encoding'], e.name)) continue;
      const version = await fileVersion(file + e.suffix);
      if (version && version.mtimeMs >= plain.mtimeMs) {
        chosen = { file: file + e.suffix, version, encoding: e.name };
        break;
      }
    }
    const tag = `"${plain.size.toString(36)}-${Math.round(plain.mtimeMs).toString(36)}-${chosen.encoding ?? 'identity'}"`;
    const headers = { 'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream', 'Cache-Control': 'no-cache',
                      'ETag': tag, 'Vary': 'Accept-Encoding' };
    if (chosen.encoding) headers['Content-Encoding'] = chosen.encoding;
    if (request.headers['if-none-match'] === tag) {
      response.writeHead(304, headers).end();
      return;
    }
    try {
      const body = await readFile(chosen.file);
      headers['Content-Length'] = body.length;
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => done({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const { url } = await serve(process.argv[2] ?? '.', Number(process.argv[3] ?? 8080));
  console.log(`The game is at ${url} (Ctrl-C stops the server)`);
}
