#!/usr/bin/env bash
# Sets up, builds and runs every test: once in a normal build, once under AddressSanitizer
# and UndefinedBehaviorSanitizer, then each fuzz target for a short time. Window tests draw
# offscreen through EGL (no display needed). WR_JOBS=N caps the compile jobs (default: one per core).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh

export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
unset DISPLAY WAYLAND_DISPLAY
jobs="${WR_JOBS:-$(nproc)}"

echo "== build and test"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWR_BUILD_TESTS=ON -DWR_BUILD_BENCH=ON -DWR_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
build/wardround_tests --gtest_brief=1

echo "== build and test under AddressSanitizer + UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DWR_SANITIZE=ON -DWR_BUILD_TESTS=ON -DWR_BUILD_BENCH=OFF -DWR_WERROR=ON >/dev/null
cmake --build build-asan -j "$jobs"
# SDL and Mesa leak a few KB at exit: leak checks stay on for everything but the window tests.
gpu_tests='*Offscreen*:*Window*:*Screenshot*:*SceneBudgetPicture*:*SdlAudioDevice*:*SdlHaptics*:*InputPump*'
# The reliability soak below plays the autoplay test's half hour under the sanitizers itself.
soaked='Autoplay.HalfAnHour*'
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  build-asan/wardround_tests --gtest_brief=1 --gtest_filter="-$gpu_tests:$soaked"
# The bot's windowed minute and the real-time game draw thousands of software-rendered frames; the
# normal build plays them, the sanitizers see the same recording code in the shorter windowed replay.
long_windowed='ReplayLevel.AWindowedAutoplay*:ReplayLevel.AWindowedGameInRealTime*'
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  build-asan/wardround_tests --gtest_brief=1 --gtest_filter="$gpu_tests-$long_windowed"
echo "== reliability: 30 min of autoplay under the sanitizers, state hashes across runs, builds and seeds"
scripts/soak --short
echo "== fuzz the level loader, the prefs loader, the input-script parser and replays briefly"
scripts/fuzz "${WR_FUZZ_SECONDS:-15}"
# The browser build, when there is one (.ci/run makes it first): rebuilt, then played in Chromium.
if [ -d build-web ]; then
  echo "== build and test the web build in a browser"
  WR_WERROR=ON ./web.sh build
  ./web.sh test
  echo "== the same game on the desktop and in WebAssembly (node)"
  tests/web/cross_build.sh
fi
echo "== all tests passed"
