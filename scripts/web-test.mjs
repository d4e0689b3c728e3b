// The browser build's check in headless Chromium: serves build/web/ as a plain static host
// does (no isolation headers), taps through the start screen with real pointer events, picks
// a language, finds it kept after a reload, and starts again offline from the service
// worker's copy. Fails on any error in the page's console.
//
//   node scripts/web-test.mjs [WEB_FOLDER]
//
// Needs playwright-core (npm) beside it or on NODE_PATH, and Debian's chromium.
import { createRequire } from 'module';
import fs from 'fs';
import http from 'http';
import os from 'os';
import path from 'path';
const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');

const root = path.resolve(process.argv[2] || path.join(path.dirname(new URL(import.meta.url).pathname), '..', 'build', 'web'));
if (!fs.existsSync(path.join(root, 'index.html'))) {
  console.error(`web-test: no browser build in ${root} (scripts/run-web.sh --build-only makes one)`);
  process.exit(2);
}
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.json': 'application/json',
                '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.svg': 'image/svg+xml' };
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  const file = path.join(root, name.endsWith('/') ? name + 'index.html' : name);
  if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    res.writeHead(404);
    res.end();
    return;
  }
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(res);
});
await new Promise((ready) => server.listen(0, '127.0.0.1', ready));
const base = `http://127.0.0.1:${server.address().port}/`;

const started = Date.now();
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zintaro-web-test-'));
const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update',
              '--disable-sync', '--enable-unsafe-swiftshader', '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
let context;
const errors = [];
function check(what, ok) {
  console.log(`web-test: ${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) errors.push(what);
}
try {
  context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium', headless: true, args, viewport: { width: 1280, height: 720 },
  });
  const page = context.pages()[0] || await context.newPage();
  page.on('console', (m) => { if (m.type() === 'error') errors.push(`console: ${m.text()}`); });
  page.on('pageerror', (e) => errors.push(`exception: ${e.message}`));
  const firstFrame = async () => {
    await page.waitForFunction(() => window.zintaroFirstFrame > 0, null, { timeout: 30000 });
    await page.waitForTimeout(500);
  };
  const settings = () => page.evaluate(() => {
    try { return JSON.parse(FS.readFile('/libsdl/Zintaro/zintaro/settings.json', { encoding: 'utf8' })); } catch (e) { return null; }
  });
  const tap = async (x, y) => {
    await page.mouse.move(x, y);
    await page.mouse.down();
    await page.waitForTimeout(60);
    await page.mouse.up();
    await page.waitForTimeout(900);
  };

  await page.goto(base + '?args=--seed%203');
  await firstFrame();
  check('the page starts', true);
  await tap(640, 410); // the start screen's play button
  check('sound is on after the first tap',
        await page.evaluate(() => !!(Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === 'running')));
  await tap(185, 62); // the second language's flag
  const chosen = await settings();
  check('the chosen language is written', !!chosen && chosen.int && chosen.int.LANGUAGE !== undefined);

  await page.reload();
  await firstFrame();
  const kept = await settings();
  check('the language is kept after a reload', !!kept && !!chosen && kept.int.LANGUAGE === chosen.int.LANGUAGE);

  await page.waitForFunction(async () => !!navigator.serviceWorker.controller && (await caches.keys()).length > 0,
                             null, { timeout: 60000 }).catch(() => {});
  await context.setOffline(true);
  await page.reload();
  await firstFrame().catch(() => {});
  check('it starts offline', await page.evaluate(() => window.zintaroFirstFrame > 0));
  check('no errors in the page', errors.length === 0);
} catch (e) {
  errors.push(e.message);
} finally {
  if (context) await context.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
for (const e of errors) console.log(`web-test: ${e}`);
console.log(`web-test: ${errors.length ? 'FAILED' : 'passed'} in ${((Date.now() - started) / 1000).toFixed(1)} s`);
process.exit(errors.length ? 1 : 0);
