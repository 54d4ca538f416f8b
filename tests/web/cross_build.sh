#!/usr/bin/env bash
# The desktop and the WebAssembly build play one game to the bit: two minutes of the bot from
# an empty data folder, seed 3, end on the same state hash line. On a difference the two final
# state dumps are compared, to show where the games parted.
set -euo pipefail
cd "$(dirname "$0")/../.."
desktop=${WR_DESKTOP:-build/wardround}
[ -x "$desktop" ] || { echo "cross build: no desktop game at $desktop" >&2; exit 2; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
flags=(--headless --autoplay --seconds 120 --seed 3)
"$desktop" "${flags[@]}" --data-dir "$tmp/desktop" --dump-state "$tmp/desktop.json" > "$tmp/desktop.out"
./web.sh headless "${flags[@]}" --data-dir "$tmp/web" --dump-state "$tmp/web.json" > "$tmp/web.out"
ours=$(grep '^state hash: ' "$tmp/desktop.out" || true)
theirs=$(grep '^state hash: ' "$tmp/web.out" || true)
echo "desktop: $ours"
echo "wasm:    $theirs"
if [ -z "$ours" ] || [ "$ours" != "$theirs" ]; then
  echo "cross build: the two builds played different games; first differences of the dumps:" >&2
  diff <(python3 -m json.tool "$tmp/desktop.json") <(python3 -m json.tool "$tmp/web.json") | head -40 >&2 || true
  exit 1
fi
echo "cross build: same game on the desktop and in WebAssembly"
