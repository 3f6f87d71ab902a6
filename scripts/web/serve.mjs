// Serves the browser build (build/web/site) on a local port: the game's page, module, fonts,
// manifest and service worker, with the types browsers want for them. Used by scripts/web.sh
// and by the browser tests (import { serve }).
//
//   node scripts/web/serve.mjs [--port N] [--host ADDRESS] [--root DIR]
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.ttf': 'font/ttf',
  '.png': 'image/png',
};

export const DEFAULT_ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../build/web/site');

// Starts serving `root`; resolves to the server once it listens (port 0 picks a free one).
export function serve({ root = DEFAULT_ROOT, port = 0, host = '127.0.0.1' } = {}) {
  const base = path.resolve(root);
  const server = http.createServer((req, res) => {
    let pathname;
    try {
      pathname = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch {
      res.writeHead(400).end('bad request');
      return;
    }
    if (pathname.endsWith('/')) pathname += 'index.html';
    const file = path.resolve(base, '.' + pathname);
    if (!file.startsWith(base + path.sep)) {
      res.writeHead(403).end('forbidden');
      return;
    }
    fs.stat(file, (err, stat) => {
      if (err || !stat.isFile()) {
        res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
        return;
      }
      res.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Content-Length': stat.size,
        // The service worker decides what is kept; the browser's own cache must not serve
        // an old module beside a new page.
        'Cache-Control': 'no-cache',
      });
      if (req.method === 'HEAD') return res.end();
      fs.createReadStream(file).pipe(res);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

// The addresses a phone on the same network can reach this computer at.
export function networkAddresses() {
  const out = [];
  for (const list of Object.values(os.networkInterfaces()))
    for (const a of list || []) if (a.family === 'IPv4' && !a.internal) out.push(a.address);
  return out;
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const opt = (name, fallback) => {
    const i = args.indexOf(name);
    return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
  };
  const port = Number(opt('--port', '8080'));
  const host = opt('--host', '0.0.0.0');
  const root = path.resolve(opt('--root', DEFAULT_ROOT));
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    console.error(`serve: --port takes 0 to 65535, not "${opt('--port', '')}"`);
    process.exit(64);
  }
  if (!fs.existsSync(path.join(root, 'index.html'))) {
    console.error(`serve: no game in ${root}; build it with scripts/web.sh`);
    process.exit(1);
  }
  serve({ root, port, host }).then((server) => {
    const p = server.address().port;
    console.log(`Deepdig is served from ${root}`);
    console.log(`  on this computer:  http://localhost:${p}/`);
    const lan = host === '0.0.0.0' ? networkAddresses() : [];
    for (const a of lan) console.log(`  from a phone on the same network:  http://${a}:${p}/`);
    if (lan.length)
      console.log('  (over plain http a phone plays and saves; installing and offline play need a secure\n' +
                  '   origin: localhost, or https in front of this server)');
    console.log('Ctrl-C stops the server.');
  }, (e) => {
    console.error(`serve: cannot listen on ${host}:${port}: ${e.message}`);
    process.exit(1);
  });
}
