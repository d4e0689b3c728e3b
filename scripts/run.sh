#!/usr/bin/env bash
# Installs what is missing, builds a Release and starts the game. Extra arguments go to zintaro.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DZINTARO_TESTS=OFF -DZINTARO_BENCH=OFF
cmake --build "$root/build/release" -j "$(nproc)" --target zintaro
exec "$root/build/release/src/app/zintaro" "$@"
