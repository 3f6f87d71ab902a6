// Deepdig's browser build played in headless chromium as a phone with touch: the first frame,
// purchases, the tray sweep, the fever, saving across reloads and a killed browser, damaged
// values in the store, offline start and installability. Each test plays a new profile.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { after, before, describe, test } from 'node:test';

import { Phone, SPOTS, startServer, tempProfile } from './phone.mjs';

let server;
let url;
const phones = [];

async function phone(profile = tempProfile()) {
  const p = await Phone.start(profile);
  phones.push(p);
  return p;
}

// Writes records into the save before the game has started on this origin.
async function seed(p, records) {
  await p.page.goto(url + 'manifest.webmanifest');
  await p.page.evaluate((list) => new Promise((resolve, reject) => {
    const r = indexedDB.open('deepdig', 1);
    r.onupgradeneeded = () => r.result.createObjectStore('prefs');
    r.onerror = () => reject(r.error);
    r.onsuccess = () => {
      const tx = r.result.transaction('prefs', 'readwrite');
      for (const [key, value] of list) {
        const v = value && value.blob ? new Blob([value.blob]) : value;
        tx.objectStore('prefs').put(v, key);
      }
      tx.oncomplete = () => { r.result.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
  }), records);
}

async function waitBalance(p, atLeast) {
  await p.page.waitForFunction((n) => {
    const ptr = window.Module._dd_report();
    const r = JSON.parse(window.Module.UTF8ToString(ptr));
    window.Module._free(ptr);
    return r.balanceMagnitude > 0 || r.balanceCoefficient >= n;
  }, atLeast, { timeout: 30000, polling: 50 });
}

const SHOP_XP = 'CURRENT_SHOPKEEPER_XP_0';
const valueOf = (save, key) => (save[key] ? save[key].value : undefined);

// The sweep of a finger along the tray, left to right, at a few heights.
async function sweepTray(p) {
  const { from, to, y } = SPOTS.trayRow;
  for (const dy of [-40, -15, 0]) {
    const points = [];
    for (let x = from; x <= to; x += 25) points.push({ x, y: y + dy });
    await p.sweep(points);
  }
}

before(async () => {
  ({ server, url } = await startServer());
});

after(async () => {
  for (const p of phones) await p.close();
  server.close();
});

describe('the phone build', { timeout: 120000 }, () => {
  test('shows the mine and the HUD in its first frames', async () => {
    const p = await phone();
    await p.open(url, 5);
    const firstFrame = await p.stat(5);
    const { width, height, distinct } = await p.colours();
    assert.equal(width, 780);
    assert.equal(height, 1688);
    assert.ok(distinct > 20, `only ${distinct} colours: the canvas is blank`);
    const texts = await p.texts();
    for (const t of ['Level 1', 'Unlocked : 1/10', 'UPGRADE SHOP', 'SWIPE HERE TO COLLECT', 'HIRE MINER'])
      assert.ok(texts.includes(t), `"${t}" is not drawn; drawn: ${texts.join(' | ')}`);
    await p.frames(120);
    console.log(`# page load to first frame: ${firstFrame.toFixed(0)} ms; engine work per frame: ` +
                `${(await p.stat(1)).toFixed(2)} ms mean; save commit: ${(await p.stat(3)).toFixed(3)} ms mean`);
    if (process.env.DEEPDIG_WEB_SCREENSHOT) await p.screenshot(process.env.DEEPDIG_WEB_SCREENSHOT);
  });

  test('a tap on an affordable upgrade spends its price', async () => {
    const p = await phone();
    await p.open(url);
    await waitBalance(p, 9);
    const before = await p.report();
    assert.equal(valueOf(await p.save(), SHOP_XP), undefined);
    await p.tap(SPOTS.upgradeShop.x, SPOTS.upgradeShop.y);
    await p.frames(5);
    const after = await p.report();
    // The price is 8; the miner's strikes in between earn a few coins at most.
    assert.ok(after.balanceCoefficient <= before.balanceCoefficient - 5,
              `balance ${before.balance} -> ${after.balance}`);
    assert.equal(valueOf(await p.save(), SHOP_XP), 1);
    // The upgrade's soft pulse, on the phone's vibration motor.
    assert.deepEqual(await p.page.evaluate(() => window.ddVibrations), [12]);
    // The first touch started the sound: the music and the purchase play through Web Audio.
    await p.page.waitForFunction(() => window.ddSound.contexts[0].state === 'running' && window.ddSound.loud,
                                 null, { timeout: 10000 });
  });

  test('a sweep over the tray collects the lying gems: combo shown, experience saved', async () => {
    const p = await phone();
    await seed(p, [['TRAY_GEMS_0', { type: 'int', value: 3 }]]);
    await p.open(url, 60);
    await p.clearTexts();
    await sweepTray(p);
    await p.frames(5);
    const report = await p.report();
    assert.equal(report.lootCollected, 3);
    const combo = (await p.texts()).filter((t) => t.startsWith('+'));
    assert.ok(combo.length > 0, 'no combo was drawn');
    await p.frames(200);  // the gems' flight and the combo's payout
    const save = await p.save();
    const paid = await p.report();
    assert.ok(paid.playerXP > 0);
    assert.equal(valueOf(save, 'PLAYER_XP'), paid.playerXP);
  });

  for (const c of [{ taps: 1, fevers: 0 }, { taps: 2, fevers: 1 }]) {
    test(`${c.taps} tap(s) on the mine start ${c.fevers} fever(s)`, async () => {
      const p = await phone();
      await p.open(url, 60);
      await p.taps(SPOTS.field.x, SPOTS.field.y, c.taps);
      await p.frames(5);
      assert.equal((await p.report()).feverStarts, c.fevers);
    });
  }

  test('a reload goes on where it was', async () => {
    const p = await phone();
    await p.open(url);
    await waitBalance(p, 9);
    await p.tap(SPOTS.upgradeShop.x, SPOTS.upgradeShop.y);
    await p.frames(5);
    assert.equal(valueOf(await p.save(), SHOP_XP), 1);
    await p.reload();
    // The restored shop takes the next upgrade on top of the first.
    await waitBalance(p, 9);
    await p.tap(SPOTS.upgradeShop.x, SPOTS.upgradeShop.y);
    await p.frames(5);
    assert.equal(valueOf(await p.save(), SHOP_XP), 2);
  });

  test('hiding the page pauses the game with its frame committed; showing it goes on', async () => {
    const p = await phone();
    await p.open(url, 60);
    const setHidden = (hidden) => p.page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    const frames = await p.stat(0);
    const before = await p.report();
    const unsaved = await p.page.evaluate(() => window.Module.ddPrefsState.batch.size);
    assert.equal(unsaved, 0);
    await p.page.waitForTimeout(1500);
    assert.equal(await p.stat(0), frames, 'frames ran while hidden');
    await setHidden(false);
    await p.frames(30);
    const after = await p.report();
    // The time away is not played: about half a second of frames, not two.
    assert.ok(after.simSeconds - before.simSeconds < 1.2, `${before.simSeconds} -> ${after.simSeconds}`);
  });

  test('a purchase tapped 100 ms before the browser is killed is there after a restart', async () => {
    const profile = tempProfile();
    const first = await phone(profile);
    await first.open(url);
    await waitBalance(first, 9);
    await first.tap(SPOTS.upgradeShop.x, SPOTS.upgradeShop.y);
    await new Promise((r) => setTimeout(r, 100));
    await first.kill();
    const second = await phone(profile);
    await second.open(url);
    assert.equal(valueOf(await second.save(), SHOP_XP), 1);
  });

  test('a second tab on the same save stops before it reads anything', async () => {
    const p = await phone();
    await p.open(url, 30);
    const second = await p.page.context().newPage();
    try {
      await second.goto(url);
      await second.waitForFunction(() => window.ddBlocked === true, null, { timeout: 10000 });
      assert.match(await second.textContent('#message'), /already open in another tab/);
      assert.equal(await second.evaluate(() => window.Module === undefined), true);
      await p.frames(10);  // the first plays on
    } finally {
      await second.close();
    }
  });

  test('damaged and foreign values in the store are handled as the save file handles them', async () => {
    const p = await phone();
    await seed(p, [
      ['PLAYER_LEVEL', { type: 'int', value: 'seventy' }],
      ['PLAYER_XP', { type: 'int', value: 4294967296 }],
      ['LAST_DUG_LAYER', { blob: 'not a number' }],
      ['PLAYER_BALANCE_COEFF', { type: 'float', value: '250' }],
      ['PLAYER_BALANCE_MAG', 0],
      [42, { type: 'int', value: 1 }],
    ]);
    await p.open(url, 30);
    const where = 'browser save (IndexedDB deepdig/prefs)';
    const expected = [
      `${where}: key "PLAYER_LEVEL" holds the text "seventy", which is not a number; it is treated as absent (its default is used)`,
      `${where}: key "LAST_DUG_LAYER" holds a blob, which is not a number; it is treated as absent (its default is used)`,
      `${where}: key "PLAYER_XP" holds 4294967296, past the 32-bit range; read as 2147483647`,
      `${where}: skipped a record whose key is not text`,
    ];
    for (const line of expected)
      assert.ok(p.console.some((m) => m.includes(line)), `missing "${line}"; the page said:\n${p.console.join('\n')}`);
    const report = await p.report();
    assert.equal(report.playerLevel, 0);
    assert.equal(report.lastDugLayer, 1);
    assert.ok(report.balanceCoefficient >= 250, `balance ${report.balance}`);
    assert.ok((await p.texts()).includes('Level 1'));
    // What the game does not write stays as it was.
    const save = await p.save();
    assert.deepEqual(save['42'], { type: 'int', value: 1 });
  });

  test('a database of that name without our store gets it added, and keeps its own', async () => {
    const p = await phone();
    await p.page.goto(url + 'manifest.webmanifest');
    await p.page.evaluate(() => new Promise((resolve, reject) => {
      const r = indexedDB.open('deepdig', 3);
      r.onupgradeneeded = () => r.result.createObjectStore('other');
      r.onerror = () => reject(r.error);
      r.onsuccess = () => {
        const tx = r.result.transaction('other', 'readwrite');
        tx.objectStore('other').put('kept', 'theirs');
        tx.oncomplete = () => { r.result.close(); resolve(); };
      };
    }));
    await p.open(url, 60);
    await waitBalance(p, 9);
    await p.tap(SPOTS.upgradeShop.x, SPOTS.upgradeShop.y);
    await p.frames(5);
    assert.equal(valueOf(await p.save(), SHOP_XP), 1);
    const theirs = await p.page.evaluate(() => new Promise((resolve) => {
      const r = indexedDB.open('deepdig');
      r.onsuccess = () => {
        const g = r.result.transaction('other').objectStore('other').get('theirs');
        g.onsuccess = () => { resolve([r.result.version, g.result]); r.result.close(); };
      };
    }));
    assert.deepEqual(theirs, [4, 'kept']);
  });

  test('starts without a network after the first visit, and installs', async () => {
    const p = await phone();
    await p.open(url, 30);
    await p.page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
    // The icons the game drew, served by the service worker.
    const icons = await p.page.evaluate(async () => {
      const out = [];
      for (const size of [192, 512]) {
        for (let i = 0; i < 100; ++i) {
          const r = await fetch(`icons/icon-${size}.png`);
          if (r.ok) {
            const b = await createImageBitmap(await r.blob());
            out.push([r.headers.get('Content-Type'), b.width, b.height]);
            break;
          }
          await new Promise((done) => setTimeout(done, 100));
        }
      }
      return out;
    });
    assert.deepEqual(icons, [['image/png', 192, 192], ['image/png', 512, 512]]);
    await p.page.waitForFunction(() => window.ddIconsReady === true, null, { timeout: 20000 });
    const manifest = await p.cdp.send('Page.getAppManifest');
    const m = JSON.parse(manifest.data);
    assert.equal(m.display, 'standalone');
    assert.equal(m.orientation, 'portrait');
    const installability = await p.cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installability.installabilityErrors, []);
    // No server at all now.
    await new Promise((r) => server.close(r));
    try {
      await p.reload(30);
      const texts = await p.texts();
      assert.ok(texts.includes('Level 1'));
    } finally {
      ({ server } = await startServer().then((s) => ({ server: s.server, url: (url = s.url) })));
    }
  });
});
