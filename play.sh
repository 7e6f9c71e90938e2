#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
./tools/deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGB_TESTS=OFF -DGB_BENCH=OFF > /dev/null
cmake --build build/release -j"$(nproc)" --target groundbreak
exec build/release/groundbreak "$@"
