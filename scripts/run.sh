#!/usr/bin/env bash
# Builds Brambleton and starts the most complete program the tree has so far: the table tool,
# which shuffles a deck into the table areas and prints the table as text.
# Arguments are passed on to the program (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --parallel "$(nproc)" --target brambleton-table
exec build/apps/brambleton-table "$@"
