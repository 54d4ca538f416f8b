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

# Half an hour away of a hospital with everything bought, then 20 s of the bot: the fast mode
# that plays time away must play it to the bit on both too.
beds=$(for n in $(seq 1 32); do printf ', "UNLOCK_BED%d": 1' "$n"; done)
prefs='{"format": 1, "float": {}, "int": {"FirstTime_Default_Value_SET": 100, "GAME_INFO_TUTORIAL": 4, "PLAYER_Hand_ITEM_LIMIT": 4, "BUY_CASHIER_HELP": 1, "BUY_HELPER_ASSI": 1, "BUY_WAX_TREATMENT": 1, "UNLOCK_AREA1": 1, "TOTAL_GAME_MONEY": 500, "AWAY_LAST_SAVE_CLOCK": 1000'"$beds"'}}'
mkdir -p "$tmp/desktop-away" "$tmp/web-away"
printf '%s\n' "$prefs" > "$tmp/desktop-away/prefs.json"
printf '%s\n' "$prefs" > "$tmp/web-away/prefs.json"
away=(--headless --autoplay --away 1800 --seconds 20 --seed 3)
"$desktop" "${away[@]}" --data-dir "$tmp/desktop-away" --dump-state "$tmp/desktop-away.json" --record "$tmp/away.rec" > "$tmp/desktop-away.out"
./web.sh headless "${away[@]}" --data-dir "$tmp/web-away" --dump-state "$tmp/web-away.json" > "$tmp/web-away.out"
ours=$(grep '^state hash: ' "$tmp/desktop-away.out" || true)
theirs=$(grep '^state hash: ' "$tmp/web-away.out" || true)
echo "desktop, time away: $ours"
echo "wasm, time away:    $theirs"
if [ -z "$ours" ] || [ "$ours" != "$theirs" ]; then
  echo "cross build: the two builds played a time away differently; first differences of the dumps:" >&2
  diff <(python3 -m json.tool "$tmp/desktop-away.json") <(python3 -m json.tool "$tmp/web-away.json") | head -40 >&2 || true
  exit 1
fi
echo "cross build: same time away on the desktop and in WebAssembly"
# The desktop's recording of it, replayed in WebAssembly: the time away is an input like any other.
replayed=$(./web.sh headless --replay "$tmp/away.rec" | grep '^state hash: ' || true)
echo "wasm, its replay:   $replayed"
if [ "$replayed" != "$ours" ]; then
  echo "cross build: the desktop's recording of a time away replays differently in WebAssembly" >&2
  exit 1
fi
