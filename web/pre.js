// Runs before the game's main: the persistent folder, its syncs to IndexedDB, and the sound.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/wardround');
  FS.mount(IDBFS, {}, '/wardround');
  addRunDependency('wardround-storage');
  FS.syncfs(true, function (err) {
    if (err) console.error('wardround: stored progress could not be read (' + err + '); starting fresh');
    removeRunDependency('wardround-storage');
  });
});

// One sync at a time; a write during a sync is pushed by another one straight after.
Module.wrStorageSyncs = 0;
Module.wrStorageFailing = false;
(function () {
  var running = false, again = false;
  Module.wrSyncStorage = function () {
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
Module.wrAudio = null;
Module.wrStartAudio = function () {
  if (Module.wrAudio) {
    if (Module.wrAudio.state === 'suspended') Module.wrAudio.resume();
    return;
  }
  var Ctx = window.AudioContext || window.webkitAudioContext;
  if (!Ctx || !Module._wr_audio_mix) return;
  var ctx;
  try { ctx = new Ctx({ sampleRate: 48000 }); } catch (e) { ctx = new Ctx(); }
  var node = ctx.createScriptProcessor(1024, 0, 2);
  node.onaudioprocess = function (e) {
    var left = e.outputBuffer.getChannelData(0), right = e.outputBuffer.getChannelData(1);
    var n = Math.min(left.length, Module._wr_audio_buffer());
    var at = Module._wr_audio_mix(n) >> 2;
    for (var i = 0; i < n; i++) { left[i] = HEAPF32[at + 2 * i]; right[i] = HEAPF32[at + 2 * i + 1]; }
  };
  node.connect(ctx.destination);
  Module.wrAudioNode = node;
  Module.wrAudio = ctx;
  if (ctx.state === 'suspended') ctx.resume();
};
['touchend', 'mousedown', 'keydown'].forEach(function (type) {
  window.addEventListener(type, function () { Module.wrStartAudio(); }, { capture: true, passive: true });
});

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
