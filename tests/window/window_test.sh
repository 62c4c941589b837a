#!/usr/bin/env bash
# The desktop game in a real window: starts build/apps/brambleton under Xvfb on a known table,
# turns the stock, taps the ace on pile 0 (it goes up), drags the 6 of spades from pile 1 onto
# the 7 of hearts on pile 2 with xdotool, closes the window, and checks from the saved game in
# the settings store that exactly those moves happened. Leaves a screenshot of the window.
#   window_test.sh BRAMBLETON_BINARY SCREENSHOT.png
# The screen is the window's size (432 x 768) with a window manager that closes windows the way
# a desktop does (WM_DELETE_WINDOW). Exits 77 (skipped) when a tool is missing.
set -euo pipefail
game="$1"
screenshot="$2"
here="$(cd "$(dirname "$0")" && pwd)"
for tool in Xvfb matchbox-window-manager wmctrl xdotool sqlite3 import; do
  if ! command -v "$tool" >/dev/null; then
    echo "window_test: $tool is missing (scripts/install-deps.sh installs it); skipped"
    exit 77
  fi
done

work="$(mktemp -d)"
display=":$((90 + RANDOM % 400))"
cleanup() {
  [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 432x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY="$display"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
matchbox-window-manager -use_titlebar no >"$work/wm.log" 2>&1 &
wm_pid=$!
sleep 0.5

# Under AddressSanitizer, leak checking is off for the game in a window: the display's X11 and
# D-Bus libraries keep allocations until exit (the headless suites check the game's own).
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy "$game" --data-dir "$work/data" --deal "$here/deal.layout" --draw 1 >"$work/game.log" 2>&1 &
game_pid=$!
window=""
for _ in $(seq 100); do
  window="$(xdotool search --name '^Brambleton$' 2>/dev/null | head -1 || true)"
  [ -n "$window" ] && break
  sleep 0.1
done
if [ -z "$window" ]; then
  echo "window_test: no window titled Brambleton"; cat "$work/game.log"; exit 1
fi
# The splash loads the shared art one step per frame (about 1.7 s), then the table comes up.
for _ in $(seq 100); do
  grep -q "QQQ GameScene change background" "$work/data/brambleton.log" 2>/dev/null && break
  sleep 0.1
done
if ! grep -q "QQQ GameScene change background" "$work/data/brambleton.log" 2>/dev/null; then
  echo "window_test: the table scene did not come up after the splash"; tail -20 "$work/data/brambleton.log"; exit 1
fi
sleep 1.0  # the table is shown and the scene settles
read -r width height < <(xdotool getwindowgeometry --shell "$window" | awk -F= '/^WIDTH/ { w = $2 } /^HEIGHT/ { h = $2 } END { print w, h }')

# Window pixels of design points: the 720 x 1280 design fitted show-all into the window.
px() {
  awk -v x="$1" -v y="$2" -v w="$width" -v h="$height" 'BEGIN {
    s = w / 720 < h / 1280 ? w / 720 : h / 1280
    printf "%d %d", (w - 720 * s) / 2 + x * s, (h - 1280 * s) / 2 + (1280 - y) * s }'
}
click() { xdotool mousemove --window "$window" $(px "$1" "$2") click 1; sleep 0.6; }
drag() {
  xdotool mousemove --window "$window" $(px "$1" "$2") mousedown 1
  for step in 1 2 3 4 5 6 7 8; do
    x=$(awk -v a="$1" -v b="$3" -v s="$step" 'BEGIN { print a + (b - a) * s / 8 }')
    y=$(awk -v a="$2" -v b="$4" -v s="$step" 'BEGIN { print a + (b - a) * s / 8 }')
    xdotool mousemove --window "$window" $(px "$x" "$y"); sleep 0.03
  done
  xdotool mouseup 1; sleep 0.6
}

click 664.5 1089      # the stock: the king of hearts turns onto the waste
click 55.5 917        # the ace of spades on pile 0 goes to foundation 0
drag 157 897.5 258.5 838  # the 6 of spades from pile 1 onto the 7 of hearts on pile 2

import -window "$window" "$screenshot"
wmctrl -c Brambleton
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$game_pid" 2>/dev/null; then
  echo "window_test: the game did not end when its window closed"; exit 1
fi
wait "$game_pid" || { echo "window_test: the game failed"; cat "$work/game.log"; exit 1; }
game_pid=""

store="$work/data/UserDefault.sqlite"
cards="$(sqlite3 "$store" "SELECT value FROM kv WHERE key = 'key_play_cards'")"
undos="$(sqlite3 "$store" "SELECT value FROM kv WHERE key = 'key_play_undos'")"
expected="$(cat "$here/expected.layout")"
if [ "$cards" != "$expected" ]; then
  echo "window_test: the saved table is not the table after the three moves"
  echo "  saved:    $cards"; echo "  expected: $expected"; cat "$work/game.log" | tail -20; exit 1
fi
records=$(tr '/' '\n' <<<"$undos" | grep -c . || true)
if [ "$records" -ne 3 ]; then
  echo "window_test: $records undo records, not 3: $undos"; exit 1
fi
echo "window_test: 3 moves made through the window and saved; screenshot $screenshot"
