#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ in build-fuzz/ (clang, every library instrumented for
# libFuzzer, AddressSanitizer and UBSan) and runs them, two at a time.
#   scripts/fuzz.sh                              smoke (CI): every target for 20 s
#   scripts/fuzz.sh --minutes 10 [target...]     long run of the named targets (all when none)
#   options: --jobs N (targets at once, default 2), --seconds S (per target, instead of minutes),
#            --no-build (run what build-fuzz/ holds)
# Targets are named after their reader: LayoutText runs build-fuzz/fuzz/fuzz_LayoutText.
# Corpora grow in build-fuzz/corpus/<target>/ and are kept between runs; they start from
# fuzz/seeds/<target>/ and the built resources of build/resources/ (when scripts/test.sh built
# them). A crash, leak or timeout leaves its input in build-fuzz/crashes/<target>/ and makes the
# script exit 1; each run's output is in build-fuzz/logs/<target>.log.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

seconds=20
jobs=2
build=1
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --minutes) seconds=$(( $2 * 60 )); shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --no-build) build=0; shift ;;
    -h|--help) sed -n '2,13p' "$0"; exit 0 ;;
    -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done

all_targets=(ArmatureFileReader Base64 ChallengeManager DealFileCodec GameData Image LayoutLoader LayoutText
             MultiLangManager ParticleSystem PlistParser StringHelper UndoManager UserDefault)
if [ ${#targets[@]} -eq 0 ]; then
  targets=("${all_targets[@]}")
fi
for target in "${targets[@]}"; do
  if [[ ! " ${all_targets[*]} " =~ " ${target} " ]]; then
    echo "fuzz.sh: no target $target (targets: ${all_targets[*]})" >&2
    exit 2
  fi
done

out=build-fuzz
if [ "$build" = 1 ]; then
  options=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O1" "-DCMAKE_C_FLAGS_RELEASE=-O1"
           -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DBRAMBLETON_FUZZ=ON
           -DBRAMBLETON_BUILD_TESTS=OFF -DBRAMBLETON_BUILD_BENCH=OFF)
  if [ "${CI:-}" = "true" ]; then
    options+=(-DBRAMBLETON_WERROR=ON)
  fi
  scripts/install-deps.sh
  cmake -S . -B "$out" -G Ninja "${options[@]}" > /dev/null
  cmake --build "$out" --target fuzz_targets --parallel "$(nproc)"
fi

# Seeds: the built resources that each target reads (when scripts/test.sh built them), the
# inputs the game's own writers make (fuzz_seeds) and the few files in fuzz/seeds/. Readers
# whose first byte picks a mode get it in front of the file.
resources=$root/build/resources
copy_seeds() {  # target, prefix byte (octal escape or ""), files...
  local target=$1 prefix=$2 file
  shift 2
  for file in "$@"; do
    [ -f "$file" ] || continue
    { printf "$prefix"; cat "$file"; } > "$out/seeds/$target/$(basename "$file")"
  done
}
make_seeds() {
  local target=$1
  rm -rf "$out/seeds/$target"
  mkdir -p "$out/seeds/$target"
  [ -d "$out/seeds-written/$target" ] && cp "$out/seeds-written/$target"/* "$out/seeds/$target/"
  [ -d "$resources" ] || return 0
  case "$target" in
    ArmatureFileReader) copy_seeds "$target" "" "$resources"/anim/*.ExportJson "$resources"/*.ExportJson ;;
    DealFileCodec)
      copy_seeds "$target" '\000' "$resources"/data/deal_simple/game_1_1.json "$resources"/data/deal_three/game_3_2.json
      { printf '\001'; head -n 8 assets/deals/deal_simple.manifest; } > "$out/seeds/$target/manifest.txt" ;;
    Image) copy_seeds "$target" "" $(find "$resources" \( -name '*.png' -o -name '*.jpg' \) -size -24k) ;;
    LayoutLoader) copy_seeds "$target" "" "$resources"/*.csb ;;
    MultiLangManager)
      copy_seeds "$target" '\000' "$resources"/language/english.xml "$resources"/language/arabic.xml
      copy_seeds "$target" '\001' "$resources"/data/language_support.json ;;
    ParticleSystem) copy_seeds "$target" "" "$resources"/particle/*.plist ;;
    PlistParser) copy_seeds "$target" "" $(find "$resources" -name '*.plist' -size -24k) ;;
  esac
}

max_len() {
  case "$1" in
    Image|LayoutLoader|PlistParser|ArmatureFileReader|ParticleSystem|MultiLangManager|UserDefault) echo 65536 ;;
    *) echo 8192 ;;
  esac
}
dictionary() {
  case "$1" in
    ArmatureFileReader|LayoutLoader) echo fuzz/dict/json.dict ;;
    PlistParser|ParticleSystem) echo fuzz/dict/plist.dict ;;
    MultiLangManager) echo fuzz/dict/lang.dict ;;
    LayoutText) echo fuzz/dict/layout.dict ;;
    Image) echo fuzz/dict/image.dict ;;
  esac
}

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=$root/fuzz/ubsan.supp
# The targets' scratch folders (settings store, files they read back): memory when there is some.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
export BRAMBLETON_FUZZ_RESOURCES=$resources

run_target() {
  local target=$1
  local corpus=$out/corpus/$target crashes=$out/crashes/$target log=$out/logs/$target.log
  mkdir -p "$corpus" "$crashes" "$out/logs"
  make_seeds "$target"
  local dirs=("$corpus" "$out/seeds/$target")
  [ -d "fuzz/seeds/$target" ] && dirs+=("fuzz/seeds/$target")
  local options=(-max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048
                 -max_len="$(max_len "$target")" -artifact_prefix="$crashes/")
  local dict
  dict=$(dictionary "$target")
  [ -n "$dict" ] && options+=(-dict="$dict")
  local status=0
  "$out/fuzz/fuzz_$target" "${options[@]}" "${dirs[@]}" > "$log" 2>&1 || status=$?
  local execs rate cov ft
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1 || true)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1 || true)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2 || true)
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2 || true)
  local crash
  crash=$(find "$crashes" -type f -newer "$log.start" 2>/dev/null | head -1)
  printf '%-20s execs %-10s execs/s %-7s cov %-6s ft %-7s %s\n' "$target" "${execs:-?}" "${rate:-?}" \
    "${cov:-?}" "${ft:-?}" "$([ "$status" = 0 ] && echo ok || echo "FAILED (exit $status) ${crash:-see $log}")"
  return "$status"
}

rm -rf "$out/seeds-written"
"$out/fuzz/fuzz_seeds" "$out/seeds-written"
echo "fuzz.sh: ${#targets[@]} target(s), ${seconds} s each, $jobs at a time"
failed=0
running=0
for target in "${targets[@]}"; do
  mkdir -p "$out/logs"
  touch "$out/logs/$target.log.start"
  run_target "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
if [ "$failed" != 0 ]; then
  echo "fuzz.sh: a target failed; its input is in $out/crashes/<target>/ (run the target on it to see the report)" >&2
  exit 1
fi
