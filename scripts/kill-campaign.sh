#!/usr/bin/env bash
# Kills the off-screen game with SIGKILL at random moments, over and over, on one data folder,
# and checks its store after every kill (build/apps/save-check): the store opens, the saved game
# resumes as one consistent game, gold (net of the foundations), games and steps never go back.
#   scripts/kill-campaign.sh [ROUNDS]      default 200 rounds
# Environment: BUILD_DIR (default build), KILL_SEED (repeats a campaign's delays and game seeds),
# KILL_MAX_MS (the longest delay, default 3000). Needs brambleton and save-check built.
# A failure prints the round, the seeds and the delay, and keeps the data folder.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${1:-200}
build=${BUILD_DIR:-build}
game=$build/apps/brambleton
check=$build/apps/save-check
max_ms=${KILL_MAX_MS:-3000}
seed=${KILL_SEED:-$(( (RANDOM << 15) | RANDOM ))}
for program in "$game" "$check"; do
  [ -x "$program" ] || { echo "kill-campaign: $program is not built" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/brambleton-kill.XXXXXX")
data=$work/data
values=$work/values
RANDOM=$seed
no_game=0; dealt=0; playing=0; collecting=0
echo "kill-campaign: $rounds rounds, campaign seed $seed, data in $data"
for round in $(seq 1 "$rounds"); do
  delay_ms=$(( 200 + (RANDOM * 32768 + RANDOM) % (max_ms - 199) ))
  game_seed=$(( RANDOM * 32768 + RANDOM ))
  "$game" --games forever --seed "$game_seed" --data-dir "$data" > "$work/game.out" 2>&1 &
  pid=$!
  sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
  kill -KILL "$pid" 2> /dev/null || true
  wait "$pid" 2> /dev/null || true
  previous=()
  [ -f "$values" ] && previous=(--previous "$values")
  if ! "$check" --data-dir "$data" "${previous[@]}" --write "$values.new" > "$work/check.out" 2>&1; then
    echo "kill-campaign: round $round FAILED (campaign seed $seed, game seed $game_seed, killed after $delay_ms ms)"
    cat "$work/check.out"
    echo "kill-campaign: the data folder is kept: $data (the game's output: $work/game.out)"
    exit 1
  fi
  mv "$values.new" "$values"
  line=$(cat "$work/check.out")
  case "$line" in
    *"no saved game"*) no_game=$((no_game + 1)) ;;
    *", 0 moves, 0 cards"*) dealt=$((dealt + 1)) ;;
    *", 0 moves,"*|*" moves, "[1-9]*" cards collected"*) collecting=$((collecting + 1)) ;;
    *) playing=$((playing + 1)) ;;
  esac
done
echo "kill-campaign: $rounds rounds passed; killed with no game saved (after a win) $no_game, on a fresh deal $dealt," \
     "in play $playing, with cards on the foundations $collecting"
echo "kill-campaign: last check: $(cat "$work/check.out")"
rm -rf "$work"
