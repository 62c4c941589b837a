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
  cmake -S . -B "$out" -G Ninja "${options[@]}" > /dev/null
  cmake --build "$out" --target fuzz_targets --parallel "$(nproc)"
fi

# Seeds from the built resources: which files feed which target.
resources=$root/build/resources
seed_files() {
  [ -d "$resources" ] || return 0
  case "$1" in
    ArmatureFileReader) find "$resources" -name '*.ExportJson' ;;
    DealFileCodec) find "$resources/data" -name 'game_1_1*.json' -o -name 'daily_simple_1.json' -o -name 'game_3_2.json' ;;
    Image) find "$resources" \( -name '*.png' -o -name '*.jpg' \) -size -24k ;;
    LayoutLoader) find "$resources" -maxdepth 1 -name '*.csb' ;;
    MultiLangManager) find "$resources/language" -name 'english.xml' -o -name 'arabic.xml' -o -name 'thai.xml' ;;
    ParticleSystem) find "$resources/particle" -name '*.plist' ;;
    PlistParser) find "$resources" -name '*.plist' -size -24k ;;
  esac
}
# Whole-file readers get the file as it is; readers whose first byte picks a mode get it prefixed.
seed_prefix() {
  case "$1" in
    DealFileCodec) printf '\x00' ;;
    MultiLangManager) printf '\x00' ;;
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
export TMPDIR=${TMPDIR:-/tmp}
export BRAMBLETON_FUZZ_RESOURCES=$resources

run_target() {
  local target=$1
  local corpus=$out/corpus/$target crashes=$out/crashes/$target log=$out/logs/$target.log
  mkdir -p "$corpus" "$crashes" "$out/logs" "$out/seeds/$target"
  local prefix
  prefix=$(seed_prefix "$target")
  while IFS= read -r file; do
    { printf '%s' "$prefix"; cat "$file"; } > "$out/seeds/$target/$(basename "$file")"
  done < <(seed_files "$target")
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
