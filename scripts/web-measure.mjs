// Measures the browser build as a web host would serve it: gzip-compressed, on loopback.
//
//   node scripts/web-measure.mjs [FOLDER] [RUNS]
//
// Serves FOLDER (build/web) with gzip on 127.0.0.1, opens it RUNS times (5) in headless
// Chromium, each time in a fresh profile (nothing cached), and prints the bytes transferred
// (compressed, as the network carried them) and the time from the navigation's start to the
// program's first frame, each run's and the median. Needs playwright-core beside it or on
// NODE_PATH, and Debian's chromium.
import { createRequire } from 'module';
import fs from 'fs';
import http from 'http';
import os from 'os';
import path from 'path';
import zlib from 'zlib';
const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');

const folder = path.resolve(process.argv[2] || 'build/web');
const runs = Number(process.argv[3] || 5);
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.json': 'application/json',
                '.data': 'application/octet-stream', '.png': 'image/png', '.svg': 'image/svg+xml' };
const packed = new Map(); // compressed once, as a host's cache would
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  const file = path.join(folder, name.endsWith('/') ? name + 'index.html' : name);
  if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    res.writeHead(404).end();
    return;
  }
  if (!packed.has(file)) packed.set(file, zlib.gzipSync(fs.readFileSync(file), { level: 9 }));
  const gz = /\bgzip\b/.test(req.headers['accept-encoding'] || '');
  const body = gz ? packed.get(file) : fs.readFileSync(file);
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                       ...(gz ? { 'Content-Encoding': 'gzip' } : {}), 'Content-Length': body.length,
                       'Cache-Control': 'no-store' });
  res.end(body);
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const url = `http://127.0.0.1:${server.address().port}/`;

const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update',
              '--disable-sync', '--enable-unsafe-swiftshader'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const frames = [], sizes = [];
let failed = false;
for (let i = 0; i < runs; i++) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zintaro-measure-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium', headless: true, args, viewport: { width: 1280, height: 720 } });
  try {
    const page = context.pages()[0] || await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    let bytes = 0;
    cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
    await page.goto(url);
    await page.waitForFunction(() => window.zintaroFirstFrame > 0, null, { timeout: 30000 });
    const t = await page.evaluate(() => window.zintaroFirstFrame);
    await page.waitForTimeout(200); // the last responses' ends
    frames.push(t);
    sizes.push(bytes);
    console.log(`run ${i + 1}: first frame after ${Math.round(t)} ms, ${bytes} bytes transferred`);
  } catch (e) {
    failed = true;
    console.log(`run ${i + 1}: ${e.message}`);
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}
server.close();
if (frames.length)
  console.log(`median: first frame after ${Math.round(median(frames))} ms, ${(median(sizes) / 1e6).toFixed(2)} MB transferred`);
process.exit(failed ? 1 : 0);
