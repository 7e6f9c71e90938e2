#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (the whole game, so the scene fuzzer reaches every
# registered type) and runs each for SECONDS (default 120).
# Usage: tools/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-120}
./tools/deps.sh --test
CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGB_FUZZ=ON -DGB_TESTS=OFF -DGB_BENCH=OFF > /dev/null
cmake --build build/fuzz -j"$(nproc)" --target fuzz_scene_loader fuzz_prefs
mkdir -p fuzz-corpus/scene fuzz-corpus/prefs
cp -n assets/scenes/*.json fuzz-corpus/scene/ 2>/dev/null || true
echo '{"levelno": 3, "Cutscene": "CutsceneDone", "v": 0.5}' > fuzz-corpus/prefs/seed.json
build/fuzz/fuzz_scene_loader -max_total_time="$seconds" -max_len=8192 fuzz-corpus/scene
build/fuzz/fuzz_prefs -max_total_time="$seconds" -max_len=4096 fuzz-corpus/prefs
