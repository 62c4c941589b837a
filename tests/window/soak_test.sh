#!/usr/bin/env bash
# A short soak of the desktop game off screen on a fresh data folder: 120 games by hints through
# the game's own screens, sampled every 40; brambleton exits 1 when a sample grew past the first.
#   soak_test.sh BRAMBLETON SCRATCH_DIR
set -euo pipefail
game=$1
data=$2/soak
rm -rf "$data"
"$game" --soak 120 --sample-every 40 --seed 20270103 --data-dir "$data"
rm -rf "$data"
