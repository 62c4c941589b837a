#!/usr/bin/env bash
# Builds Brambleton and starts the desktop game (a window; without a display it plays one deal
# by itself off screen and names the folder of its pictures). Arguments are passed on to the
# game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --parallel "$(nproc)" --target brambleton
exec build/apps/brambleton "$@"
