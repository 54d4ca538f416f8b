#!/usr/bin/env bash
# The game in a browser. `./web.sh build` builds build-web/ (index.html, .js, .wasm, .data);
# `./web.sh` builds and serves it on http://127.0.0.1:${PORT:-8080}/; `./web.sh test` runs the
# browser test (Debian's Chromium driven by Playwright in a phone-sized touch context).
# Debian packages are installed when run as root; otherwise the exact apt-get line is printed.
# WR_JOBS=N caps the compile jobs of the build (default: one per core), as in run.sh and test.sh.
set -euo pipefail
cd "$(dirname "$0")"

need_packages() { scripts/deps.sh "$@"; }

# Node and npm may come from elsewhere than Debian; only ask for Debian's when there are none.
need_node() {
  command -v node >/dev/null && command -v npm >/dev/null || need_packages nodejs npm
}

build() {
  # The level's headers (JSON, stb, Detour's declarations) come from Debian's -dev packages.
  need_packages emscripten cmake ninja-build nlohmann-json3-dev libstb-dev librecast-dev
  need_node
  # Debian's emscripten finds acorn (for its optimiser) through NODE_PATH.
  export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
  emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build-web -j "${WR_JOBS:-$(nproc)}" --target wardround_web
  echo "web build: build-web/index.html"
}

test_browser() {
  [ -f build-web/index.html ] || { echo "web.sh: no web build; run ./web.sh build first" >&2; exit 2; }
  need_packages chromium
  need_node
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
  node --test tests/web/web.test.mjs
}

case "${1:-serve}" in
  build) build ;;
  test) test_browser ;;
  serve)
    build
    exec node web/serve.mjs build-web "${PORT:-8080}"
    ;;
  *)
    echo "usage: ./web.sh [build|test|serve]" >&2
    exit 2
    ;;
esac
