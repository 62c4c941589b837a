#!/usr/bin/env bash
# Builds Brambleton and starts the most complete program the tree has so far: the table tool,
# which deals a table (or reads a deal file or a saved layout) and prints it as text with the
# hint, the automatic-collection step and the dead-end verdict.
# Arguments are passed on to the program (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --parallel "$(nproc)" --target brambleton-table
exec build/apps/brambleton-table "$@"
