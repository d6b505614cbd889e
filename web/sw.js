// The offline copy: every file of one build in a cache named after that build. The files carry
// the build in their names, so a cached copy never goes stale; a new build comes with a new
// worker (this file changes), which fills its own cache and, once no page of the old build is
// open any more, takes over and drops the old caches.
'use strict';
const VERSION = '{{VERSION}}';
const CACHE = 'decant-' + VERSION;
const FILES = {{PRECACHE}};

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('decant-') && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page of this build and its files come from the cache (the address's query is only the
// game's command line); anything else goes to the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  const lookup = request.mode === 'navigate' ? new Request('./') : request;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(lookup, { ignoreSearch: true }))
    .then((hit) => hit || fetch(request)));
});
