#!/usr/bin/env bash
# Builds the threaded tests under ThreadSanitizer (own build folder, no AddressSanitizer) and runs
# them: the link (its main-thread queue and the TCP backend included), the simulated robot, and the
# engine's events, datagram host, HTTP client, picture loader, deferred file writes, banded vector
# pictures, the drawing pool, the opening thread, remembered casts, the secrets the credential
# store reads ahead and the window that opens beside the first frames. Any reported race fails
# the run.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${ROBOKIT_TSAN_BUILD:-build-tsan}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DROBOKIT_WERROR=ON -DROBOKIT_TSAN=ON \
  -DROBOKIT_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target link_tests sim_tests engine_tests
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 exitcode=66 suppressions=$PWD/cmake/tsan-suppressions.txt"
# Each folder's tests only; the other test executables are not built here.
run() { ctest --test-dir "$BUILD/tests/$1" --output-on-failure -j"$(nproc)" --timeout 300 "${@:2}"; }
run link
run sim
run engine -R '^(Event|DatagramHostTest|HttpTest|OutsideRequestTest|PictureLoader|DeferredWriteTest|VectorBands|BandPool|OpeningThread|ComponentCast)\.'
run engine -R '^(CredentialStore\.SecretsReadAhead|SdlAppTest\.AWindowedRun)'
echo "ThreadSanitizer tests: built and ran in ${SECONDS} s"
