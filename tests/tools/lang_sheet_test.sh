#!/usr/bin/env bash
# lang-sheet exits 0 on the built resources and 1 (with a "cannot read" line) when a string
# table is damaged, so a script that runs it notices.
#   lang_sheet_test.sh LANG_SHEET_BINARY RESOURCE_DIR
set -uo pipefail
tool="$1"
resources="$(cd "$2" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A resource folder of links to the built one, with a copy of the language folder.
for entry in "$resources"/*; do
  [ "$(basename "$entry")" = language ] || ln -s "$entry" "$work/$(basename "$entry")"
done
cp -r "$resources/language" "$work/language"
if ! "$tool" --resources "$work" "$work/good.png" >"$work/good.log" 2>&1; then
  echo "lang_sheet_test: failed on the built resources:"; cat "$work/good.log"; exit 1
fi
printf 'not a string table' >"$work/language/german.xml"
"$tool" --resources "$work" "$work/bad.png" >"$work/bad.log" 2>&1
status=$?
if [ "$status" -eq 0 ] || ! grep -q "cannot read language/german.xml" "$work/bad.log"; then
  echo "lang_sheet_test: a damaged table gave status $status and:"; cat "$work/bad.log"; exit 1
fi
echo "lang_sheet_test: a damaged string table makes lang-sheet fail"
