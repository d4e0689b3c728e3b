#!/usr/bin/env bash
# Installs what is missing, builds the tests under the address and undefined-behaviour
# sanitizers and runs every test; then builds with gcc in Release (the optimiser's warnings
# come only there) and runs the tests again; then builds once more with clang (no sanitizers;
# the benchmarks are built too, so they keep compiling), runs the tests again and checks that
# build installed and packaged (scripts/check-install.sh); last, builds the browser build and
# plays it in headless Chromium (scripts/web-check.sh).
# Warnings are errors in every build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"
"$root/scripts/install-deps.sh"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

build="$root/build/test"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DZINTARO_SANITIZE=ON -DZINTARO_BENCH=OFF -DZINTARO_WERROR=ON
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs"

release="$root/build/test-release"
cmake -S "$root" -B "$release" -DCMAKE_BUILD_TYPE=Release -DZINTARO_BENCH=OFF -DZINTARO_WERROR=ON
cmake --build "$release" -j "$jobs"
ctest --test-dir "$release" --output-on-failure -j "$jobs"

clang="$root/build/test-clang"
cmake -S "$root" -B "$clang" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release -DZINTARO_BENCH=ON -DZINTARO_WERROR=ON
cmake --build "$clang" -j "$jobs"
ctest --test-dir "$clang" --output-on-failure -j "$jobs"
"$root/scripts/check-install.sh" "$clang"

"$root/scripts/web-check.sh"
