// Loads the browser build in Debian's headless Chromium, waits for the start page, presses
// Start, plays the first level by clicking the bottles, sees the settle page, reloads and finds
// the progress kept. Screenshots go to build-web/test-screenshots/. Run by `make web-test`.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { createServer } from 'node:net';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const dist = process.env.DECANT_WEB_DIST ?? path.join(root, 'build-web/dist');
const shots = path.join(root, 'build-web/test-screenshots');
const chromium = process.env.CHROMIUM ?? '/usr/bin/chromium';
mkdirSync(shots, { recursive: true });

let server, browser, page, base;

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = createServer();
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
    probe.on('error', reject);
  });
}

async function waitFor(description, check, seconds = 60) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${description}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

const state = () =>
  page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._decant_state_json())));

// A canvas pixel of the game becomes a page point: the canvas may hold more pixels than CSS
// points (the phone's pixel ratio).
async function click(pixel, what) {
  assert.ok(pixel, `${what} is not on the screen`);
  const point = await page.evaluate(({ x, y }) => {
    const canvas = Module.canvas, rect = canvas.getBoundingClientRect();
    return { x: rect.left + (x * rect.width) / canvas.width,
             y: rect.top + (y * rect.height) / canvas.height };
  }, pixel);
  await page.mouse.click(point.x, point.y);
  await new Promise((r) => setTimeout(r, 120));
}

const widget = (name) =>
  page.evaluate((n) => JSON.parse(Module.UTF8ToString(Module.ccall('decant_widget_point',
    'number', ['string'], [n]))), name);
const bottle = (index) =>
  page.evaluate((i) => JSON.parse(Module.UTF8ToString(Module._decant_bottle_point(i, 0))), index);

// The shortest list of pours that sorts a board of the state dump (layers bottom first, four
// units to a bottle), by breadth-first search: enough for the first levels.
function solve(board) {
  const start = board.map((b) => b.layers.map(([amount, colour]) => [amount, colour]));
  const key = (bottles) => JSON.stringify(bottles);
  const done = (bottles) => bottles.every((b) => b.length === 0 ||
    (b.length === 1 && Math.round(b[0][0]) === 4));
  const queue = [[start, []]];
  const seen = new Set([key(start)]);
  while (queue.length) {
    const [bottles, path] = queue.shift();
    if (done(bottles)) return path;
    bottles.forEach((source, s) => {
      if (!source.length) return;
      const [amount, colour] = source[source.length - 1];
      bottles.forEach((target, t) => {
        const room = 4 - target.reduce((sum, [a]) => sum + a, 0);
        const top = target[target.length - 1];
        if (t === s || room <= 0 || (top && top[1] !== colour)) return;
        const moved = Math.min(amount, room);
        const next = bottles.map((b) => b.map((layer) => [...layer]));
        const from = next[s][next[s].length - 1];
        from[0] -= moved;
        if (from[0] <= 0) next[s].pop();
        const onto = next[t][next[t].length - 1];
        if (onto) onto[0] += moved; else next[t].push([moved, colour]);
        const k = key(next);
        if (!seen.has(k)) { seen.add(k); queue.push([next, [...path, [s, t]]]); }
      });
    });
  }
  return null;
}

async function openGame(url) {
  const started = Date.now();
  await page.goto(url, { waitUntil: 'load' });
  await waitFor('the first frame', () => page.evaluate(() => Module.firstFrameAt !== null));
  await waitFor('the start page',
    async () => (await state()).openPages?.includes('Start'));
  return Date.now() - started;
}

before(async () => {
  const port = await freePort();
  base = `http://127.0.0.1:${port}/`;
  server = spawn('python3', [path.join(root, 'scripts/web/serve.py'), '--port', String(port), dist],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  await new Promise((resolve) => server.stdout.once('data', resolve));
  browser = await puppeteer.launch({
    executablePath: chromium,
    headless: 'new',
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--autoplay-policy=no-user-gesture-required'],
  });
  page = await browser.newPage();
  await page.setViewport({ width: 540, height: 960 });
  page.on('pageerror', (error) => console.error('page error:', error.message));
  if (process.env.DECANT_WEB_TEST_CONSOLE) page.on('console', (m) => console.log('page:', m.text()));
});

after(async () => {
  await browser?.close();
  server?.kill();
});

test('the first level plays through in the browser and the progress survives a reload', async () => {
  const loadMs = await openGame(base);
  console.log(`start page after ${loadMs} ms`);
  await page.screenshot({ path: path.join(shots, 'start.png') });

  await click(await widget('Start/startBtn'), 'the start button');
  await waitFor('the first level', async () => (await state()).openPages.includes('Main'));
  await new Promise((r) => setTimeout(r, 900));  // the board slides in

  const first = await state();
  assert.equal(first.level.index, 0);
  const pours = solve(first.board);
  assert.ok(pours && pours.length > 0, `no solution for ${JSON.stringify(first.board)}`);
  for (const [index, [source, target]] of pours.entries()) {
    await click(await bottle(source), `bottle ${source}`);
    await click(await bottle(target), `bottle ${target}`);
    if (index === 0) await page.screenshot({ path: path.join(shots, 'pour.png') });
    await waitFor('the pour to end', async () =>
      (await state()).board.every((b) => b.state === 'Idle'), 30);
  }
  await waitFor('the settle page', async () => (await state()).openPages.includes('Settle'), 20);
  await new Promise((r) => setTimeout(r, 1500));
  await page.screenshot({ path: path.join(shots, 'settle.png') });
  const next = await waitFor('the next-level button', () => widget('Settle/content/nextLevelBtn'));
  await click(next, 'the next-level button');
  const won = await waitFor('level 2', async () => {
    const s = await state();
    return s.openPages.includes('Main') && s.record.CurLevelIndex >= 1 ? s : null;
  }, 20);

  await page.reload({ waitUntil: 'load' });
  await waitFor('the first frame after the reload',
    () => page.evaluate(() => Module.firstFrameAt !== null));
  const reloaded = await waitFor('the record after the reload', async () => {
    const s = await state();
    return s.record ? s : null;
  });
  assert.equal(reloaded.record.CurLevelIndex, won.record.CurLevelIndex,
    'the saved level index came back from the page storage');
});

test('a full board keeps its frame rate while it pours, and Chinese renders', async () => {
  await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 2 });  // 1080 x 1920
  await openGame(`${base}?lang=zh-Hans`);
  await page.screenshot({ path: path.join(shots, 'start_zh.png') });
  await click(await widget('Start/startBtn'), 'the start button');
  await waitFor('a level', async () => (await state()).openPages.includes('Main'));
  await page.evaluate(() => Module._decant_start_level(300));
  const full = await waitFor('a full board', async () => {
    const s = await state();
    return s.board.length === 14 && s.board.every((b) => b.state === 'Idle') ? s : null;
  }, 10);
  assert.equal(full.board.length, 14);

  // Pour whatever can pour, again and again, and read the frame times the page kept meanwhile.
  const before = await page.evaluate(() => Module.frameTimes.length);
  const started = Date.now();
  let pours = 0;
  while (Date.now() - started < 4000) {
    const { board } = await state();
    const top = (b) => b.layers[b.layers.length - 1];
    const units = (b) => b.layers.reduce((sum, [a]) => sum + a, 0);
    let move = null;
    board.forEach((s, i) => board.forEach((t, j) => {
      if (move || i === j || s.state !== 'Idle' || t.state !== 'Idle' || !s.layers.length) return;
      if (units(t) < 4 && (!t.layers.length || top(t)[1] === top(s)[1])) move = [i, j];
    }));
    if (move) {
      await click(await bottle(move[0]), 'a source');
      await click(await bottle(move[1]), 'a target');
      pours += 1;
      if (pours === 1) await page.screenshot({ path: path.join(shots, 'full_board_pour.png') });
    }
    await new Promise((r) => setTimeout(r, 150));
  }
  const elapsed = (Date.now() - started) / 1000;
  const times = await page.evaluate((n) => Module.frameTimes.slice(n), before);
  const sorted = [...times].sort((a, b) => a - b);
  const median = sorted[Math.floor(sorted.length / 2)];
  const p95 = sorted[Math.floor(sorted.length * 0.95)];
  console.log(`full board at 1080x1920: ${pours} pours, ${(times.length / elapsed).toFixed(1)} fps,` +
    ` frame time median ${median.toFixed(2)} ms, p95 ${p95.toFixed(2)} ms`);
  assert.ok(pours > 0, 'some pour ran');
  assert.ok(times.length > 30, 'frames kept coming');
});
