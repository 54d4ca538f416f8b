#!/usr/bin/env bash
# The game in a browser. `./web.sh build` builds build-web/ (index.html, .js, .wasm, .data, the
# manifest, icons and service worker) and build-web/node/ (the same game for node, no window);
# `./web.sh` builds and serves it on http://127.0.0.1:${PORT:-8080}/; `./web.sh test` runs the
# browser test (Debian's Chromium driven by Playwright in a phone-sized touch context);
# `./web.sh headless FLAGS` plays the desktop's headless run (same flags, same state hash line)
# in WebAssembly under node; `./web.sh bench` plays 60 s of the bot in Chromium slowed 4x;
# `./web.sh profile` profiles the page's start to its first frame (slowed 4x, wasm functions by name);
# `./web.sh shots` photographs a first game's moments as a phone at device scale 3.
# Debian packages are installed when run as root; otherwise the exact apt-get line is printed.
# WR_JOBS=N caps the compile jobs of the build (default: one per core), as in run.sh and test.sh.
set -euo pipefail
caller=$PWD
cd "$(dirname "$0")"
root=$PWD

need_packages() { scripts/deps.sh "$@"; }

# Node and npm may come from elsewhere than Debian; only ask for Debian's when there are none.
need_node() {
  command -v node >/dev/null && command -v npm >/dev/null || need_packages nodejs npm
}

build() {
  # The level's headers (JSON, stb) come from Debian's -dev packages; Recast/Detour from third_party/.
  need_packages emscripten cmake ninja-build nlohmann-json3-dev libstb-dev
  need_node
  # Debian's emscripten finds acorn (for its optimiser) through NODE_PATH.
  export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
  # WR_WERROR=ON (CI's) makes warnings errors, as in the desktop's build.
  emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DWR_WERROR="${WR_WERROR:-OFF}" >/dev/null
  cmake --build build-web -j "${WR_JOBS:-$(nproc)}" --target wardround_web wardround_node wardround_web_bench
  icons
  first_frame
  node web/offline.mjs build-web
  echo "web build: build-web/index.html"
}

# The home-screen icons, drawn by the game's icon tool (a desktop program: built in build/).
icons() {
  need_packages cmake ninja-build g++ pkg-config libsdl2-dev libgles-dev libegl-dev
  [ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j "${WR_JOBS:-$(nproc)}" --target wardround_icon >/dev/null
  local size
  for size in 192 512; do
    SDL_VIDEODRIVER=offscreen build/wardround_icon content/fonts "build-web/icon-$size.png" "$size" >/dev/null
  done
}

# The hospital's first frame as a phone shows it, taken by the desktop game: the page shows this
# picture until the game has drawn its own. The bench pages use the players' one.
first_frame() {
  cmake --build build -j "${WR_JOBS:-$(nproc)}" --target wardround >/dev/null
  local data
  data=$(mktemp -d)
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/wardround --window 390x844 \
    --screenshot build-web/first-frame.jpg --at 0 --seconds 0.05 --data-dir "$data" >/dev/null
  rm -rf "$data"
  mkdir -p build-web/bench build-web/profile
  cp build-web/first-frame.jpg build-web/bench/
  cp build-web/first-frame.jpg build-web/profile/
}

test_browser() {
  [ -f build-web/index.html ] || { echo "web.sh: no web build; run ./web.sh build first" >&2; exit 2; }
  need_packages chromium
  need_node
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
  node --test tests/web/web.test.mjs
}

# The headless game under node, from the caller's folder so relative paths mean what they do
# on the desktop. The level is the repo's unless --level says otherwise.
headless() {
  [ -f build-web/node/wardround.js ] || { echo "web.sh: no web build; run ./web.sh build first" >&2; exit 2; }
  need_node
  local level=(--level "$root/content/levels/hospital.json") a
  for a in "$@"; do [ "$a" = --level ] || [ "$a" = --hospital ] && level=(); done
  cd "$caller"
  exec node "$root/build-web/node/wardround.js" --headless "${level[@]}" "$@"
}

# A script of tests/web/ in Chromium (bench.mjs, shots.mjs), with what it needs.
browser_tool() {
  [ -f build-web/index.html ] || { echo "web.sh: no web build; run ./web.sh build first" >&2; exit 2; }
  need_packages chromium
  need_node
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
  node "tests/web/$1"
}

case "${1:-serve}" in
  build) build ;;
  test) test_browser ;;
  headless) shift; headless "$@" ;;
  bench) browser_tool bench.mjs ;;
  profile)
    export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
    cmake --build build-web -j "${WR_JOBS:-$(nproc)}" --target wardround_web_profile
    browser_tool profile.mjs ;;
  shots) browser_tool shots.mjs ;;
  serve)
    build
    exec node web/serve.mjs build-web "${PORT:-8080}"
    ;;
  *)
    echo "usage: ./web.sh [build|test|serve|headless FLAGS...|bench|profile|shots]" >&2
    exit 2
    ;;
esac
