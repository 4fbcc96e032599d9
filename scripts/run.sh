#!/usr/bin/env bash
# Builds the app and starts it (on the simulated robot unless told otherwise). Extra arguments go to the app.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROBOKIT_TESTS=OFF -DROBOKIT_BENCH=OFF >/dev/null
cmake --build build --target robokit -j"$(nproc)"
exec ./build/main/robokit "$@"
