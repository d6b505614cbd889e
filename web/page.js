// The page around the game: downloads the versioned files with one progress bar, lets only one
// tab of the site write the save, unlocks sound on the first tap of any kind, pauses and saves
// the game the moment the page is hidden, and registers the service worker for offline play.
'use strict';

(function () {
  const $ = (id) => document.getElementById(id);
  const chinese = /^zh/i.test(navigator.language || '');
  const words = chinese ? {
    loading: '加载中…', starting: '正在启动…', failed: '无法加载游戏：', retry: '重试',
    elsewhere: '游戏已在另一个标签页中打开。', continueHere: '在这里继续',
    movedAway: '游戏已在另一个标签页中继续。',
  } : {
    loading: 'Loading…', starting: 'Starting…', failed: 'The game could not load: ',
    retry: 'Try again', elsewhere: 'The game is open in another tab.',
    continueHere: 'Continue here', movedAway: 'The game continues in another tab.',
  };
  const status = (text) => { $('status').textContent = text; };
  const megabytes = (bytes) => (bytes / 1048576).toFixed(1);

  // ----- the command line, from the address -----
  // ?lang=zh-Hans&seed=5 gives --lang zh-Hans --seed 5; a name without a value is a switch.
  const query = new URLSearchParams(location.search);
  const args = [];
  for (const [key, value] of query) {
    if (!/^[a-z-]+$/.test(key)) continue;
    args.push('--' + key);
    if (value !== '') args.push(value);
  }
  if (!query.has('size')) {
    const box = $('game').getBoundingClientRect();
    args.push('--size', Math.round(box.width) + 'x' + Math.round(box.height));
  }

  // ----- downloads: every file counts toward one bar -----
  const files = DECANT_FILES;
  const total = files.js.size + files.wasm.size + files.data.size;
  const received = { js: 0, wasm: 0, data: 0 };
  function showProgress() {
    const got = received.js + received.wasm + received.data;
    const share = Math.min(1, got / total);
    $('fill').style.width = (share * 100).toFixed(1) + '%';
    $('bar').setAttribute('aria-valuenow', Math.round(share * 100));
    status(words.loading + ' ' + Math.round(share * 100) + '% (' + megabytes(got) + ' / ' +
           megabytes(total) + ' MB)');
  }
  // The sizes are of the files as built; a compressed transfer still counts decoded bytes.
  async function download(kind) {
    const response = await fetch(files[kind].url);
    if (!response.ok) throw new Error(files[kind].url + ': ' + response.status);
    const reader = response.body.getReader();
    const chunks = [];
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      received[kind] += value.length;
      showProgress();
    }
    const bytes = new Uint8Array(received[kind]);
    let at = 0;
    for (const chunk of chunks) { bytes.set(chunk, at); at += chunk.length; }
    return bytes;
  }

  // ----- one writer: the tab that holds the lock plays and saves -----
  const channel = 'BroadcastChannel' in self ? new BroadcastChannel('decant') : null;
  let releaseWriter = null;
  function showNotice(text, button, onClick) {
    $('notice-text').textContent = text;
    $('notice-button').textContent = button;
    $('notice-button').onclick = onClick;
    $('notice').classList.add('shown');
  }
  function holdWriterLock(options) {
    return new Promise((granted) => {
      navigator.locks.request('decant-writer', options || {}, (lock) => {
        if (!lock) { granted(false); return undefined; }
        granted(true);
        return new Promise((release) => { releaseWriter = release; });
      });
    });
  }
  async function becomeWriter() {
    if (!navigator.locks) return;  // an old browser: one tab is all it can check
    if (await holdWriterLock({ ifAvailable: true })) return;
    await new Promise((chosen) => showNotice(words.elsewhere, words.continueHere, chosen));
    $('notice').classList.remove('shown');
    status(words.starting);
    channel?.postMessage('take-over');
    await holdWriterLock();
  }
  // Another tab asks for the game: save here, stop writing, then let it have the lock.
  async function handOver() {
    if (!releaseWriter) return;
    const Module = window.Module;
    if (Module?._decant_page_visible) Module._decant_page_visible(0);
    for (let i = 0; i < 100 && Module?.decantSyncing; ++i)
      await new Promise((r) => setTimeout(r, 20));
    if (Module) Module.decantReadOnly = true;
    audioContext()?.suspend();
    const release = releaseWriter;
    releaseWriter = null;
    release();
    // Coming back means loading what the other tab saved: a fresh start here.
    showNotice(words.movedAway, words.continueHere, () => location.reload());
  }
  if (channel) channel.onmessage = (event) => { if (event.data === 'take-over') handOver(); };

  // ----- sound: any first tap, touch included -----
  // Chrome does not count touchstart as a gesture and the game cancels the touch's default, so
  // emscripten's own unlock never fires for a touch-only player: touchend and pointerup do count.
  const audioContext = () => window.Module?.SDL2?.audioContext;
  function unlockAudio() {
    const context = audioContext();
    if (context && context.state !== 'running' && document.visibilityState === 'visible' &&
        !window.Module.decantReadOnly)
      context.resume();
  }
  for (const type of ['touchend', 'pointerup', 'mousedown', 'keydown'])
    addEventListener(type, unlockAudio, { capture: true, passive: true });

  // ----- hide and show: pause and save now, not at the next frame -----
  let hidden = false;
  function pageHidden() {
    if (hidden) return;
    hidden = true;
    audioContext()?.suspend();
    if (window.Module?._decant_page_visible && !window.Module.decantReadOnly)
      window.Module._decant_page_visible(0);
  }
  function pageShown() {
    if (!hidden || document.visibilityState !== 'visible') return;
    hidden = false;
    if (window.Module?.decantReadOnly) return;
    window.Module?._decant_page_visible?.(1);
    // Resuming needs no new gesture once the page has had one.
    if (navigator.userActivation?.hasBeenActive !== false) audioContext()?.resume();
  }
  document.addEventListener('visibilitychange', () =>
    document.visibilityState === 'hidden' ? pageHidden() : pageShown());
  addEventListener('pagehide', pageHidden);
  addEventListener('freeze', pageHidden);
  addEventListener('pageshow', pageShown);
  addEventListener('resume', pageShown);

  // ----- start -----
  function failed(error) {
    status(words.failed + (error?.message || error));
    const retry = document.createElement('button');
    retry.textContent = words.retry;
    retry.onclick = () => location.reload();
    $('loading').appendChild(retry);
  }
  // A repeat visit reads the files from the service worker's cache: the program is compiled
  // while it streams in, which also lets the browser keep the compiled code for the next visit.
  // A first visit counts the program's bytes for the bar instead.
  function compileProgram() {
    if (navigator.serviceWorker?.controller && WebAssembly.compileStreaming) {
      return WebAssembly.compileStreaming(fetch(files.wasm.url)).then((module) => {
        received.wasm = files.wasm.size;
        showProgress();
        return module;
      });
    }
    return download('wasm').then((bytes) => WebAssembly.compile(bytes));
  }
  async function start() {
    showProgress();
    const program = compileProgram();
    const [js, data] = await Promise.all([download('js'), download('data'), becomeWriter()]);
    status(words.starting);
    registerOfflineCopy();
    window.Module = {
      canvas: $('canvas'),
      arguments: args,
      // Frame times the page reports to tests and to the curious (milliseconds, the last 600).
      frameTimes: [],
      firstFrameAt: null,
      onFirstFrame: () => $('loading').classList.add('gone'),
      locateFile: (name) => name.endsWith('.wasm') ? files.wasm.url
                          : name.endsWith('.data') ? files.data.url : name,
      instantiateWasm: (imports, done) => {
        program.then((module) => WebAssembly.instantiate(module, imports)
          .then((instance) => done(instance, module))).catch(failed);
        return {};
      },
      getPreloadedPackage: () => data.buffer,
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      setStatus: () => {},
      onAbort: (what) => failed('stopped: ' + what),
    };
    const script = document.createElement('script');
    script.textContent = new TextDecoder().decode(js);
    document.body.appendChild(script);
  }
  start().catch(failed);

  // After the game's own downloads, so the worker's copies come from the browser's cache.
  function registerOfflineCopy() {
    if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('no offline copy: ' + e));
  }
})();
