// Keeps Deepdig playable offline: the game's files are cached at install and every fetch of
// them goes to the network first and to the cache when there is none, so an online start always
// gets the current build and an offline one the last. Icons come from the cache the game draws
// them into.
'use strict';
var CACHE = 'deepdig-game';
var ICON_CACHE = 'deepdig-icons';
var FILES = ['./', 'index.html', 'deepdig-boot.js', 'deepdig.js', 'deepdig.wasm', 'manifest.webmanifest',
             'fonts/DejaVuSans.ttf', 'fonts/DejaVuSans-Bold.ttf'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.map(function (f) { return new Request(f, { cache: 'reload' }); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n !== CACHE && n !== ICON_CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (new URL(request.url).pathname.indexOf('/icons/') >= 0) {
    event.respondWith(caches.open(ICON_CACHE).then(function (cache) {
      return cache.match(request.url, { ignoreSearch: true }).then(function (hit) { return hit || fetch(request); });
    }));
    return;
  }
  event.respondWith(fetch(request).then(function (response) {
    if (response.ok) {
      var copy = response.clone();
      caches.open(CACHE).then(function (cache) { cache.put(request, copy); });
    }
    return response;
  }).catch(function () {
    return caches.open(CACHE).then(function (cache) {
      return cache.match(request, { ignoreSearch: true }).then(function (hit) {
        return hit || (request.mode === 'navigate' ? cache.match('index.html') : undefined) ||
               Response.error();
      });
    });
  }));
});
