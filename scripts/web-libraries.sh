#!/usr/bin/env bash
# Builds the libraries of the browser build into a prefix (called by scripts/run-web.sh).
#
#   scripts/web-libraries.sh SOURCES PREFIX JOBS lib=version...
#
# SOURCES holds the unpacked Debian source packages (lib-version folders). Everything is
# static, single-threaded and without the optional codecs we do not use: SDL2_ttf without
# harfbuzz, SDL2_image with its own PNG/JPEG readers and SVG rasteriser, freetype without
# zlib, png, bzip2, brotli and harfbuzz.
set -euo pipefail
src="$1" prefix="$2" jobs="$3"
shift 3
declare -A dir
for v in "$@"; do dir[${v%%=*}]="$src/${v%%=*}-${v#*=}"; done
work="$prefix/.build"
mkdir -p "$work"

build() { # name source-folder cmake-options...
  local name="$1" from="$2"
  shift 2
  echo "web-libraries: $name"
  emcmake cmake -S "$from" -B "$work/$name" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" \
    >"$work/$name.configure.log" 2>&1 || { tail -30 "$work/$name.configure.log"; exit 1; }
  cmake --build "$work/$name" -j "$jobs" >"$work/$name.build.log" 2>&1 || { tail -30 "$work/$name.build.log"; exit 1; }
  cmake --install "$work/$name" >"$work/$name.install.log" 2>&1 || { tail -30 "$work/$name.install.log"; exit 1; }
}

build sdl2 "${dir[libsdl2]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF -DSDL_THREADS=OFF
build freetype "${dir[freetype]}" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build sdl2-ttf "${dir[libsdl2-ttf]}" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
build sdl2-image "${dir[libsdl2-image]}" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_SVG=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=ON \
  -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
  -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
# Its installed config still asks for libjpeg and libpng, which its own readers stand in for.
sed -i -E 's/^if\(SDL2IMAGE_(JPG|PNG) AND /if(NOT SDL2IMAGE_BACKEND_STB AND SDL2IMAGE_\1 AND /' \
  "$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
build box2d "${dir[box2d]}" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
# Header-only, from the machine's package, beside the rest so the cross build finds it.
mkdir -p "$prefix/include" "$prefix/share/cmake"
cp -a /usr/include/nlohmann "$prefix/include/"
cp -a /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
rm -rf "$work"
