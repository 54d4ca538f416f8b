// The service worker: keeps the game's files so it starts and plays with no network. The build
// writes the list of files and a version drawn from their contents; a new build gives a new
// sw.js, which the browser installs beside the old one, fills its own cache, takes over and
// drops the old cache. The page runs the new build from its next load.
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'wardround-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Past the HTTP cache: the files must be this build's, not an older copy's.
    await cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('wardround-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // The page itself by its folder's address ("./") is index.html.
    const hit = await cache.match(request, { ignoreSearch: true }) ||
                (request.mode === 'navigate' ? await cache.match('index.html') : undefined);
    return hit || fetch(request);
  })());
});
