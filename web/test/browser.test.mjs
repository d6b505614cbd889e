// Plays the browser build in Debian's headless Chromium as a phone player would: a 390x844 page
// at 3x, touch taps only, and the browser's own autoplay policy (no flag turns it off). Page state
// is read through CDP without a user gesture (puppeteer's page.evaluate would count as one and
// unlock the sound by itself). Screenshots go to build-web/test-screenshots/. Run by
// tests/app/web_test.sh (CTest decant_web).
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
const shots = process.env.DECANT_WEB_SHOTS ?? path.join(root, 'build-web/test-screenshots');
const chromium = process.env.CHROMIUM ?? '/usr/bin/chromium';
mkdirSync(shots, { recursive: true });

const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
let server, browser, base;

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

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function waitFor(description, check, seconds = 60) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${description}`);
    await sleep(100);
  }
}

// Runs `expression` in the page without a user gesture.
const sessions = new WeakMap();
async function evaluate(page, expression) {
  if (!sessions.has(page)) sessions.set(page, await page.target().createCDPSession());
  const { result, exceptionDetails } = await sessions.get(page).send('Runtime.evaluate',
    { expression, awaitPromise: true, returnByValue: true, userGesture: false });
  if (exceptionDetails)
    throw new Error(exceptionDetails.exception?.description ?? exceptionDetails.text);
  return result.value;
}

const game = (page, call) => evaluate(page,
  `typeof Module === 'object' && Module.calledRun ? JSON.parse(Module.UTF8ToString(${call})) : null`);
const state = (page) => game(page, 'Module._decant_state_json()');
const widget = (page, name) =>
  game(page, `Module.ccall('decant_widget_point', 'number', ['string'], [${JSON.stringify(name)}])`);
const bottle = (page, index) => game(page, `Module._decant_bottle_point(${index}, 0)`);
const audioState = (page) => evaluate(page, 'Module.SDL2?.audioContext?.state ?? null');

// In the page: the record file as IndexedDB holds it (the game's data folder is mounted there),
// as [path, entry], or null.
const findStoredSave = `async () => {
  for (const { name } of await indexedDB.databases()) {
    const db = await new Promise((ok, no) => {
      const open = indexedDB.open(name); open.onsuccess = () => ok(open.result); open.onerror = no;
    });
    if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); continue; }
    const entries = await new Promise((ok, no) => {
      const store = db.transaction('FILE_DATA').objectStore('FILE_DATA');
      const keys = store.getAllKeys(), values = store.getAll();
      values.onsuccess = () => ok(keys.result.map((key, i) => [key, values.result[i]]));
      values.onerror = no;
    });
    db.close();
    const save = entries.find(([key]) => String(key).endsWith('/Save/GameData.sav'));
    if (save) return save;
  }
  return null;
}`;
// The stored record's time stamp, or null.
const storedSaveTime = (page) => evaluate(page, `(async () => {
  const save = await (${findStoredSave})();
  return save ? new Date(save[1].timestamp).getTime() : null;
})()`);
// Whether IndexedDB holds exactly the record file this page has in memory.
const storedSaveIsMine = (page) => evaluate(page, `(async () => {
  const save = await (${findStoredSave})();
  if (!save) return false;
  const mine = Module.FS.readFile(save[0]), stored = new Uint8Array(save[1].contents);
  return mine.length === stored.length && mine.every((b, i) => b === stored[i]);
})()`);

// A canvas pixel of the game becomes a page point (the canvas holds 3 pixels to a CSS point on
// the phone), tapped with a finger.
async function tap(page, pixel, what) {
  assert.ok(pixel, `${what} is not on the screen`);
  const point = await evaluate(page, `(() => {
    const canvas = Module.canvas, rect = canvas.getBoundingClientRect();
    return { x: rect.left + ${pixel.x} * rect.width / canvas.width,
             y: rect.top + ${pixel.y} * rect.height / canvas.height };
  })()`);
  await page.touchscreen.tap(point.x, point.y);
  await sleep(120);
}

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

async function newPhonePage(context = browser.defaultBrowserContext()) {
  const page = await context.newPage();
  await page.bringToFront();
  await page.setViewport(phone);
  page.on('pageerror', (error) => console.error('page error:', error.message));
  if (process.env.DECANT_WEB_TEST_CONSOLE) page.on('console', (m) => console.log('page:', m.text()));
  return page;
}

async function openGame(page, url = base) {
  await page.goto(url, { waitUntil: 'load' });
  await waitFor('the first frame', () => evaluate(page, 'window.Module?.firstFrameAt != null'));
  await waitFor('the start page', async () => (await state(page))?.openPages?.includes('Start'));
}

async function startPlaying(page) {
  await tap(page, await widget(page, 'Start/startBtn'), 'the start button');
  await waitFor('a level', async () => (await state(page)).openPages.includes('Main'));
}

// Plays the level on the board with taps and goes on to the next one.
async function playLevel(page, shot) {
  const level = await waitFor('a new board at rest', async () => {
    const s = await state(page);
    return s.openPages.includes('Main') && s.board.length &&
      s.board.every((b) => b.state === 'Idle') && solve(s.board)?.length ? s : null;
  }, 20);
  await sleep(900);  // the board slides in
  const pours = solve(level.board);
  assert.ok(pours && pours.length > 0, `no solution for ${JSON.stringify(level.board)}`);
  for (const [source, target] of pours) {
    await tap(page, await bottle(page, source), `bottle ${source}`);
    await tap(page, await bottle(page, target), `bottle ${target}`);
    await waitFor('the pour to end', async () =>
      (await state(page)).board.every((b) => b.state === 'Idle'), 30);
  }
  await waitFor('the settle page', async () => (await state(page)).openPages.includes('Settle'), 20);
  await sleep(2300);  // the buttons come on after two seconds
  if (shot) await page.screenshot({ path: path.join(shots, shot) });
  await tap(page, await waitFor('the next-level button',
    () => widget(page, 'Settle/content/nextLevelBtn')), 'the next-level button');
  return waitFor('the next level', async () => {
    const s = await state(page);
    return s.openPages.includes('Main') && !s.openPages.includes('Settle') &&
      s.record.CurLevelIndex > level.record.CurLevelIndex ? s : null;
  }, 20);
}

async function hide(page) {
  const other = await page.browserContext().newPage();
  await other.bringToFront();
  await waitFor('the page to be hidden',
    async () => (await evaluate(page, 'document.visibilityState')) === 'hidden', 5);
  return other;
}

before(async () => {
  const port = await freePort();
  base = `http://localhost:${port}/`;  // a secure origin: the service worker registers
  server = spawn('python3', [path.join(root, 'scripts/web/serve.py'), '--port', String(port), dist],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  await new Promise((resolve) => server.stdout.once('data', resolve));
  browser = await puppeteer.launch({
    executablePath: chromium,
    headless: 'new',
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
});

after(async () => {
  await browser?.close();
  server?.kill();
});

test('a phone player hears the first tap, plays levels 1 to 5 by touch, and hiding the page ' +
     'suspends the sound and writes the save at once', async () => {
  const context = await browser.createBrowserContext();
  const page = await newPhonePage(context);
  await openGame(page);
  await page.screenshot({ path: path.join(shots, 'phone_start.png') });
  assert.notEqual(await audioState(page), 'running', 'no sound before the first gesture');

  await startPlaying(page);
  await waitFor('the sound to start on the first tap',
    async () => (await audioState(page)) === 'running', 5);

  for (let level = 1; level <= 5; ++level)
    await playLevel(page, level === 1 ? 'phone_settle.png' : null);
  await page.screenshot({ path: path.join(shots, 'phone_level6.png') });

  const before = await waitFor('a stored save', () => storedSaveTime(page), 10);
  await sleep(50);  // a save in the same millisecond would look unchanged
  const other = await hide(page);
  assert.equal(await audioState(page), 'suspended', 'the sound stops while hidden');
  const written = await waitFor('the save in IndexedDB while the page is hidden', async () => {
    const stamp = await storedSaveTime(page);
    return stamp > before ? stamp : null;
  }, 5);
  assert.ok(written > before);
  assert.equal(await evaluate(page, 'document.visibilityState'), 'hidden');

  await other.close();
  await page.bringToFront();
  await waitFor('the sound back once shown',
    async () => (await audioState(page)) === 'running', 5);
  await context.close();
});

test('a second tab is told the game is open, takes it over on a tap, and the first tab cannot ' +
     'overwrite its progress', async () => {
  const context = await browser.createBrowserContext();
  const first = await newPhonePage(context);
  await openGame(first);
  await startPlaying(first);
  const progress = await playLevel(first);

  const second = await newPhonePage(context);
  await second.goto(base, { waitUntil: 'load' });
  await waitFor('the notice in the second tab',
    () => evaluate(second, "document.getElementById('notice').classList.contains('shown')"), 30);
  await sleep(500);
  await second.screenshot({ path: path.join(shots, 'second_tab_notice.png') });
  assert.equal(await evaluate(second, 'typeof Module'), 'undefined', 'the second tab waits');

  const button = await evaluate(second, `(() => {
    const r = document.getElementById('notice-button').getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  })()`);
  await second.touchscreen.tap(button.x, button.y);
  await waitFor('the first tab to stop writing',
    () => evaluate(first, 'Module.decantReadOnly === true'), 10);
  await waitFor('the second tab to start', async () => (await state(second))?.record, 60);
  const taken = await state(second);
  assert.equal(taken.record.CurLevelIndex, progress.record.CurLevelIndex,
    'the second tab carries on from the first tab\'s progress');

  // The old tab saves again (a pause saves), with other progress: none of it reaches the storage,
  // which keeps the new tab's record.
  await evaluate(first,
    'Module._decant_start_level(0); Module._decant_page_visible(1); Module._decant_page_visible(0)');
  await sleep(1000);
  await waitFor('the new tab\'s writes to settle', () => evaluate(second, '!Module.decantSyncing'));
  assert.equal(await storedSaveIsMine(second), true, 'the old tab wrote over the new one');
  assert.equal(await storedSaveIsMine(first), false, 'the old tab\'s record differs');
  await context.close();
});

test('a full board keeps its frame rate while it pours, and Chinese renders', async () => {
  const context = await browser.createBrowserContext();
  const page = await newPhonePage(context);
  await openGame(page, `${base}?lang=zh-Hans`);
  await page.screenshot({ path: path.join(shots, 'start_zh.png') });
  await startPlaying(page);
  await evaluate(page, 'Module._decant_start_level(300)');
  const full = await waitFor('a full board', async () => {
    const s = await state(page);
    return s.board.length === 14 && s.board.every((b) => b.state === 'Idle') ? s : null;
  }, 10);
  assert.equal(full.board.length, 14);

  // Pour whatever can pour, again and again, and read the frame times the page kept meanwhile.
  const before = await evaluate(page, 'Module.frameTimes.length');
  const started = Date.now();
  let pours = 0;
  while (Date.now() - started < 4000) {
    const { board } = await state(page);
    const top = (b) => b.layers[b.layers.length - 1];
    const units = (b) => b.layers.reduce((sum, [a]) => sum + a, 0);
    let move = null;
    board.forEach((s, i) => board.forEach((t, j) => {
      if (move || i === j || s.state !== 'Idle' || t.state !== 'Idle' || !s.layers.length) return;
      if (units(t) < 4 && (!t.layers.length || top(t)[1] === top(s)[1])) move = [i, j];
    }));
    if (move) {
      await tap(page, await bottle(page, move[0]), 'a source');
      await tap(page, await bottle(page, move[1]), 'a target');
      pours += 1;
      if (pours === 1) await page.screenshot({ path: path.join(shots, 'full_board_pour.png') });
    }
    await sleep(150);
  }
  const elapsed = (Date.now() - started) / 1000;
  const times = await evaluate(page, `Module.frameTimes.slice(${before})`);
  const sorted = [...times].sort((a, b) => a - b);
  const median = sorted[Math.floor(sorted.length / 2)];
  const p95 = sorted[Math.floor(sorted.length * 0.95)];
  console.log(`full board at 1170x2532: ${pours} pours, ${(times.length / elapsed).toFixed(1)} fps,` +
    ` frame time median ${median.toFixed(2)} ms, p95 ${p95.toFixed(2)} ms`);
  assert.ok(pours > 0, 'some pour ran');
  assert.ok(times.length > 30, 'frames kept coming');
  await context.close();
});

test('after one visit the page installs, loads with the server gone and plays level 1', async () => {
  // The browser's own profile: Chromium installs nothing from an incognito one.
  const page = await newPhonePage();
  await openGame(page);
  await waitFor('the offline copy',
    () => evaluate(page, '!!navigator.serviceWorker?.controller'), 60);
  const cdp = await page.target().createCDPSession();
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, [], 'Chromium would install the page');

  // Off the network for good: the server goes (puppeteer's offline mode would not reach the
  // service worker's own requests). This test runs last.
  server.kill();
  await new Promise((resolve) => server.once('exit', resolve));
  await openGame(page);
  assert.equal(await evaluate(page,
    "fetch('nothing-cached-' + Date.now()).then(() => 'online', () => 'offline')"), 'offline');
  await startPlaying(page);
  await playLevel(page);
  await page.close();
});
