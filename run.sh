#!/usr/bin/env bash
# Sets up, builds and starts Ward Round. Extra arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target wardround
exec build/wardround "$@"
