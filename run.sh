#!/usr/bin/env bash
# Sets up, builds and starts Ward Round. Extra arguments go to the game (see --help).
# WR_JOBS=N caps the compile jobs (default: one per core).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "${WR_JOBS:-$(nproc)}" --target wardround
exec build/wardround "$@"
