#!/usr/bin/env bash
# The desktop and the WebAssembly build play one game to the bit: two minutes of the bot from
# an empty data folder, seed 3, end on the same state hash line; and a hospital with nothing left
# to buy, which the bot leaves for the next one (the move, the new level and its fresh store);
# and half an hour away, played in the fast mode, with its recording replayed in WebAssembly.
# On a difference the two final state dumps are compared, to show where the games parted.
set -euo pipefail
cd "$(dirname "$0")/../.."
desktop=${WR_DESKTOP:-build/wardround}
[ -x "$desktop" ] || { echo "cross build: no desktop game at $desktop" >&2; exit 2; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The first hospital bought out, upgrades at their last step.
finished='{"format":1,"int":{"FirstTime_Default_Value_SET":100,"UPGRADE_Default_Value_SET_NEW_1":100,
"S_M_V_DEFAULT_ValueSET":100,"GAME_INFO_TUTORIAL":4,"TOTAL_GAME_MONEY":7777,"PLAYER_Hand_ITEM_LIMIT":10,
"PLAYER_Hand_ITEM_LIMIT_SLOT":3,"PLAYER_MOVE_SPEED_SLOT":3,"PLAYER_BUFFER_SPEED_SLOT":3,"PLAYER_SKILL_SLOT":3,
"UNLOCK_BED1":1,"UNLOCK_BED2":1,"UNLOCK_BED3":1,"UNLOCK_BED4":1,"UNLOCK_BED5":1,"UNLOCK_BED6":1,"UNLOCK_BED7":1,
"UNLOCK_BED8":1,"UNLOCK_BED9":1,"UNLOCK_BED10":1,"UNLOCK_BED11":1,"UNLOCK_BED12":1,"UNLOCK_AREA1":1,
"BUY_CASHIER_HELP":1,"BUY_WAX_TREATMENT":1,"BUY_HELPER_ASSI":1},"float":{"Sound_Volume":1,"Music_Volume":1,
"VIBRATION":1,"PLAYER_MOVE_SPEED":9,"PLAYER_MOVE_SPEED_MIN":7,"PLAYER_MOVE_SPEED_MAX":9,"PLAYER_BUFFER_SPEED":0.7,
"PLAYER_BUFFER_SPEED_MIN":1.5,"PLAYER_BUFFER_SPEED_MAX":0.7,"PLAYER_SKILL":100,"PLAYER_SKILL_MIN":40,"PLAYER_SKILL_MAX":100}}'

# game NAME SECONDS [PREFS [FLAGS...]]: both builds from the same folder; 0 when they end alike.
game() {
  local name=$1 seconds=$2 prefs=${3:-}
  shift 2; shift || true
  local flags=(--headless --autoplay --seconds "$seconds" --seed 3 --hospital 1 "$@")
  for side in desktop web; do
    mkdir -p "$tmp/$name-$side"
    [ -z "$prefs" ] || printf '%s\n' "$prefs" > "$tmp/$name-$side/prefs.json"
  done
  "$desktop" "${flags[@]}" --data-dir "$tmp/$name-desktop" --log "$tmp/$name-desktop.log" \
    --dump-state "$tmp/$name-desktop.json" --record "$tmp/$name.rec" > "$tmp/$name-desktop.out"
  ./web.sh headless "${flags[@]}" --data-dir "$tmp/$name-web" --dump-state "$tmp/$name-web.json" > "$tmp/$name-web.out"
  local ours theirs
  ours=$(grep '^state hash: ' "$tmp/$name-desktop.out" || true)
  theirs=$(grep '^state hash: ' "$tmp/$name-web.out" || true)
  echo "$name, desktop: $ours"
  echo "$name, wasm:    $theirs"
  if [ -z "$ours" ] || [ "$ours" != "$theirs" ]; then
    echo "cross build: the two builds played different games ($name); first differences of the dumps:" >&2
    diff <(python3 -m json.tool "$tmp/$name-desktop.json") <(python3 -m json.tool "$tmp/$name-web.json") | head -40 >&2 || true
    return 1
  fi
}

game fresh 120
game moving-on 30 "$finished"
grep -qx 'Hospital 2 begins' "$tmp/moving-on-desktop.log" || { echo "cross build: the moving-on game never moved on" >&2; exit 1; }

# Half an hour away of a hospital with everything bought, then 20 s of the bot: the fast mode
# that plays time away must play it to the bit on both too.
beds=$(for n in $(seq 1 32); do printf ', "UNLOCK_BED%d": 1' "$n"; done)
away='{"format": 1, "float": {}, "int": {"FirstTime_Default_Value_SET": 100, "GAME_INFO_TUTORIAL": 4, "PLAYER_Hand_ITEM_LIMIT": 4, "BUY_CASHIER_HELP": 1, "BUY_HELPER_ASSI": 1, "BUY_WAX_TREATMENT": 1, "UNLOCK_AREA1": 1, "TOTAL_GAME_MONEY": 500, "AWAY_LAST_SAVE_CLOCK": 1000'"$beds"'}}'
game away 20 "$away" --away 1800
# The desktop's recording of it, replayed in WebAssembly: the time away is an input like any other.
# The same run of hospitals as it was recorded in (web.sh alone would give the bare level).
ours=$(grep '^state hash: ' "$tmp/away-desktop.out")
replayed=$(./web.sh headless --hospital 1 --replay "$tmp/away.rec" | grep '^state hash: ' || true)
echo "away, its replay in wasm: $replayed"
if [ "$replayed" != "$ours" ]; then
  echo "cross build: the desktop's recording of a time away replays differently in WebAssembly" >&2
  exit 1
fi
echo "cross build: same games on the desktop and in WebAssembly"
