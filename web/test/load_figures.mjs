// Load-time figures of the browser build on a phone profile (390x844 at 3x) with the CPU 4 times
// slower and puppeteer's network profiles: for each profile, a first visit (nothing cached) and a
// repeat visit (the service worker's copy), the time to the game's first frame and to the start
// page, from the start of the navigation. A measurement, not a test: `node load_figures.mjs`
// after `make web`, or `DECANT_WEB_DIST=DIR`. Prints one table.
import { spawn } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer, { PredefinedNetworkConditions } from 'puppeteer-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const dist = process.env.DECANT_WEB_DIST ?? path.join(root, 'build-web/dist');
const port = 8000 + Math.floor(Math.random() * 1000);
const base = `http://localhost:${port}/`;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const server = spawn('python3', [path.join(root, 'scripts/web/serve.py'), '--port', String(port), dist],
  { stdio: ['ignore', 'pipe', 'inherit'] });
await new Promise((resolve) => server.stdout.once('data', resolve));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium', headless: 'new',
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
});

// DECANT_WEB_LOADING_SHOT=FILE: a picture of the loading screen 4 s into the first slow visit.
async function visit(page, shot) {
  const cdp = await page.target().createCDPSession();
  const evaluate = async (expression) => (await cdp.send('Runtime.evaluate',
    { expression, returnByValue: true, userGesture: false })).result.value;
  await page.goto(base, { waitUntil: 'domcontentloaded', timeout: 180000 });
  const end = Date.now() + 180000;
  let firstFrame = null;
  const started = Date.now();
  while (Date.now() < end) {
    if (shot && Date.now() - started > 4000) {
      await page.screenshot({ path: shot });
      shot = null;
    }
    const at = await evaluate(`(() => {
      const m = window.Module;
      if (!m || m.firstFrameAt == null) return null;
      const start = m.calledRun && JSON.parse(m.UTF8ToString(m._decant_state_json()))
        .openPages?.includes('Start');
      return { frame: m.firstFrameAt, start: start ? performance.now() : null };
    })()`);
    if (at) firstFrame ??= at.frame;
    if (at?.start) return { firstFrame, start: at.start };
    await sleep(50);
  }
  throw new Error('the start page did not come');
}

const rows = [];
for (const profile of ['Fast 4G', 'Slow 4G']) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true,
                           hasTouch: true });
  await page.emulateCPUThrottling(4);
  await page.emulateNetworkConditions(PredefinedNetworkConditions[profile]);
  const first = await visit(page, profile === 'Slow 4G' && process.env.DECANT_WEB_LOADING_SHOT);
  // The service worker fills its cache after the first visit's downloads.
  const cdp = await page.target().createCDPSession();
  for (let i = 0; i < 600; ++i) {
    const { result } = await cdp.send('Runtime.evaluate',
      { expression: '!!navigator.serviceWorker?.controller', returnByValue: true });
    if (result.value) break;
    await sleep(100);
  }
  const repeat = await visit(page);
  // The browser keeps the compiled program once it has compiled it from the cache.
  const third = await visit(page);
  rows.push([profile, 'first visit', first], [profile, 'repeat visit', repeat],
            [profile, 'third visit', third]);
  await context.close();
}
console.log('profile  visit         first frame   start page   (phone 390x844@3x, CPU 4x slower)');
for (const [profile, kind, t] of rows) {
  console.log(`${profile.padEnd(8)} ${kind.padEnd(13)} ${(t.firstFrame / 1000).toFixed(2).padStart(8)} s` +
    `   ${(t.start / 1000).toFixed(2).padStart(8)} s`);
}
await browser.close();
server.kill();
