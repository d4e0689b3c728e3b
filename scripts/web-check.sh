#!/usr/bin/env bash
# The browser build's part of the test command: builds the libraries (once, into the cache)
# and the program into build/web/ (scripts/run-web.sh --build-only), fetches playwright-core
# into the same cache when it is missing, and runs the browser check (scripts/web-test.mjs)
# in headless Chromium.
#
#   scripts/web-check.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cache="${ZINTARO_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zintaro-web}"
playwright="playwright-core@1.66.1" # the version the check was written against
start=$SECONDS

"$root/scripts/run-web.sh" --build-only
echo "web-check: built in $((SECONDS - start)) s"

node_dir="$cache/node"
if [[ ! -f "$node_dir/node_modules/playwright-core/package.json" ]]; then
  if ! command -v npm >/dev/null; then
    echo "web-check: installing npm"
    sudo=""
    if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends npm
  fi
  echo "web-check: fetching $playwright into $node_dir"
  mkdir -p "$node_dir"
  npm install --prefix "$node_dir" --no-audit --no-fund --loglevel=error "$playwright"
fi
NODE_PATH="$node_dir/node_modules" node "$root/scripts/web-test.mjs" "$root/build/web"
echo "web-check: done in $((SECONDS - start)) s"
