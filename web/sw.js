// The offline copy of the game: on its first visit the page installs this worker, which keeps
// the whole build in a cache named after the build; from then on the game starts from the cache,
// with or without a network. web/build writes the build's hash into VERSION, so a new build
// installs a fresh copy (and drops the old one) while the running game keeps its files until the
// next visit. Other addresses (the time service) always go to the network.
const VERSION = '@BUILD@';
const CACHE = 'facetta-' + VERSION;
const FILES = ['./', 'index.html', 'facetta.js', 'facetta.wasm', 'facetta.data', 'manifest.webmanifest',
               'icon.svg', 'icon-192.png', 'icon-512.png', 'icon-maskable-512.png', 'privacy.html'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('facetta-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page's own options (?autoplay=2) do not make another page.
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: request.mode === 'navigate' }))
    .then((hit) => hit || fetch(request)));
});
