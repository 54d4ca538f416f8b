// The game under node (./web.sh headless) sees the machine's own HOME and XDG_DATA_HOME, as the
// desktop does, rather than emscripten's made-up ones: its default data folder is the desktop's.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // undefined takes emscripten's own value out too.
  ['HOME', 'XDG_DATA_HOME'].forEach(function (name) { ENV[name] = process.env[name]; });
});
