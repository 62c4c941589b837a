#!/usr/bin/env bash
# Before/after review pages of the generated art.
#   scripts/art-compare.sh BASE_COMMIT OUT_DIR [family...]
#
# Builds the contact pages of BASE_COMMIT in a temporary git worktree with its own build folder
# and of the working tree (in $BUILD_DIR, default build/), then writes OUT_DIR/<page>.png for
# every page that differs: the base page and the working tree's page side by side (stacked when
# the page is wider than tall), each labelled. A family is a page-name prefix ("cards",
# "cards_backs", "backgrounds", "sheet_LayerChalleng"); with none, every page is compared.
# OUT_DIR/index.txt lists the pages written, and those that are unchanged.
#
# Environment:
#   BUILD_DIR          the working tree's build folder (configured here when missing)
#   ART_COMPARE_ZOOM   contact page zoom for both sides (default 1)
#   ART_COMPARE_CACHE  where the base's pages are kept between runs, keyed by commit and zoom
#                      (default ~/.cache/brambleton-art-compare); delete it to rebuild them
#   ART_COMPARE_JOBS   build parallelism (default 3)
# Needs imagemagick (montage, compare) and ccache; CCACHE_BASEDIR defaults to the folder above
# the repository, so the base build reuses the working tree's compiled objects where they match.
set -euo pipefail

if [ $# -lt 2 ]; then
  sed -n '2,3p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
fi
base_ref=$1
out_dir=$2
shift 2
families=("$@")

repo=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
base=$(git -C "$repo" rev-parse --verify "$base_ref^{commit}")
short=$(git -C "$repo" rev-parse --short "$base")
zoom=${ART_COMPARE_ZOOM:-1}
jobs=${ART_COMPARE_JOBS:-3}
cache_root=${ART_COMPARE_CACHE:-$HOME/.cache/brambleton-art-compare}
build_dir=${BUILD_DIR:-$repo/build}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$repo")}

for tool in montage compare identify ccache; do
  command -v "$tool" >/dev/null || { echo "art-compare: $tool is missing" >&2; exit 1; }
done

configure() {  # source build
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
    -DBRAMBLETON_BUILD_BENCH=OFF -DBRAMBLETON_CONTACT_ZOOM="$zoom" >/dev/null
}

# The base's pages: built once per commit and zoom, then only the pages are kept.
base_pages=$cache_root/$base-z$zoom
if [ ! -f "$base_pages/.complete" ]; then
  work=$(mktemp -d "${TMPDIR:-/tmp}/art-compare.XXXXXX")
  cleanup() {
    git -C "$repo" worktree remove --force "$work/src" 2>/dev/null || true
    rm -rf "$work"
  }
  trap cleanup EXIT
  echo "art-compare: building the contact pages of $short in $work"
  git -C "$repo" worktree add --detach --quiet "$work/src" "$base"
  configure "$work/src" "$work/build"
  cmake --build "$work/build" --target contact_sheets --parallel "$jobs" > "$work/build.log" 2>&1 ||
    { tail -30 "$work/build.log" >&2; echo "art-compare: the base build failed" >&2; exit 1; }
  rm -rf "$base_pages"
  mkdir -p "$base_pages"
  cp "$work/build/contact/"*.png "$base_pages/"
  touch "$base_pages/.complete"
  cleanup
  trap - EXIT
fi

echo "art-compare: building the working tree's contact pages in $build_dir"
previous_zoom=
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  configure "$repo" "$build_dir"
else
  previous_zoom=$(sed -n 's/^BRAMBLETON_CONTACT_ZOOM:STRING=//p' "$build_dir/CMakeCache.txt")
  [ "$previous_zoom" = "$zoom" ] && previous_zoom=
  [ -n "$previous_zoom" ] && cmake -S "$repo" -B "$build_dir" -DBRAMBLETON_CONTACT_ZOOM="$zoom" >/dev/null
fi
build_status=0
cmake --build "$build_dir" --target contact_sheets --parallel "$jobs" > "$build_dir/art-compare.log" 2>&1 || build_status=$?
# The pages of another zoom go to their own folder; the build folder gets its own zoom back.
after_pages=$build_dir/contact
if [ -n "$previous_zoom" ]; then
  after_pages=$build_dir/contact-z$zoom
  rm -rf "$after_pages"
  [ "$build_status" -eq 0 ] && cp -r "$build_dir/contact" "$after_pages"
  cmake -S "$repo" -B "$build_dir" -DBRAMBLETON_CONTACT_ZOOM="$previous_zoom" >/dev/null
fi
if [ "$build_status" -ne 0 ]; then
  tail -30 "$build_dir/art-compare.log" >&2
  echo "art-compare: the working tree's build failed" >&2
  exit 1
fi

in_families() {
  [ ${#families[@]} -eq 0 ] && return 0
  local f
  for f in "${families[@]}"; do
    case "$1" in "$f"*) return 0 ;; esac
  done
  return 1
}

mkdir -p "$out_dir"
index=$out_dir/index.txt
: > "$index"
written=0
for name in $( (cd "$base_pages" && ls -- *.png; cd "$after_pages" && ls -- *.png) 2>/dev/null | sort -u); do
  page=${name%.png}
  in_families "$page" || continue
  before=$base_pages/$name
  after=$after_pages/$name
  if [ -f "$before" ] && [ -f "$after" ] && compare -metric AE "$before" "$after" null: 2>/dev/null; then
    echo "unchanged $name" >> "$index"
    continue
  fi
  left=$before
  right=$after
  [ -f "$left" ] || left="xc:none"
  [ -f "$right" ] || right="xc:none"
  tile=2x1
  ref=$([ -f "$after" ] && echo "$after" || echo "$before")
  read -r w h < <(identify -format '%w %h\n' "$ref" | head -1)
  [ "$w" -gt "$h" ] && tile=1x2
  montage -background '#202020' -fill white -pointsize 18 \
    -label "before: $short" "$left" -label "after: working tree" "$right" \
    -tile "$tile" -geometry +6+6 "$out_dir/$name"
  echo "changed $name -> $out_dir/$name" >> "$index"
  written=$((written + 1))
done
echo "art-compare: $written before/after pages in $out_dir (list: $index)"
