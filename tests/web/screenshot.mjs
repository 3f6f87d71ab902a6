// The README's picture of the phone build: headless chromium as a 390x844 phone at device
// pixel ratio 2, on a save three layers deep with gems lying in the tray.
//   node tests/web/screenshot.mjs docs/phone.png
import { Phone, startServer, tempProfile } from './phone.mjs';

const out = process.argv[2] || 'phone.png';
const records = [['LAST_DUG_LAYER', 3], ['PLAYER_LEVEL', 2], ['PLAYER_XP', 4],
                 ['PLAYER_BALANCE_MAG', 0], ['PLAYER_BALANCE_COEFF', 412.5], ['TRAY_GEMS_0', 3], ['TRAY_GEMS_1', 2]];
for (let id = 0; id < 6; ++id) records.push([`CURRENT_MINER_IS_UNLOCKED_${id}`, 1], [`CURRENT_MINER_LEVEL_${id}`, 6 - id]);

const { server, url } = await startServer();
const phone = await Phone.start(tempProfile());
try {
  await phone.page.goto(url + 'manifest.webmanifest');
  await phone.page.evaluate((list) => new Promise((resolve, reject) => {
    const r = indexedDB.open('deepdig', 1);
    r.onupgradeneeded = () => r.result.createObjectStore('prefs');
    r.onerror = () => reject(r.error);
    r.onsuccess = () => {
      const tx = r.result.transaction('prefs', 'readwrite');
      for (const [k, v] of list) tx.objectStore('prefs').put({ type: k.endsWith('COEFF') ? 'float' : 'int', value: v }, k);
      tx.oncomplete = () => resolve();
    };
  }), records);
  await phone.open(url, 400);
  await phone.screenshot(out);
  console.log(`wrote ${out}`);
} finally {
  await phone.close();
  server.close();
}
