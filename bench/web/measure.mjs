// Figures of the browser build: the size of what a phone downloads (plain, gzip and brotli),
// the time from page load to the first frame in headless chromium as a phone, and per frame
// with the full mine (every layer dug, every miner hired, every floor built) the engine's work
// and the save's commit. Needs the web build and the browser tests' packages:
//   scripts/web/deps.sh && cmake --preset web && cmake --build --preset web --target deepdig
//   node bench/web/measure.mjs [--frames N]
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { Phone, SITE, startServer, tempProfile } from '../../tests/web/phone.mjs';

const args = process.argv.slice(2);
const frames = Number(args[args.indexOf('--frames') + 1]) || 600;

function sizes() {
  const rows = [];
  for (const f of ['deepdig.wasm', 'deepdig.js', 'deepdig-boot.js', 'index.html', 'sw.js',
                   'fonts/DejaVuSans.ttf', 'fonts/DejaVuSans-Bold.ttf']) {
    const data = fs.readFileSync(path.join(SITE, f));
    rows.push({
      file: f, plain: data.length, gzip: zlib.gzipSync(data, { level: 9 }).length,
      brotli: zlib.brotliCompressSync(data).length,
    });
  }
  const total = rows.reduce((t, r) => ({ plain: t.plain + r.plain, gzip: t.gzip + r.gzip, brotli: t.brotli + r.brotli }),
                            { plain: 0, gzip: 0, brotli: 0 });
  rows.push({ file: 'total', ...total });
  return rows;
}

// A save of a game played to the end of the mine and the building.
function fullMine() {
  const records = [['LAST_DUG_LAYER', 9], ['LAST_SURFACE_LAYER', 2], ['PLAYER_LEVEL', 20]];
  for (let id = 0; id < 22; ++id) {
    records.push([`CURRENT_MINER_IS_UNLOCKED_${id}`, 1], [`CURRENT_MINER_LEVEL_${id}`, 40]);
  }
  for (let floor = 0; floor < 3; ++floor)
    records.push([`CURRENT_SHOPKEEPER_IS_UNLOCKED_${floor}`, 1], [`CURRENT_SHOPKEEPER_LEVEL_${floor}`, 4]);
  records.push(['PLAYER_BALANCE_MAG', 5], ['PLAYER_BALANCE_COEFF', 1.5]);
  for (let band = 0; band < 9; ++band) records.push([`TRAY_GEMS_${band}`, 4]);
  return records.map(([k, v]) => [k, { type: k.endsWith('COEFF') ? 'float' : 'int', value: v }]);
}

async function perFrame(phone, n) {
  return phone.page.evaluate((count) => new Promise((resolve) => {
    const engine = [];
    const commit = [];
    const paint = [];
    let last = window.Module._dd_stat(0);
    const tick = () => {
      const f = window.Module._dd_stat(0);
      if (f !== last) {
        last = f;
        engine.push(window.Module._dd_stat(2));
        commit.push(window.Module._dd_stat(4));
        paint.push(window.Module._dd_stat(7));
      }
      if (engine.length < count) requestAnimationFrame(tick);
      else resolve({ engine, commit, paint });
    };
    requestAnimationFrame(tick);
  }), n);
}

const stats = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  const mean = s.reduce((a, b) => a + b, 0) / s.length;
  return { mean: mean.toFixed(3), median: s[Math.floor(s.length / 2)].toFixed(3),
           p95: s[Math.floor(s.length * 0.95)].toFixed(3), max: s[s.length - 1].toFixed(3) };
};

const { server, url } = await startServer();
const phone = await Phone.start(tempProfile());
try {
  console.log('sizes (bytes):');
  console.table(sizes());

  const loads = [];
  for (let i = 0; i < 3; ++i) {
    if (i === 0) await phone.open(url, 1);
    else await phone.reload(1);
    loads.push(await phone.stat(5));
  }
  console.log(`page load to first frame (ms, navigation start to the end of frame 1): ${loads.map((x) => x.toFixed(0)).join(', ')}`);

  await phone.page.evaluate((list) => new Promise((resolve, reject) => {
    const r = indexedDB.open('deepdig');
    r.onerror = () => reject(r.error);
    r.onsuccess = () => {
      const tx = r.result.transaction('prefs', 'readwrite');
      for (const [k, v] of list) tx.objectStore('prefs').put(v, k);
      tx.oncomplete = () => resolve();
    };
  }), fullMine());
  await phone.reload(120);
  const report = await phone.report();
  console.log(`full mine: layer ${report.lastDugLayer}, ${report.minersUnlocked} miners, floor ${report.lastSurfaceLayer}`);
  await phone.frames(120);  // past the start's one-off work
  const { engine, commit, paint } = await perFrame(phone, frames);
  console.log(`engine work per frame over ${frames} frames (ms; the save's commit in, the canvas painting out):`,
              stats(engine));
  console.log(`the browser painting the canvas per frame (ms; software canvas in headless chromium):`, stats(paint));
  console.log(`save commit per frame (ms; 0 when nothing changed):`, stats(commit));
  console.log(`save commit, mean over the frames that wrote (ms): ${(await phone.stat(3)).toFixed(3)}`);
} finally {
  await phone.close();
  server.close();
}
