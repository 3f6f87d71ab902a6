// The browser tests' fixture: Debian's chromium, headless, started by the test on a profile
// folder of its own (so a test can kill it and start it again on the same save), driven over
// the DevTools protocol as a 390x844 phone at device pixel ratio 2 with touch; touches are
// real touch events. Pages come from the test's own loopback server (scripts/web/serve.mjs).
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

import { serve } from '../../scripts/web/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const SITE = process.env.DEEPDIG_WEB_SITE || path.resolve(here, '../../build/web/site');
export const CHROMIUM = process.env.DEEPDIG_CHROMIUM || '/usr/bin/chromium';
export const PHONE = { width: 390, height: 844, deviceScaleFactor: 2 };

// Where things are on the phone's screen (CSS pixels) in a new game: the view starts at the
// bottom of the mine, layer 1 dug, one miner hired.
export const SPOTS = {
  upgradeShop: { x: 290, y: 768 },      // "UPGRADE SHOP", affordable with the starting money
  trayRow: { y: 640, from: 30, to: 360 }, // across the collect tray, where lying gems rest
  field: { x: 60, y: 230 },             // plain mine: no button, no tray
};

export async function startServer() {
  const server = await serve({ root: SITE });
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

export function tempProfile() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'deepdig-phone-'));
}

export class Phone {
  // A chromium on `profile` (a folder), its one page emulating the phone.
  static async start(profile) {
    const phone = new Phone();
    phone.profile = profile;
    phone.proc = spawn(CHROMIUM, [
      '--headless=new', '--no-sandbox', '--no-first-run', '--no-default-browser-check',
      '--disable-gpu', '--disable-dev-shm-usage', '--disable-background-networking',
      '--remote-debugging-port=0', `--user-data-dir=${profile}`, 'about:blank',
    ], { stdio: ['ignore', 'ignore', 'pipe'] });
    const ws = await new Promise((resolve, reject) => {
      let text = '';
      const timer = setTimeout(() => reject(new Error('chromium did not start:\n' + text)), 30000);
      phone.proc.stderr.on('data', (d) => {
        text += d;
        const m = /DevTools listening on (ws:\/\/\S+)/.exec(text);
        if (m) {
          clearTimeout(timer);
          resolve(m[1]);
        }
      });
      phone.proc.once('exit', (code) => reject(new Error(`chromium exited (${code}):\n${text}`)));
    });
    phone.browser = await chromium.connectOverCDP(ws);
    const context = phone.browser.contexts()[0];
    phone.page = context.pages()[0] || (await context.newPage());
    phone.cdp = await context.newCDPSession(phone.page);
    await phone.cdp.send('Emulation.setDeviceMetricsOverride', {
      width: PHONE.width, height: PHONE.height, deviceScaleFactor: PHONE.deviceScaleFactor, mobile: true,
      screenWidth: PHONE.width, screenHeight: PHONE.height,
    });
    await phone.cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    phone.console = [];
    phone.page.on('console', (m) => phone.console.push(m.text()));
    phone.page.on('pageerror', (e) => phone.console.push('pageerror: ' + e.message));
    // Every text the canvas draws, for the HUD checks, and every vibration the page asks for.
    await phone.page.addInitScript(() => {
      window.ddVibrations = [];
      // The sound: every block the page plays, and whether any was not silent.
      window.ddSound = { contexts: [], blocks: 0, loud: false };
      const Real = window.AudioContext;
      window.AudioContext = function (...args) {
        const ctx = new Real(...args);
        window.ddSound.contexts.push(ctx);
        const make = ctx.createScriptProcessor.bind(ctx);
        ctx.createScriptProcessor = (...a) => {
          const node = make(...a);
          let handler = null;
          Object.defineProperty(node, 'onaudioprocess', {
            get: () => handler,
            set: (f) => {
              handler = f;
              node.addEventListener('audioprocess', (e) => {
                f(e);
                window.ddSound.blocks += 1;
                if (e.outputBuffer.getChannelData(0).some((x) => Math.abs(x) > 1e-4)) window.ddSound.loud = true;
              });
            },
          });
          return node;
        };
        return ctx;
      };
      navigator.vibrate = (pattern) => {
        window.ddVibrations.push(pattern);
        return true;
      };
      window.ddTexts = new Set();
      const fill = CanvasRenderingContext2D.prototype.fillText;
      CanvasRenderingContext2D.prototype.fillText = function (text, ...rest) {
        window.ddTexts.add(String(text));
        return fill.call(this, text, ...rest);
      };
    });
    return phone;
  }

  // Opens the game and waits until it has run `frames` frames.
  async open(url, frames = 30) {
    await this.page.goto(url);
    await this.waitFrames(frames);
  }

  async reload(frames = 30) {
    await this.page.reload();
    await this.waitFrames(frames);
  }

  async waitFrames(frames, timeout = 30000) {
    await this.page.waitForFunction((n) => window.ddReady && window.Module._dd_stat(0) >= n, frames,
                                    { timeout, polling: 50 });
  }

  // Frames from now.
  async frames(n) {
    const now = await this.stat(0);
    await this.waitFrames(now + n);
  }

  async stat(i) {
    return this.page.evaluate((k) => window.Module._dd_stat(k), i);
  }

  // The game's run report (what the desktop's --report writes).
  async report() {
    return this.page.evaluate(() => {
      const p = window.Module._dd_report();
      const text = window.Module.UTF8ToString(p);
      window.Module._free(p);
      return JSON.parse(text);
    });
  }

  async texts() {
    return this.page.evaluate(() => [...window.ddTexts]);
  }

  async clearTexts() {
    await this.page.evaluate(() => window.ddTexts.clear());
  }

  // Every record of the save, read from IndexedDB as it is now.
  async save() {
    return this.page.evaluate(() => new Promise((resolve, reject) => {
      const r = indexedDB.open('deepdig');
      r.onerror = () => reject(r.error);
      r.onsuccess = () => {
        const db = r.result;
        const out = {};
        if (!db.objectStoreNames.contains('prefs')) return resolve(out);
        const c = db.transaction('prefs').objectStore('prefs').openCursor();
        c.onsuccess = () => {
          if (!c.result) {
            db.close();
            return resolve(out);
          }
          out[String(c.result.key)] = c.result.value;
          c.result.continue();
        };
      };
    }));
  }

  async touch(type, points) {
    await this.cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: p.id ?? i, radiusX: 4, radiusY: 4, force: 1 })),
    });
  }

  async tap(x, y) {
    await this.touch('touchStart', [{ x, y }]);
    await this.page.waitForTimeout(30);
    await this.touch('touchEnd', []);
  }

  // Taps `count` times at one spot, `gapMs` apart (finger up to finger down).
  async taps(x, y, count, gapMs = 50) {
    for (let i = 0; i < count; ++i) {
      if (i > 0) await this.page.waitForTimeout(gapMs);
      await this.tap(x, y);
    }
  }

  // A finger pressed at the first point, drawn through the others, and lifted.
  async sweep(points, stepMs = 16) {
    await this.touch('touchStart', [points[0]]);
    for (const p of points.slice(1)) {
      await this.page.waitForTimeout(stepMs);
      await this.touch('touchMove', [p]);
    }
    await this.page.waitForTimeout(stepMs);
    await this.touch('touchEnd', []);
  }

  // The canvas's pixels: how many distinct colours (sampled), and the PNG.
  async colours() {
    return this.page.evaluate(() => {
      const c = document.getElementById('canvas');
      const copy = document.createElement('canvas');
      copy.width = c.width;
      copy.height = c.height;
      const ctx = copy.getContext('2d');
      ctx.drawImage(c, 0, 0);
      const d = ctx.getImageData(0, 0, c.width, c.height).data;
      const seen = new Set();
      for (let i = 0; i < d.length; i += 4 * 97) seen.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
      return { width: c.width, height: c.height, distinct: seen.size };
    });
  }

  // The screen at the phone's own pixels (780x1688).
  async screenshot(file) {
    const { data } = await this.cdp.send('Page.captureScreenshot', { format: 'png' });
    fs.writeFileSync(file, Buffer.from(data, 'base64'));
  }

  // Ends chromium at once, as a phone's system kills a browser: nothing gets to finish.
  kill() {
    this.proc.kill('SIGKILL');
    return new Promise((resolve) => this.proc.once('exit', resolve));
  }

  async close() {
    try {
      await this.browser.close();
    } catch {
      // already gone
    }
    if (this.proc.exitCode === null && this.proc.signalCode === null) await this.kill();
  }
}
