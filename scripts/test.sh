#!/usr/bin/env bash
# Builds everything with warnings as errors under AddressSanitizer and UndefinedBehaviorSanitizer,
# then runs every test through ctest, then the fuzz targets and the ThreadSanitizer tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
# The layers hold at compile time: each folder includes only what its CMake dependencies name.
python3 scripts/check-layers.py
BUILD=${ROBOKIT_TEST_BUILD:-build-test}
# Sanitized test programs take 2-3 GB each to link: at most four link at once, so a build whose
# objects come quickly (a warm compiler cache) does not run the machine out of memory.
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DROBOKIT_WERROR=ON -DROBOKIT_SANITIZE=ON \
  -DCMAKE_JOB_POOLS=link=4 -DCMAKE_JOB_POOL_LINK=link >/dev/null
cmake --build "$BUILD" -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd "$BUILD" && ctest --output-on-failure -j"$(nproc)" --timeout 300 "$@")
# The fuzz targets for a short fixed time, and the threaded tests under ThreadSanitizer.
bash scripts/fuzz.sh
bash scripts/tsan.sh
