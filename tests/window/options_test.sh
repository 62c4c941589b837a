#!/usr/bin/env bash
# The desktop game's command line: bad input gives one clear line on stderr and exit status 2
# before any window opens (no display is given); --help prints the usage and exits 0.
#   options_test.sh BRAMBLETON_BINARY
set -uo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
printf 'not a deal\n' >"$work/garbage.txt"
failures=0
expect() {  # expect STATUS PATTERN ARGS...
  local status="$1" pattern="$2"
  shift 2
  local out
  out="$(env -u DISPLAY -u WAYLAND_DISPLAY "$game" --data-dir "$work/data" "$@" 2>&1)"
  local got=$?
  local lines
  lines=$(grep -c . <<<"$out")
  if [ "$got" -ne "$status" ] || ! grep -q -- "$pattern" <<<"$out" || { [ "$status" -eq 2 ] && [ "$lines" -ne 1 ]; }; then
    echo "options_test: '$*' gave status $got (wanted $status) and:"; echo "$out"
    failures=$((failures + 1))
  fi
}
expect 2 "unknown option --bogus" --bogus
expect 2 "--draw takes 1 or 3" --draw 2
expect 2 "no such file" --deal "$work/missing.json"
expect 2 "neither a deal file of 52 cards nor a saved layout" --deal "$work/garbage.txt"
expect 2 "cannot read the photo" --photo "$work/missing.png"
expect 2 "cannot read the photo" --photo "$work"
expect 0 "Usage: brambleton" --help
[ "$failures" -eq 0 ] && echo "options_test: every case as expected"
exit "$failures"
