#!/usr/bin/env bash
# Builds the game and the headless runner (build/quarvo-sim) and runs the game;
# extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target quarvo quarvo-sim
exec build/quarvo "$@"
