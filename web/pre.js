// Runs before the game's main: the persistent folder, its syncs to IndexedDB, and the sound.
// Until the store has been read, nothing may be pushed over it: a read that fails (a few tries,
// a pause between them) leaves this page playing without saving, and the stored save as it was.
// One page per store: a second tab (Web Locks) plays from the store but never pushes to it.
Module.wrNoSave = null;  // {kind: 'unread' | 'elsewhere', why} while this page must not save
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // The canvas takes the size the game gives it (CSS box times pixel ratio) while the page still
  // waits for the store, so the GL context starts at that size instead of growing to it.
  var box = Module.canvas.getBoundingClientRect(), ratio = window.devicePixelRatio || 1;
  Module.canvas.width = Math.max(1, Math.round(box.width * ratio));
  Module.canvas.height = Math.max(1, Math.round(box.height * ratio));
  FS.mkdir('/wardround');
  FS.mount(IDBFS, {}, '/wardround');
  addRunDependency('wardround-storage');
  var tries = 0, TRIES = 4, PAUSE_MS = 500, LOCK_WAIT_MS = 3000;
  function read() {
    FS.syncfs(true, function (err) {
      if (err && ++tries < TRIES) { setTimeout(read, PAUSE_MS); return; }
      if (err && !Module.wrNoSave) Module.wrNoSave = { kind: 'unread', why: 'stored progress could not be read (' + err + ')' };
      Module.wrStorageReadMs = performance.now();
      removeRunDependency('wardround-storage');
    });
  }
  if (!navigator.locks || !navigator.locks.request) { read(); return; }
  function held() {
    read();
    return new Promise(function () {});  // held for the page's life
  }
  function elsewhere() {
    Module.wrNoSave = { kind: 'elsewhere', why: 'the game is open in another tab or window' };
    read();
  }
  navigator.locks.request('wardround-store', { ifAvailable: true }, function (lock) {
    if (lock) return held();
    // A reload's page before this one may still be letting the store go: wait a moment for it.
    var abort = new AbortController();
    var timer = setTimeout(function () { abort.abort(); }, LOCK_WAIT_MS);
    navigator.locks.request('wardround-store', { signal: abort.signal }, function () {
      clearTimeout(timer);
      return held();
    }).catch(elsewhere);
  }).catch(function () { read(); });
});

// One sync at a time; a write during a sync is pushed by another one straight after.
Module.wrStorageSyncs = 0;
Module.wrStorageFailing = false;
(function () {
  var running = false, again = false;
  Module.wrSyncStorage = function () {
    if (Module.wrNoSave) return;
    if (running) { again = true; return; }
    running = true;
    FS.syncfs(false, function (err) {
      running = false;
      if (err && !Module.wrStorageFailing) console.error('wardround: progress not saved to the browser (' + err + '); retrying');
      if (!err && Module.wrStorageFailing) console.log('wardround: progress saved again');
      Module.wrStorageFailing = !!err;
      if (!err) Module.wrStorageSyncs++;
      if (again) { again = false; Module.wrSyncStorage(); }
    });
  };
})();

// Browsers start sound only from a user's gesture: the first tap opens the audio context.
// The sound plays through an AudioWorklet (audio-worklet.js) where the browser has one, else
// through a ScriptProcessorNode; either way the game's mixer fills it from this thread.
Module.wrAudio = null;
Module.wrAudioPath = '';
// `frames` stereo frames from the game's mixer, interleaved, copied out of the wasm memory.
function wrMixFrames(frames) {
  var out = new Float32Array(2 * frames), done = 0;
  while (done < frames) {
    var n = Math.min(frames - done, Module._wr_audio_buffer());
    var at = Module._wr_audio_mix(n) >> 2;
    out.set(HEAPF32.subarray(at, at + 2 * n), 2 * done);
    done += n;
  }
  return out;
}
function wrScriptProcessor(ctx) {
  var node = ctx.createScriptProcessor(1024, 0, 2);
  node.onaudioprocess = function (e) {
    var left = e.outputBuffer.getChannelData(0), right = e.outputBuffer.getChannelData(1);
    var n = Math.min(left.length, Module._wr_audio_buffer());
    var at = Module._wr_audio_mix(n) >> 2;
    for (var i = 0; i < n; i++) { left[i] = HEAPF32[at + 2 * i]; right[i] = HEAPF32[at + 2 * i + 1]; }
  };
  node.connect(ctx.destination);
  Module.wrAudioNode = node;
  Module.wrAudioPath = 'scriptprocessor';
}
// About 40 ms queued ahead of the audio thread: enough for a busy frame, little enough to hear
// a tap's sound with it.
var WR_AUDIO_AHEAD = 2048;
function wrWorklet(ctx) {
  return ctx.audioWorklet.addModule('audio-worklet.js').then(function () {
    var node = new AudioWorkletNode(ctx, 'wardround-output', { numberOfInputs: 0, outputChannelCount: [2] });
    node.port.onmessage = function (e) { node.port.postMessage(wrMixFrames(e.data)); };
    node.port.postMessage(wrMixFrames(WR_AUDIO_AHEAD));
    node.connect(ctx.destination);
    Module.wrAudioNode = node;
    Module.wrAudioPath = 'worklet';
  });
}
Module.wrStartAudio = function () {
  if (Module.wrAudio) {
    if (Module.wrAudio.state === 'suspended') Module.wrAudio.resume();
    return;
  }
  var Ctx = window.AudioContext || window.webkitAudioContext;
  if (!Ctx || !Module._wr_audio_mix) return;
  var ctx;
  try { ctx = new Ctx({ sampleRate: 48000 }); } catch (e) { ctx = new Ctx(); }
  Module.wrAudio = ctx;
  if (ctx.audioWorklet && typeof AudioWorkletNode === 'function') {
    wrWorklet(ctx).catch(function (e) {
      console.warn('wardround: no audio worklet (' + e.message + '); using a script processor');
      wrScriptProcessor(ctx);
    });
  } else {
    wrScriptProcessor(ctx);
  }
  if (ctx.state === 'suspended') ctx.resume();
};
['touchend', 'mousedown', 'keydown'].forEach(function (type) {
  window.addEventListener(type, function () { Module.wrStartAudio(); }, { capture: true, passive: true });
});

// When the game drew its first frame, and when its runtime was ready (wasm instantiated, data
// loaded, main about to run), in milliseconds from the start of the page's load.
Module.wrFirstFrameMs = null;
Module.wrRuntimeMs = null;
Module.onRuntimeInitialized = function () { Module.wrRuntimeMs = performance.now(); };
Module.wrFirstFrame = function () {
  Module.wrFirstFrameMs = performance.now();
  // The game's own frame replaces the picture of it that stood in while the page loaded.
  Module.canvas.classList.add('drawn');
  var picture = document.getElementById('first-frame');
  if (picture) picture.remove();
};

// The game's debugging hook as an object; {ready: false} until main has started the game.
Module.wrState = function () {
  return Module.wrReady ? JSON.parse(UTF8ToString(Module._wr_debug_state())) : { ready: false };
};

// A hidden page is paused: its sound stops with it and comes back with it.
document.addEventListener('visibilitychange', function () {
  if (!Module.wrAudio) return;
  if (document.hidden) Module.wrAudio.suspend();
  else Module.wrAudio.resume();
});

// "Save replay": the game hands over its recording (the desktop's --record format) and the
// state hash line that the desktop's `--replay FILE` ends on; the browser downloads it.
Module.wrLastReplay = null;
Module.wrSaveReplay = function (path, hashLine) {
  var bytes = FS.readFile(path);
  var name = 'wardround-' + new Date().toISOString().slice(0, 19).replace(/[-:T]/g, '') + '.replay';
  var url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  var link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
  Module.wrLastReplay = { name: name, hash: hashLine, bytes: bytes.length };
  console.log('wardround: replay saved as ' + name + ', ' + bytes.length + ' bytes; ' + hashLine);
};

// Full screen on the first tap of a finger, where the browser allows it (an installed app
// already starts full screen); the game follows the new size.
(function () {
  var asked = false;
  window.addEventListener('touchend', function () {
    if (asked) return;
    asked = true;
    var page = document.documentElement;
    if (document.fullscreenElement || !page.requestFullscreen ||
        (window.matchMedia && matchMedia('(display-mode: fullscreen)').matches)) return;
    page.requestFullscreen({ navigationUI: 'hide' }).catch(function () {});
  }, { capture: true, passive: true });
})();

// The screen stays on while the game plays. The browser lets go of the lock when the page is
// hidden; it is asked for again when the page comes back.
Module.wrWakeLock = null;
Module.wrKeepAwake = function () {
  if (!navigator.wakeLock || document.hidden || Module.wrWakeLock) return;
  navigator.wakeLock.request('screen').then(function (lock) {
    Module.wrWakeLock = lock;
    lock.addEventListener('release', function () { Module.wrWakeLock = null; });
  }, function () {});
};
document.addEventListener('visibilitychange', function () { if (!document.hidden) Module.wrKeepAwake(); });
['touchend', 'mousedown', 'keydown'].forEach(function (type) {
  window.addEventListener(type, function () { Module.wrKeepAwake(); }, { capture: true, passive: true });
});
