// Opens the browser build in headless Chromium, prints its console and takes screenshots.
//
//   node scripts/web-shot.mjs URL OUT_PREFIX [WIDTHxHEIGHT] [tap:X,Y|wait:MS]...
//
// Writes OUT_PREFIX-0.png once the first frame is drawn, then one more after each step
// (taps in canvas pixels, waits in milliseconds). Prints "first frame after N ms" (from the
// navigation's start) and the bytes the page loaded. Needs playwright-core (npm) beside it or
// on NODE_PATH, and Debian's chromium.
import { createRequire } from 'module';
import fs from 'fs';
import os from 'os';
import path from 'path';
const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');

const [url, out, size = '1280x720', ...steps] = process.argv.slice(2);
if (!url || !out) {
  console.error('usage: node scripts/web-shot.mjs URL OUT_PREFIX [WxH] [tap:X,Y|wait:MS]...');
  process.exit(2);
}
const [width, height] = size.split('x').map(Number);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zintaro-chromium-'));
const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update',
              '--disable-sync', '--enable-unsafe-swiftshader'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const context = await chromium.launchPersistentContext(profile, {
  executablePath: '/usr/bin/chromium', headless: true, args, viewport: { width, height },
});
let failed = false;
try {
  const page = context.pages()[0] || await context.newPage();
  let bytes = 0;
  page.on('console', (m) => {
    if (m.type() === 'error') failed = true;
    console.log(`[page ${m.type()}] ${m.text()}`);
  });
  page.on('pageerror', (e) => { failed = true; console.log(`[page exception] ${e.stack || e.message}`); });
  page.on('response', async (r) => {
    const length = Number(r.headers()['content-length'] || 0);
    bytes += length;
  });
  await page.goto(url);
  // The page notes the time of the program's first frame (index.html).
  await page.waitForFunction(() => window.zintaroFirstFrame > 0, null, { timeout: 30000 }).catch(() => { failed = true; console.log('no first frame within 30 s'); });
  const t = await page.evaluate(() => window.zintaroFirstFrame || 0);
  console.log(`first frame after ${Math.round(t)} ms; ${bytes} bytes loaded`);
  let i = 0;
  await page.waitForTimeout(300);
  await page.screenshot({ path: `${out}-${i++}.png` });
  for (const step of steps) {
    const [kind, value] = step.split(':');
    if (kind === 'tap') {
      const [x, y] = value.split(',').map(Number);
      await page.mouse.click(x, y);
      await page.waitForTimeout(600);
    } else if (kind === 'wait') {
      await page.waitForTimeout(Number(value));
    }
    await page.screenshot({ path: `${out}-${i++}.png` });
  }
} finally {
  await context.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
