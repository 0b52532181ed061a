// Keeps the site for offline play: each build's files under a cache named after the build, so
// that a page always runs one build's program with the same build's data. A new build is
// fetched in the background when the server has one, and the next load runs it.
const BUILD = '@BUILD@';
const CACHE = 'supermarket-' + BUILD;
const FILES = ['./', 'index.html', 'supermarket.js', 'supermarket.wasm', 'supermarket.data', 'supermarket-sounds.data',
               'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('supermarket-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(request)));
});
