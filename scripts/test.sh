#!/usr/bin/env bash
# Builds everything and runs the test suite. Set BUILD_DIR and CMAKE_ARGS to vary the build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --tests
build="${BUILD_DIR:-build}"
# shellcheck disable=SC2086
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
