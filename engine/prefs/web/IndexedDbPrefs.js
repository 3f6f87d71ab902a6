// IndexedDbPrefsStore's side in the page. The page's boot script (deepdig-boot.js) opens the
// database and reads every record before the module starts, into Module.ddPrefs
// ({db, records: [[key, value]...]} or {error}); this library hands those records over and
// writes each commit in one readwrite transaction. Browser objects are made on first use only.
mergeInto(LibraryManager.library, {
  $ddPrefs: {
    state: null,
    get: function () {
      if (!ddPrefs.state) {
        var page = Module['ddPrefs'] || { error: 'the page did not open the save' };
        ddPrefs.state = {
          db: page.db || null,
          records: page.records || [],
          error: page.error || '',
          batch: new Map(),     // keys handed over since the last commit
          inFlight: new Map(),  // keys of transactions not completed yet
          refused: new Map(),   // keys of a refused transaction, sent again with the next one
          problem: page.error ? 'the browser has no storage for the save (' + page.error + ')' : '',
          commits: 0,
          completed: 0,
        };
        Module['ddPrefsState'] = ddPrefs.state;
      }
      return ddPrefs.state;
    },
    // The storage kind of a foreign or own value, as StoredValue::Storage numbers it.
    kind: function (v) {
      if (typeof v === 'string') return 2;
      if (typeof v === 'number') return Number.isInteger(v) && Math.abs(v) <= 9007199254740991 ? 0 : 1;
      if (typeof v === 'bigint') return 0;
      if (v === null || v === undefined) return 4;
      return 3;
    },
    out: function (ptr, s) {
      HEAP32[ptr >> 2] = s === null ? 0 : allocateUTF8(s);
    },
  },

  dd_prefs_count__deps: ['$ddPrefs'],
  dd_prefs_count: function () {
    return ddPrefs.get().records.length;
  },

  dd_prefs_record__deps: ['$ddPrefs'],
  dd_prefs_record: function (index, keyPtr, typePtr, textPtr, numberPtr) {
    var record = ddPrefs.get().records[index];
    var key = record[0], stored = record[1];
    ddPrefs.out(keyPtr, typeof key === 'string' ? key : null);
    ddPrefs.out(typePtr, null);
    ddPrefs.out(textPtr, null);
    HEAPF64[numberPtr >> 3] = 0;
    if (typeof key !== 'string') return -1;
    // Our own records are {type, value}; anything else is taken as a bare value.
    var type = '', value = stored;
    if (stored !== null && typeof stored === 'object' && !Array.isArray(stored) && 'value' in stored) {
      type = typeof stored.type === 'string' ? stored.type : '';
      value = stored.value;
    }
    ddPrefs.out(typePtr, type);
    var kind = ddPrefs.kind(value);
    if (kind === 2) ddPrefs.out(textPtr, value);
    if (kind === 0 || kind === 1) HEAPF64[numberPtr >> 3] = Number(value);
    return kind;
  },

  dd_prefs_put__deps: ['$ddPrefs'],
  dd_prefs_put: function (keyPtr, isFloat, value) {
    ddPrefs.get().batch.set(UTF8ToString(keyPtr), { type: isFloat ? 'float' : 'int', value: value });
  },

  dd_prefs_commit__deps: ['$ddPrefs'],
  dd_prefs_commit: function () {
    var s = ddPrefs.get();
    if (!s.db) {
      s.refused.forEach(function (v, k) { if (!s.batch.has(k)) s.batch.set(k, v); });
      s.refused = s.batch;
      s.batch = new Map();
      return;
    }
    // What a refused transaction held goes out again, under anything newer.
    var records = new Map(s.refused);
    s.batch.forEach(function (v, k) { records.set(k, v); });
    s.refused = new Map();
    s.batch = new Map();
    var id = ++s.commits;
    s.inFlight.set(id, records);
    var fail = function (why) {
      if (!s.inFlight.has(id)) return;
      s.inFlight.delete(id);
      // Keys written again by a later transaction are that one's to save.
      records.forEach(function (v, k) {
        var later = false;
        s.inFlight.forEach(function (r) { if (r.has(k)) later = true; });
        if (!later && !s.batch.has(k)) s.refused.set(k, v);
      });
      if (!s.problem) console.warn('warning: could not write the browser save (' + why + '); retrying every frame');
      s.problem = why;
    };
    try {
      var tx = s.db.transaction('prefs', 'readwrite');
      var store = tx.objectStore('prefs');
      records.forEach(function (v, k) { store.put(v, k); });
      tx.oncomplete = function () {
        if (!s.inFlight.delete(id)) return;
        s.completed = id;
        if (s.refused.size === 0) s.problem = '';
      };
      tx.onabort = function () { fail(tx.error ? tx.error.name + ': ' + tx.error.message : 'the transaction was aborted'); };
      tx.onerror = function (e) { e.preventDefault(); };
    } catch (e) {
      fail(e && e.message ? e.message : String(e));
    }
  },

  dd_prefs_problem__deps: ['$ddPrefs'],
  dd_prefs_problem: function () {
    var p = ddPrefs.get().problem;
    return p ? allocateUTF8(p) : 0;
  },

  dd_prefs_unsaved__deps: ['$ddPrefs'],
  dd_prefs_unsaved: function () {
    var s = ddPrefs.get();
    var keys = new Set();
    s.refused.forEach(function (v, k) { keys.add(k); });
    s.batch.forEach(function (v, k) { keys.add(k); });
    s.inFlight.forEach(function (r) { r.forEach(function (v, k) { keys.add(k); }); });
    return keys.size;
  },
});
