#!/usr/bin/env bash
# Makes assets/pictures/ from the pinned icon-set packages of the npm registry: fetches each
# by name with `npm pack`, checks the tarball against its pinned sha512 integrity, and keeps
# the catalogue's pictures as one SVG file each (scripts/extract-pictures.js); NOTICE and the
# licence texts beside them say where they come from. The folder is kept in the repository, so builds never need the network.
#
#   update-pictures.sh                write the folder anew (needs npm and the registry)
#   update-pictures.sh --if-missing   the same, only when a picture of the folder is missing
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/assets/pictures"

# name@version and the registry's integrity of its tarball.
packages=(
  "noto @iconify-json/noto@1.2.9 sha512-DQiuXENbun41ch+XPSV55H9FaWKpHTyz46YIKtSaKYD4fIDDzL1tR6H4np/T38jfrTAeI3rcKF0mqHYeZVAuaw=="
  "flag @iconify-json/flag@1.2.12 sha512-B5zphOSTn54UX9v1sKsR1atuhyuXExiAkjuLQA8aeDcB68+P6oiStEDeEEVkbHgwvFvklPM2G7GhqFw6VMnXhw=="
)

complete() {
  [[ -f "$out/sources.json" ]] || return 1
  local name
  for name in $(grep -o '"[a-z0-9_]*":' "$out/sources.json" | tr -d '":'); do
    [[ -f "$out/$name.svg" ]] || return 1
  done
}

if [[ "${1:-}" == "--if-missing" ]]; then
  if complete; then exit 0; fi
  if ! command -v npm > /dev/null || ! command -v node > /dev/null; then
    echo "update-pictures: pictures missing and no npm to fetch them; the colour emoji font is used"
    exit 0
  fi
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
sets=()
for entry in "${packages[@]}"; do
  read -r key package integrity <<< "$entry"
  mkdir -p "$work/$key"
  file="$(cd "$work/$key" && npm pack --silent "$package" | tail -n 1)"
  actual="$(node -e 'const f = require("fs"), c = require("crypto");
    process.stdout.write("sha512-" + c.createHash("sha512").update(f.readFileSync(process.argv[1])).digest("base64"))' \
    "$work/$key/$file")"
  if [[ "$actual" != "$integrity" ]]; then
    echo "update-pictures: $package does not match its pinned integrity ($actual); nothing written" >&2
    exit 1
  fi
  tar -xzf "$work/$key/$file" -C "$work/$key"
  sets+=("$key=$work/$key/package")
done

# Written aside first, so a failed run leaves the folder as it was.
node "$root/scripts/extract-pictures.js" "$root/src/engine/gfx/PictureCatalog.cpp" "$work/out" "${sets[@]}"
# The browser's rasteriser draws no <use> and no clip path: written out, the art looks the same in both.
node "$root/scripts/flatten-pictures.js" "$work/out"
mkdir -p "$out"
rm -f "$out"/*.svg
cp "$work/out"/* "$out"/
echo "update-pictures: $(du -sh "$out" | cut -f1) in $out"
