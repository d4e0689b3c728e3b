// Measures the browser build as a web host would serve it: gzip-compressed, on loopback.
//
//   node scripts/web-measure.mjs [FOLDER] [RUNS]
//
// Serves FOLDER (build/web) with gzip on 127.0.0.1, opens it RUNS times (5) in headless
// Chromium, each time in a fresh profile (nothing cached), and prints the bytes transferred
// (compressed, as the network carried them) and the time from the navigation's start to the
// program's first frame, each run's and the median. Then it leaves the Puzzle alone for two
// seconds and drags a piece of it around for a few more with the mouse, each under a DevTools
// trace, and prints the interval between frames and the main thread's time in each frame's
// turn (the program's step and drawing, as the trace's animation-frame events time it) with
// the input events of that frame: median and 95th percentile. Needs playwright-core beside it
// or on NODE_PATH, and Debian's chromium.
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
if (frames.length)
  console.log(`median: first frame after ${Math.round(median(frames))} ms, ${(median(sizes) / 1e6).toFixed(2)} MB transferred`);

// Frames while a finger drags a puzzle piece.
const percentile = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * p))];
async function dragPuzzle(seconds) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zintaro-measure-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium', headless: true, args, viewport: { width: 1280, height: 720 } });
  try {
    const page = context.pages()[0] || await context.newPage();
    await page.goto(url + '?args=--scene%20Game8_Puzzle%20--difficulty%202%20--seed%203');
    await page.waitForFunction(() => window.zintaroFirstFrame > 0, null, { timeout: 30000 });
    // The pieces come into the tray one by one after a look at the whole picture: the drag
    // starts once their number has held for a second.
    let tree, pieces = [], since = Date.now();
    for (const end = Date.now() + 20000; Date.now() < end && !(pieces.length && Date.now() - since > 1000);
         await page.waitForTimeout(100)) {
      tree = await page.evaluate(() => JSON.parse(UTF8ToString(_zintaro_tree())));
      const now = tree.objects.filter((o) => /^Canvas\/Tray\/[^/]+$/.test(o.path) && o.rect && o.shown);
      if (now.length !== pieces.length) since = Date.now();
      pieces = now;
    }
    const piece = pieces[0];
    if (!piece) throw new Error('no puzzle piece in the tray');
    const box = await page.locator('#canvas').boundingBox();
    const at = (x, y) => [box.x + x * box.width / tree.canvas.width, box.y + box.height - y * box.height / tree.canvas.height];
    const [x0, y0] = at(piece.rect.x + piece.rect.w / 2, piece.rect.y + piece.rect.h / 2);
    const cdp = await context.newCDPSession(page);
    // The program's turns (the trace's animation frames) over `seconds` while `act(t)` runs
    // again and again: the intervals between them, and each one's main-thread time with the
    // input events handled since the turn before it.
    const traceFrames = async (seconds, act) => {
      const events = [];
      const collect = (e) => events.push(...e.value);
      cdp.on('Tracing.dataCollected', collect);
      const done = new Promise((resolve) => cdp.once('Tracing.tracingComplete', resolve));
      await cdp.send('Tracing.start', { categories: 'devtools.timeline', transferMode: 'ReportEvents' });
      const start = Date.now();
      for (let t = 0; Date.now() - start < seconds * 1000; t = (Date.now() - start) / 1000) await act(t);
      await cdp.send('Tracing.end');
      await done;
      cdp.off('Tracing.dataCollected', collect);
      const main = events.find((e) => e.name === 'FireAnimationFrame');
      const onMain = (name) => events.filter((e) => e.name === name && e.ph === 'X' && main && e.tid === main.tid);
      const turns = onMain('FireAnimationFrame').sort((x, y) => x.ts - y.ts);
      const inputs = onMain('EventDispatch');
      if (turns.length < 10) throw new Error(`only ${turns.length} frames traced`);
      const intervals = turns.slice(1).map((e, k) => (e.ts - turns[k].ts) / 1000);
      const busy = turns.map((e, k) => (e.dur + inputs.filter((i) => i.ts < e.ts && (k === 0 || i.ts >= turns[k - 1].ts))
        .reduce((sum, i) => sum + i.dur, 0)) / 1000);
      return `${turns.length} frames in ${seconds} s; frame interval median ${median(intervals).toFixed(1)} ms, ` +
             `95th percentile ${percentile(intervals, 0.95).toFixed(1)} ms; main thread busy per frame median ` +
             `${median(busy).toFixed(2)} ms, 95th percentile ${percentile(busy, 0.95).toFixed(2)} ms`;
    };
    // The same page left alone first: what the browser gives when the program has nothing to do.
    console.log(`puzzle at rest: ${await traceFrames(2, () => page.waitForTimeout(50))}`);
    await page.mouse.move(x0, y0);
    await page.mouse.down();
    // Round and round over the tray and the board, about one move a display frame.
    const drag = await traceFrames(seconds, async (t) => {
      await page.mouse.move(x0 - 250 + 250 * Math.cos(t * 2), y0 + 150 * Math.sin(t * 2));
      await page.waitForTimeout(12);
    });
    await page.mouse.up();
    console.log(`puzzle drag: ${drag}`);
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}
try {
  await dragPuzzle(4);
} catch (e) {
  failed = true;
  console.log(`puzzle drag: ${e.message}`);
}
server.close();
process.exit(failed ? 1 : 0);
