// Starts Deepdig in the page: sizes the canvas to the screen's pixels, loads the fonts the
// canvas draws text with, reads the whole save from IndexedDB, and only then loads the module.
// Registers the service worker that keeps the game playable offline, and has the game draw its
// own home-screen icons into the icon cache.
(function () {
  'use strict';
  var canvas = document.getElementById('canvas');
  var message = document.getElementById('message');
  var ICON_CACHE = 'deepdig-icons';
  var ICON_SIZES = [192, 512];

  function show(text) {
    message.textContent = text;
    message.hidden = false;
  }

  function resize() {
    var r = canvas.getBoundingClientRect();
    var ratio = window.devicePixelRatio || 1;
    var w = Math.max(1, Math.round(r.width * ratio));
    var h = Math.max(1, Math.round(r.height * ratio));
    if (canvas.width !== w) canvas.width = w;
    if (canvas.height !== h) canvas.height = h;
  }
  window.addEventListener('resize', resize);
  window.addEventListener('orientationchange', resize);
  resize();
  // No long-press menus, no selection, no double-tap zoom anywhere on the page.
  ['contextmenu', 'selectstart', 'dblclick', 'gesturestart'].forEach(function (type) {
    document.addEventListener(type, function (e) { e.preventDefault(); }, { passive: false });
  });

  // The save: every record of the "prefs" store, read before the game starts. A database of
  // that name without the store (another page's) gets the store added; its own data stays.
  function openSave() {
    return new Promise(function (resolve) {
      if (!window.indexedDB) return resolve({ error: 'IndexedDB is not available' });
      var settle = function (result) { resolve(result); settle = function () {}; };
      var open = function (version) {
        var request;
        try {
          request = version ? indexedDB.open('deepdig', version) : indexedDB.open('deepdig');
        } catch (e) {
          return settle({ error: String(e && e.message || e) });
        }
        request.onupgradeneeded = function () {
          var db = request.result;
          if (!db.objectStoreNames.contains('prefs')) db.createObjectStore('prefs');
        };
        request.onerror = function () {
          settle({ error: request.error ? request.error.message : 'the save could not be opened' });
        };
        request.onblocked = function () { settle({ error: 'the save is held by another tab of the game' }); };
        request.onsuccess = function () {
          var db = request.result;
          if (!db.objectStoreNames.contains('prefs')) {
            var next = db.version + 1;
            db.close();
            return open(next);
          }
          // Another tab upgrading the database closes ours; a later commit then reports it.
          db.onversionchange = function () { db.close(); };
          var records = [];
          try {
            var cursor = db.transaction('prefs', 'readonly').objectStore('prefs').openCursor();
            cursor.onsuccess = function () {
              var c = cursor.result;
              if (!c) return settle({ db: db, records: records });
              records.push([c.key, c.value]);
              c.continue();
            };
            cursor.onerror = function () {
              settle({ error: cursor.error ? cursor.error.message : 'the save could not be read' });
            };
          } catch (e) {
            settle({ error: String(e && e.message || e) });
          }
        };
      };
      open(0);
    });
  }

  function loadFonts() {
    if (!document.fonts || !document.fonts.load) return Promise.resolve();
    return Promise.all([document.fonts.load('16px "DejaVu Sans"'), document.fonts.load('bold 16px "DejaVu Sans"')])
      .catch(function () {});
  }

  // The home-screen icons, drawn by the game's renderer and kept where the service worker
  // serves icons/ from.
  function drawIcons(module) {
    if (!window.caches || !module._dd_draw_icon) return Promise.resolve();
    var icon = document.getElementById('icon');
    return caches.open(ICON_CACHE).then(function (cache) {
      return ICON_SIZES.reduce(function (chain, size) {
        return chain.then(function () {
          var url = new URL('icons/icon-' + size + '.png', location.href).href;
          return cache.match(url).then(function (hit) {
            if (hit) return;
            icon.width = size;
            icon.height = size;
            module._dd_draw_icon(size);
            return new Promise(function (done) { icon.toBlob(done, 'image/png'); }).then(function (blob) {
              if (blob) return cache.put(url, new Response(blob, { headers: { 'Content-Type': 'image/png' } }));
            });
          });
        });
      }, Promise.resolve());
    }).then(whenControlled).then(function () {
      // The browser looked for the icons before they were drawn: have it look again.
      ['link[rel=manifest]', 'link[rel=icon]', 'link[rel=apple-touch-icon]'].forEach(function (selector) {
        var link = document.querySelector(selector);
        if (link) link.href = link.getAttribute('href').split('?')[0] + '?drawn';
      });
      window.ddIconsReady = true;
    }).catch(function (e) { console.warn('warning: could not draw the home-screen icons: ' + e); });
  }

  // Resolves once the service worker serves this page.
  function whenControlled() {
    if (!navigator.serviceWorker) return Promise.reject(new Error('no service worker'));
    if (navigator.serviceWorker.controller) return Promise.resolve();
    return new Promise(function (resolve) {
      navigator.serviceWorker.addEventListener('controllerchange', function () { resolve(); });
    });
  }

  // One copy of the game per save, as on the desktop: the page holds the save's lock for as
  // long as it lives, and a second tab stops before it reads anything.
  function holdSave() {
    if (!navigator.locks || !navigator.locks.request) return Promise.resolve(true);
    return new Promise(function (resolve) {
      navigator.locks.request('deepdig-save', { ifAvailable: true }, function (lock) {
        resolve(lock !== null);
        return lock ? new Promise(function () {}) : undefined;
      }).catch(function () { resolve(true); });
    });
  }

  var loadStart = performance.now();
  holdSave().then(function (held) {
    if (!held) {
      show('Deepdig is already open in another tab or window. Close it there to play here.');
      window.ddBlocked = true;
      return;
    }
    start();
  });

  function start() {
    Promise.all([openSave(), loadFonts()]).then(function (results) {
      var save = results[0];
      if (save.error) console.warn('warning: progress cannot be saved in this browser: ' + save.error);
      var module = {
        canvas: canvas,
        ddPrefs: save,
        loadStart: loadStart,
        print: function (text) { console.log(text); },
        printErr: function (text) { console.warn(text); },
        onGameError: function (text) { show('The game stopped: ' + text); },
        onRuntimeInitialized: function () {
          window.ddReady = true;
          setTimeout(function () { drawIcons(module); }, 0);
        },
      };
      window.Module = module;
      var script = document.createElement('script');
      script.src = 'deepdig.js';
      script.onerror = function () { show('The game could not be loaded. Check the connection and reload.'); };
      document.body.appendChild(script);
    });
  }

  if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol)) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (e) {
        console.warn('warning: offline play is not available: ' + e);
      });
    });
  }
})();
