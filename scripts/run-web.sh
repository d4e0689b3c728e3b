#!/usr/bin/env bash
# Builds Zintaro for the browser and serves it on this machine.
#
#   scripts/run-web.sh [--build-only] [--port N]
#
# Installs what is missing (Debian's emscripten and the library sources from Debian's source
# packages), builds the libraries once into a cache outside the checkout (keyed by the
# compiler's and the sources' versions), builds the program into build/web/ (a plain static
# folder any web host can serve: no special headers) and serves that folder on 127.0.0.1.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
port=8080
serve=1
while (($#)); do
  case "$1" in
    --build-only) serve=0 ;;
    --port) port="$2"; shift ;;
    *) echo "run-web: unknown option $1 (use --build-only or --port N)" >&2; exit 2 ;;
  esac
  shift
done
jobs="${ZINTARO_JOBS:-$(nproc)}"
cache="${ZINTARO_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zintaro-web}"
sudo=""
if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi

# --- Packages -------------------------------------------------------------------------
"$root/scripts/install-deps.sh"
missing=()
while read -r pkg; do
  [[ -z "$pkg" || "$pkg" == \#* ]] && continue
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done < "$root/scripts/web-packages.txt"
if ((${#missing[@]})); then
  echo "run-web: installing ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# --- The compiler, with a cache of its own ---------------------------------------------
# Debian's emscripten keeps its system libraries in a frozen cache; a copy that may grow
# lets it build the variants we link (it never downloads anything: no ports are used).
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}" # acorn, when node is not Debian's
emver="$(dpkg-query -W -f='${Version}' emscripten)"
emroot="$cache/emscripten-$emver"
if [[ ! -f "$emroot/config" ]]; then
  echo "run-web: preparing the compiler's cache in $emroot"
  mkdir -p "$emroot"
  rm -rf "$emroot/cache"
  cp -a /usr/share/emscripten/cache "$emroot/cache"
  sed -e "s|^FROZEN_CACHE.*|FROZEN_CACHE = False|" /usr/share/emscripten/.emscripten > "$emroot/config.new"
  printf '\nCACHE = "%s"\n' "$emroot/cache" >> "$emroot/config.new"
  mv "$emroot/config.new" "$emroot/config"
fi
export EM_CONFIG="$emroot/config"

# --- Library sources from Debian's source packages ---------------------------------------
libs=(libsdl2 libsdl2-ttf libsdl2-image box2d freetype)
if ! apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -qx Sources; then
  echo "run-web: adding deb-src entries for the configured archive"
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f "$f" ]] || continue
    grep -q '^Types:.*deb-src' "$f" && continue
    sed -e 's/^Types: deb$/Types: deb-src/' "$f" | $sudo tee "${f%.sources}-src.sources" >/dev/null
  done
  if [[ -f /etc/apt/sources.list ]] && grep -q '^deb ' /etc/apt/sources.list; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | $sudo tee /etc/apt/sources.list.d/zintaro-src.list >/dev/null
  fi
  $sudo apt-get update -qq
fi
src="$cache/sources"
mkdir -p "$src"
versions=()
for lib in "${libs[@]}"; do
  ver="$(apt-cache showsrc "$lib" | sed -n 's/^Version: //p' | sort -V | tail -1)"
  [[ -n "$ver" ]] || { echo "run-web: no source package $lib in the archive" >&2; exit 1; }
  versions+=("$lib=$ver")
  dir="$src/$lib-$ver"
  if [[ ! -d "$dir" ]]; then
    echo "run-web: fetching the source of $lib $ver"
    (cd "$src" && apt-get source --download-only -qq "$lib=$ver" && dpkg-source -x --no-check "${lib}_${ver#*:}.dsc" "$dir.tmp" >/dev/null)
    mv "$dir.tmp" "$dir"
  fi
done

versions+=("nlohmann-json3-dev=$(dpkg-query -W -f='${Version}' nlohmann-json3-dev)")

# --- Libraries, once per set of versions -----------------------------------------------
recipe="$(sha256sum "$root/scripts/web-libraries.sh" | cut -c1-12)"
key="$(printf '%s\n' "emscripten=$emver" "recipe=$recipe" "${versions[@]}" | sha256sum | cut -c1-16)"
prefix="$cache/$key"
if [[ ! -f "$prefix/.done" ]]; then
  echo "run-web: building the libraries into $prefix (once; a few minutes)"
  rm -rf "$prefix"
  mkdir -p "$prefix"
  printf '%s\n' "emscripten=$emver" "${versions[@]}" > "$prefix/versions.txt"
  start=$SECONDS
  "$root/scripts/web-libraries.sh" "$src" "$prefix" "$jobs" "${versions[@]}"
  echo "run-web: libraries built in $((SECONDS - start)) s"
  touch "$prefix/.done"
fi

# --- The program -----------------------------------------------------------------------
emcmake cmake -S "$root" -B "$root/build/web-cmake" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DZINTARO_TESTS=OFF -DZINTARO_BENCH=OFF -DZINTARO_WEB_OUT="$root/build/web" >/dev/null
cmake --build "$root/build/web-cmake" -j "$jobs" --target zintaro_web
echo "run-web: built $root/build/web ($(du -sh "$root/build/web" | cut -f1))"
((serve)) || exit 0

echo "run-web: serving on http://127.0.0.1:$port/ (Ctrl-C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$root/build/web"
