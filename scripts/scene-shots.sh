#!/usr/bin/env bash
# Screenshots and object trees of every scene at every difficulty, at a fixed seed and frame
# time, with a few taps in each: two builds that should behave the same give byte-identical
# files (compare the folders with `diff -r`).
#   scripts/scene-shots.sh BINARY OUT_DIR
set -euo pipefail
bin="$(realpath "$1")"
out="$(realpath -m "$2")"
mkdir -p "$out"
script="$out/taps.txt"
cat >"$script" <<'STEPS'
at 0.5 screenshot SHOT-a.png
at 0.6 tap 640 360
at 1.6 screenshot SHOT-b.png
at 1.7 tap 420 300
at 2.0 tap 860 420
at 3.2 screenshot SHOT-c.png
at 3.3 quit
STEPS
scenes="Start MainMenu ParentalScreen Game1_Guess Game2_WordSearch Game3_Concentration
Game4_Sudoku Game5_Memory Game6_Find Game7_Shapes Game8_Puzzle Game9_Maze Game10_Memory2
Game11_Mines Game12_Cup"
run_one() {
    local scene="$1" difficulty="$2" language="$3"
    local name="$scene-d$difficulty-l$language"
    local dir="$out/data/$name"
    rm -rf "$dir" && mkdir -p "$dir"
    sed "s|SHOT|$out/$name|" "$script" >"$dir/taps.txt"
    # A display of its own: windows side by side on one server would share its pointer.
    Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$dir/display" >/dev/null 2>&1 &
    local xvfb=$!
    while [ ! -s "$dir/display" ]; do sleep 0.05; done
    DISPLAY=":$(head -n1 "$dir/display")" "$bin" --scene "$scene" --seed 7 --fixed-dt 0.0166666 --difficulty "$difficulty" \
        --language "$language" --data-dir "$dir" --script "$dir/taps.txt" \
        --dump-tree "$out/$name.json" >/dev/null 2>&1 || echo "$name: exit $?"
    kill "$xvfb"; wait "$xvfb" 2>/dev/null || true
}
export -f run_one
export bin out script
for scene in $scenes; do
    for difficulty in 1 2 3; do
        echo "$scene $difficulty $(( difficulty ))"
    done
done >"$out/runs.txt"
xargs -P "$(nproc)" -n 3 bash -c 'run_one "$@"' _ <"$out/runs.txt"
rm -rf "$out/data" "$script" "$out/runs.txt"
