#!/usr/bin/env bash
# Builds every fuzz target (clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in its
# own build folder and runs them side by side for FUZZ_SECONDS each (default 20), starting from the
# seed corpus in fuzz/corpus/<target>/. Fails when any target crashes; its log and the input that
# crashed it are kept in <build>/fuzz-runs/. Arguments name targets to run (default: all).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${ROBOKIT_FUZZ_BUILD:-build-fuzz}
SECONDS_EACH=${FUZZ_SECONDS:-20}
CC=clang CXX=clang++ cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DROBOKIT_FUZZ=ON \
  -DROBOKIT_WERROR=ON -DROBOKIT_TESTS=OFF -DROBOKIT_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target fuzz_targets
mapfile -t targets < <(if [ $# -gt 0 ]; then printf '%s\n' "$@"; else cat "$BUILD/fuzz/targets.txt"; fi)
runs="$BUILD/fuzz-runs"
rm -rf "$runs" && mkdir -p "$runs"
# Targets that read files write them to a temporary folder: in memory when there is one.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/fuzz/lsan-suppressions.txt
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
declare -A pids
for t in "${targets[@]}"; do
  # New inputs go to a scratch folder: the seed corpus in the repo stays as it is.
  mkdir -p "$runs/$t-corpus"
  "$BUILD/fuzz/$t" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$runs/$t-" "$runs/$t-corpus" "fuzz/corpus/$t" >"$runs/$t.log" 2>&1 &
  pids[$t]=$!
done
failed=()
for t in "${targets[@]}"; do
  if wait "${pids[$t]}"; then
    echo "fuzz $t: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$runs/$t.log" | grep -o '[0-9]*$') runs, no crash"
  else
    failed+=("$t")
    echo "fuzz $t: CRASH (input kept as $(ls "$runs/$t-"* 2>/dev/null | head -1))"
    tail -n 60 "$runs/$t.log"
  fi
done
[ ${#failed[@]} -eq 0 ] || { echo "fuzz targets that crashed: ${failed[*]}"; exit 1; }
echo "fuzzing: built and ran in ${SECONDS} s"
