#!/usr/bin/env python3
"""CPU of every game left alone, and while a finger drags, in a real 1280 x 720 window under Xvfb.

    bench/window/rest_bench.py [--settle 6] [--window 10] [--jobs 4] [--only SCENE,...] BINARY [BINARY ...]

Each binary runs every game on a display of its own (a fresh home folder each time); after
--settle seconds the process's CPU (utime + stime from /proc) is read over --window seconds.
The drag rows press at a point and move in circles there for the whole measured time.
Runs of all binaries are interleaved, so they share the machine's load alike.
"""
import argparse
import concurrent.futures
import math
import os
import shutil
import signal
import subprocess
import tempfile
import time

TICK = os.sysconf("SC_CLK_TCK")
GAMES = ["Game1_Guess", "Game2_WordSearch", "Game3_Concentration", "Game4_Sudoku", "Game5_Memory", "Game6_Find",
         "Game7_Shapes", "Game8_Puzzle", "Game9_Maze", "Game10_Memory2", "Game11_Mines", "Game12_Cup"]


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def drag_script(path, x, y, settle, window):
    lines = [f"at {settle - 0.5:.2f} down {x} {y}"]
    for i in range(1, int((window + 1.0) * 60)):
        a = i * 2 * math.pi / 120
        lines.append(f"after {1 / 60:.4f} move {x + 120 * math.cos(a):.1f} {y + 80 * math.sin(a):.1f}")
    lines.append(f"after 0.01 up {x} {y}")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def one(binary, scene, drag, settle, window):
    home = tempfile.mkdtemp(prefix="zintaro-rest-")
    xvfb = None
    try:
        # A display of its own, which the server picks and names on a pipe.
        read, write = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                                pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            display = ":" + f.readline().strip()
        args = [binary, "--size", "1280x720", "--scene", scene, "--seed", "7"]
        if drag:
            script = os.path.join(home, "drag.txt")
            drag_script(script, drag[0], drag[1], settle, window)
            args += ["--script", script]
        env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
        env.update(HOME=home, DISPLAY=display)
        proc = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(settle)
        c0, t0 = cpu_ticks(proc.pid), time.monotonic()
        time.sleep(window)
        c1, t1 = cpu_ticks(proc.pid), time.monotonic()
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
        return 100.0 * (c1 - c0) / TICK / (t1 - t0)
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
        shutil.rmtree(home, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--settle", type=float, default=6.0)
    ap.add_argument("--window", type=float, default=10.0)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--drag-at", action="append", default=[], metavar="SCENE=X,Y",
                    help="where the drag of a scene starts (canvas units)")
    ap.add_argument("--only", default="", metavar="SCENE,...", help="these rows only (a drag row: SCENE drag)")
    ap.add_argument("binaries", nargs="+")
    a = ap.parse_args()
    # A puzzle piece beside the board, the maze's ball and the middle of the Memory board (seed 7).
    drags = {"Game8_Puzzle": (770, 530), "Game9_Maze": (273, 162), "Game5_Memory": (640, 360)}
    for d in a.drag_at:
        scene, xy = d.split("=")
        drags[scene] = tuple(float(v) for v in xy.split(","))
    rows = [(g, None) for g in GAMES] + [(g, xy) for g, xy in drags.items()]
    if a.only:
        wanted = set(a.only.split(","))
        rows = [r for r in rows if (r[0] + (" drag" if r[1] else "")) in wanted]
    # By place in the list, so one binary named twice is measured twice.
    jobs = [(row, i) for row in rows for i in range(len(a.binaries))]
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        out = dict(zip(jobs, pool.map(
            lambda j: one(os.path.abspath(a.binaries[j[1]]), j[0][0], j[0][1], a.settle, a.window), jobs)))
    names = [os.path.relpath(b) for b in a.binaries]
    print("%-24s" % "% of a core" + "".join("%14s" % n[-14:] for n in names))
    for row in rows:
        label = row[0] + (" drag" if row[1] else "")
        print("%-24s" % label + "".join("%14.1f" % out[(row, i)] for i in range(len(a.binaries))))


if __name__ == "__main__":
    main()
