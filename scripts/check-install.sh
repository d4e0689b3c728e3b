#!/usr/bin/env bash
# Checks a build as a user gets it: installs it into a temporary prefix, moves the build tree
# away and runs the installed copy headless from there (the menu, then a game scene); checks
# that it finds its files beside itself and names the folder when they are missing; validates
# the desktop entry, the metainfo and the manual page, and that --help is the README's; then
# builds the Debian package, lists its contents and dependencies and runs lintian on it (no
# error or warning may remain).
# Usage: scripts/check-install.sh [BUILD_DIR]   (default build/release; it must be built)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build/release}" && pwd)"
work="$(mktemp -d)"
work="$(cd "$work" && pwd -P)"
prefix="$work/prefix"
away="$build.moved-away"
say() { echo "check-install: $*"; }
fail() { echo "check-install: FAILED: $*" >&2; exit 1; }
restore() {
  if [[ -d "$away" ]]; then mv "$away" "$build"; fi
  rm -rf "$work"
}
trap restore EXIT

cmake --install "$build" --prefix "$prefix" > "$work/install.log"
say "installed into $prefix"
[[ ! -e "$away" ]] || fail "$away is in the way"
mv "$build" "$away"
say "moved the build tree away"

program="$prefix/bin/zintaro"
desktops=("$prefix"/share/applications/*.desktop)
((${#desktops[@]} == 1)) || fail "expected one desktop entry, found ${#desktops[@]}"
desktop="${desktops[0]}"
app_id="$(basename "$desktop" .desktop)"
name="$(sed -n 's/^Name=//p' "$desktop")"

# The version, and the name the window's title shares with the menu entry.
version="$("$program" --version)"
[[ "$version" == "$name "* ]] || fail "--version says '$version'; the menu entry's name is '$name'"
say "--version: $version"

# Runs the installed program headless from an unrelated folder; the log goes to $work/NAME.log.
run() {
  local what="$1"; shift
  local code=0
  (cd "$work" && "$program" --headless --frames 10 --data-dir "$work/data" "$@") > "$work/$what.log" 2>&1 || code=$?
  if ((code != 0)); then
    cat "$work/$what.log" >&2
    fail "$what: the installed program exited with $code"
  fi
}
assets="$prefix/share/zintaro"
for scene in MainMenu Game5_Memory; do
  run "$scene" --scene "$scene" --dump-tree "$work/$scene.json"
  grep -qF "Assets: $assets" "$work/$scene.log" || { cat "$work/$scene.log" >&2; fail "$scene: assets not found in $assets"; }
  grep -q "\"scene\": \"$scene\"" "$work/$scene.json" || fail "$scene: the scene did not load"
  objects="$(grep -c '"path"' "$work/$scene.json")"
  ((objects >= 10)) || fail "$scene: only $objects objects"
  say "$scene runs from the prefix ($objects objects)"
done
diff -r "$root/assets" "$assets" > /dev/null || fail "$assets differs from the source tree's assets"
mv "$assets" "$work/assets-aside"
run missing-assets --scene MainMenu
mv "$work/assets-aside" "$assets"
grep -q "Assets: no folder.*$assets" "$work/missing-assets.log" ||
  { cat "$work/missing-assets.log" >&2; fail "missing assets: no error naming $assets"; }
say "without its files it says so: $(grep 'Assets:' "$work/missing-assets.log")"

# What the desktop installs.
desktop-file-validate "$desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml"
grep -q "^Icon=$app_id$" "$desktop" || fail "the desktop entry's icon is not $app_id"
grep -q "^Exec=zintaro" "$desktop" || fail "the desktop entry does not start zintaro"
for icon in scalable/apps/$app_id.svg {16x16,24x24,32x32,48x48,64x64,128x128,256x256,512x512}/apps/$app_id.png; do
  [[ -s "$prefix/share/icons/hicolor/$icon" ]] || fail "icon $icon is missing"
done
man_warnings="$(MANWIDTH=80 man --warnings -l "$prefix/share/man/man6/zintaro.6.gz" 2>&1 > /dev/null)"
[[ -z "$man_warnings" ]] || fail "manual page: $man_warnings"
[[ -s "$prefix/share/doc/zintaro/copyright" ]] || fail "the licence notices are missing"
[[ -s "$prefix/share/doc/zintaro/changelog.gz" ]] || fail "the changelog is missing"
say "desktop entry, metainfo, icons, manual page, notices and changelog are in place"

# --help and the manual page are made from one list; the README shows --help as it is.
readme_help="$(sed -n '/^## Command line/,/^## /{/^```$/,/^```$/p}' "$root/README.md" | sed '1d;$d')"
[[ "$readme_help" == "$("$program" --help)" ]] ||
  fail "the README's command line differs from --help: $(diff <(echo "$readme_help") <("$program" --help))"
for section in OPTIONS 'EXIT STATUS' ENVIRONMENT; do
  zcat "$prefix/share/man/man6/zintaro.6.gz" | grep -q "^\.SH $section\$" || fail "the manual page has no $section"
done
! ldd "$program" | grep -i mixer || fail "the program still links a mixer library"
say "--help is the README's; the manual page has its options, exit statuses and environment"

# The Debian package.
mv "$away" "$build"
(cd "$build" && cpack -G DEB -B "$work/deb" > "$work/cpack.log") || { cat "$work/cpack.log" >&2; fail "cpack"; }
debs=("$work"/deb/zintaro_*.deb)
((${#debs[@]} == 1)) || fail "expected one package, found ${#debs[@]}"
deb="${debs[0]}"
say "package $(basename "$deb")"
dpkg-deb --info "$deb"
dpkg-deb --contents "$deb" | tee "$work/contents"
depends="$(dpkg-deb --field "$deb" Depends)"
for needed in fonts-noto-cjk fonts-noto-color-emoji libsdl2-2.0-0 libsdl2-ttf-2.0-0 libfontconfig1 libc6; do
  grep -q "\\b$needed\\b" <<< "$depends" || fail "the package does not depend on $needed: $depends"
done
! grep -q mixer <<< "$depends" || fail "the package still depends on a mixer library: $depends"
for file in ./usr/games/zintaro ./usr/share/zintaro/icon.svg "./usr/share/applications/$app_id.desktop" \
            "./usr/share/metainfo/$app_id.metainfo.xml" ./usr/share/man/man6/zintaro.6.gz ./usr/share/doc/zintaro/copyright \
            ./usr/share/doc/zintaro/changelog.gz; do
  grep -q " $file\$" "$work/contents" || fail "the package lacks $file"
done
# What a distribution's archive would say of it: errors and warnings fail, notes are shown.
code=0
lintian --pedantic --fail-on error,warning "$deb" > "$work/lintian.log" 2>&1 || code=$?
grep -v -e "^running with root privileges" -e "^[IPN]: " "$work/lintian.log" >&2 || true
((code == 0)) || fail "lintian found errors or warnings in $(basename "$deb") (exit $code)"
notes="$(grep -c "^[IPX]: " "$work/lintian.log" || true)"
say "lintian --pedantic: no error or warning ($notes notes)"
say "all good"
