// The browser build's check in headless Chromium: serves build/web/ as a plain static host
// does (no isolation headers), taps through the start screen with real pointer events, picks
// a language, plays Memory at +3 from the menu to its win (finding the cards in the object
// tree the page can ask the program for), finds the language kept after a reload, and starts
// again offline from the service worker's copy. Fails on any error in the page's console.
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
    await page.waitForTimeout(300);
  };
  const settings = () => page.evaluate(() => {
    try { return JSON.parse(FS.readFile('/libsdl/Zintaro/zintaro/settings.json', { encoding: 'utf8' })); } catch (e) { return null; }
  });
  // The running scene's objects, as --dump-tree writes them (canvas units, y upwards).
  const tree = () => page.evaluate(() => JSON.parse(UTF8ToString(_zintaro_tree())));
  const until = async (what, test, ms = 15000) => {
    for (const end = Date.now() + ms; Date.now() < end; await page.waitForTimeout(50)) {
      const t = await tree();
      if (test(t)) return t;
    }
    throw new Error(`waited ${ms / 1000} s for ${what}`);
  };
  const object = (t, p) => t.objects.find((o) => o.path === p && o.shown && o.rect);
  // A finger's tap (mouse events, as the browser gives them) on the middle of an object.
  const tap = async (t, p) => {
    const o = object(t, p);
    if (!o) throw new Error(`nothing to tap at ${p} in ${t.scene}`);
    const box = await page.locator('#canvas').boundingBox();
    const x = box.x + (o.rect.x + o.rect.w / 2) * box.width / t.canvas.width;
    const y = box.y + box.height - (o.rect.y + o.rect.h / 2) * box.height / t.canvas.height;
    await page.mouse.move(x, y);
    await page.mouse.down();
    await page.waitForTimeout(40);
    await page.mouse.up();
  };
  const scene = (name) => until(`the scene ${name}`, (t) => t.scene === name && t.objects.length > 0);

  await page.goto(base + '?args=--seed%203');
  await firstFrame();
  check('the page starts', true);
  await tap(await scene('Start'), 'Canvas/PlayButton');
  let menu = await scene('MainMenu');
  check('sound is on after the first tap',
        await page.evaluate(() => !!(Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === 'running')));
  await tap(menu, 'Canvas/TopBar/Flags/FlagSpain');
  await page.waitForTimeout(300);
  const chosen = await settings();
  check('the chosen language is written', !!chosen && chosen.int && chosen.int.LANGUAGE === 2);

  // Memory at +3 (four pairs), played to its win from the menu. A tap during the game's short
  // lock after each pair is refused by design, so each pair waits for it to end.
  await tap(menu, 'Canvas/TopBar/Difficulty');
  const ages = await until('the age choice', (t) => !!object(t, 'DifficultyScreen/Panel/Buttons/Easy'));
  await tap(ages, 'DifficultyScreen/Panel/Buttons/Easy');
  await page.waitForTimeout(200);
  await tap(ages, 'DifficultyScreen/Panel/Close');
  menu = await until('the age choice closed', (t) => !object(t, 'DifficultyScreen/Panel'));
  await tap(menu, 'Canvas/Games/Game5');
  const board = await until('the cards', (t) => t.scene === 'Game5_Memory' && !!object(t, 'Canvas/Board/Carta0/Tapa'));
  const pairs = new Map();
  for (const o of board.objects) {
    const card = /^Canvas\/Board\/(Carta\d+)\/Interior\/Imatge$/.exec(o.path);
    if (card) pairs.set(o.picture, [...(pairs.get(o.picture) || []), card[1]]);
  }
  check('Memory at +3 deals four pairs', pairs.size === 4 && [...pairs.values()].every((p) => p.length === 2));
  for (const [a, b] of pairs.values()) {
    await tap(board, `Canvas/Board/${a}/Tapa`);
    await page.waitForTimeout(150);
    await tap(board, `Canvas/Board/${b}/Tapa`);
    await page.waitForTimeout(1250); // the lock after a pair: 1 s of game time
  }
  await until('the win overlay', (t) => t.objects.some((o) => o.path.endsWith('/WinLayer') && o.shown), 10000)
    .then(() => check('Memory is won through real taps', true), (e) => check(e.message, false));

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
