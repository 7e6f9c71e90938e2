#!/usr/bin/env bash
# Installs what is missing, builds with sanitizers and warnings as errors, runs every test
# and the asset check.
set -euo pipefail
cd "$(dirname "$0")"
./tools/deps.sh --test
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DGB_SANITIZE=ON -DGB_WERROR=ON > /dev/null
cmake --build build/test -j"$(nproc)"
ctest --test-dir build/test --output-on-failure -j"$(nproc)" "$@"
build/test/groundbreak --check
# The page, in a real (headless) browser.
./tests/web/browser_test.sh
