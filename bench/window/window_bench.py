#!/usr/bin/env python3
"""The program as a parent runs it: a real window under Xvfb, a fresh home folder each run.

    bench/window/window_bench.py [--runs 5] [--cores 2,3] BINARY [BINARY ...]

For each binary and run it measures, from outside the program:
  start      process start to the first SDL_RenderPresent (ms): the start screen
  at rest    CPU (% of a core), frames presented per second and resident memory (MiB) of every
             scene left alone (the start screen, the menu and the twelve games)
  drag       the same while a finger drags across the board of Memory, Puzzle and Maze
  tour       all twelve games from the menu, three laps: the peak resident memory of each lap
             and the resident memory back at the menu after each, and the time from the tap to
             the new scene's first frame on screen, first visit (lap 1) and later (laps 2-3),
             as the program's --loop-stats reports it
--parts picks what is measured (start, rest, drag, tour; all by default).
With --cores every binary is measured a second time pinned to those cores (taskset -c), the
figures of a small machine. Frames are seen through a preloaded probe (present_probe.c) that
timestamps every present; CPU and memory come from /proc. The table gives medians over the
runs.
"""
import argparse
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
TICK = os.sysconf("SC_CLK_TCK")
SETTLE = 3.0   # seconds after the first frame before measuring
WINDOW = 6.0   # seconds measured
SCENES = ["Start", "MainMenu", "Game1_Guess", "Game2_WordSearch", "Game3_Concentration", "Game4_Sudoku",
          "Game5_Memory", "Game6_Find", "Game7_Shapes", "Game8_Puzzle", "Game9_Maze", "Game10_Memory2",
          "Game11_Mines", "Game12_Cup"]
GAMES = SCENES[2:]
# Where a finger goes down to drag (canvas units, y up): on a card, on the tray's first piece,
# on the maze's entrance where the runner starts.
DRAGS = {"Game5_Memory": (200, 200), "Game8_Puzzle": (772, 528), "Game9_Maze": (274, 446)}
LAPS = 3
VISIT = 2.5    # seconds in each game of the tour


def build_probe(out_dir):
    probe = os.path.join(out_dir, "present_probe.so")
    subprocess.check_call(["gcc", "-O2", "-shared", "-fPIC", "-o", probe, os.path.join(HERE, "present_probe.c"), "-ldl"])
    return probe


class Xvfb:
    def __init__(self):
        for n in range(140, 240):
            if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
                self.display = f":{n}"
                break
        self.proc = subprocess.Popen(["Xvfb", self.display, "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists(f"/tmp/.X11-unix/X{self.display[1:]}"):
                break
            time.sleep(0.05)
        time.sleep(0.2)

    def close(self):
        self.proc.terminate()
        self.proc.wait()


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def status_kib(pid, key):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(key + ":"):
                return int(line.split()[1])
    return 0


def presents(log):
    try:
        with open(log) as f:
            return [int(x) for x in f.read().split()]
    except FileNotFoundError:
        return []


class Run:
    """One start of the program in a fresh home folder."""

    def __init__(self, binary, probe, display, args, prefix=(), out=subprocess.DEVNULL):
        self.home = tempfile.mkdtemp(prefix="zintaro-bench-home-")
        self.log = os.path.join(self.home, "presents.txt")
        env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
        env.update(HOME=self.home, DISPLAY=display, LD_PRELOAD=probe, ZINTARO_PRESENT_LOG=self.log)
        self.started = time.monotonic_ns()
        self.proc = subprocess.Popen(list(prefix) + [binary] + args, env=env, stdout=out, stderr=subprocess.DEVNULL)

    def wait_first_frame(self, timeout=10.0):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            p = presents(self.log)
            if p:
                return (p[0] - self.started) / 1e6
            if self.proc.poll() is not None:
                break
            time.sleep(0.002)
        raise RuntimeError("no frame was presented")

    def measure(self, seconds):
        pid = self.proc.pid
        c0, t0, n0 = cpu_ticks(pid), time.monotonic(), len(presents(self.log))
        time.sleep(seconds)
        c1, t1, n1 = cpu_ticks(pid), time.monotonic(), len(presents(self.log))
        return {"cpu": 100.0 * (c1 - c0) / TICK / (t1 - t0), "fps": (n1 - n0) / (t1 - t0),
                "rss": status_kib(pid, "VmRSS") / 1024.0}

    def peak_rss(self):
        return status_kib(self.proc.pid, "VmHWM") / 1024.0

    def close(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        shutil.rmtree(self.home, ignore_errors=True)


def write_script(path, lines):
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def drag_script(path, x0, y0):
    lines = [f"at {SETTLE:.1f} down {x0} {y0}"]
    for i in range(1, int(WINDOW * 60) + 30):
        x = 150 + (x0 - 150 + i * 7) % 980
        y = min(600, max(60, y0 + (i * 3) % 300 - 150))
        lines.append(f"after {1 / 60:.4f} move {x} {y}")
    lines.append("after 0.01 up 600 300")
    write_script(path, lines)


def tour_script(path):
    """Every game from the menu and back, LAPS times; returns when each lap ends (script time)."""
    lines, t, ends = [], 1.0, []
    for _ in range(LAPS):
        for number in range(1, len(GAMES) + 1):
            lines.append(f"at {t:.1f} tap Canvas/Games/Game{number}")
            lines.append(f"at {t + VISIT:.1f} key escape")
            # Escape again on the menu: it closes the rate prompt that every few starts of the
            # menu opens over the games, and the menu ignores it otherwise.
            lines.append(f"at {t + VISIT + 0.5:.1f} key escape")
            t += VISIT + 1.0
        ends.append(t)
        t += 1.0
    lines.append(f"at {t:.1f} quit")
    write_script(path, lines)
    return ends, t


SWITCH = re.compile(r"loop-stats: (\S+) on screen ([0-9.]+) ms after the tap")


def tour(binary, probe, display, prefix, script, ends, total):
    """Peak and menu memory of each lap, and every switch's tap-to-first-frame."""
    out = tempfile.TemporaryFile(mode="w+")
    r = Run(binary, probe, display, ["--scene", "MainMenu", "--loop-stats", "--script", script], prefix, out)
    laps, switches = [], []
    try:
        r.wait_first_frame()
        began = time.monotonic()
        lap, peak = 0, 0.0
        while r.proc.poll() is None and time.monotonic() < began + total + 10:
            rss = status_kib(r.proc.pid, "VmRSS") / 1024.0
            peak = max(peak, rss)
            if lap < len(ends) and time.monotonic() - began >= ends[lap] + 0.5:
                laps.append((peak, rss))   # back at the menu after the lap
                lap, peak = lap + 1, 0.0
            time.sleep(0.05)
    finally:
        r.close()
        out.seek(0)
        for line in out:
            m = SWITCH.search(line)
            if m:
                switches.append((m.group(1), float(m.group(2))))
        out.close()
    return laps, switches


PARTS = ("start", "rest", "drag", "tour")


def bench_binary(binary, probe, runs, tmp, prefix=(), parts=PARTS):
    tour_path = os.path.join(tmp, "tour.txt")
    ends, total = tour_script(tour_path)
    rows = {}

    def add(key, value):
        rows.setdefault(key, []).append(value)

    for i in range(runs):
        x = Xvfb()
        try:
            if "start" in parts:
                r = Run(binary, probe, x.display, [], prefix)
                try:
                    add("start", r.wait_first_frame())
                finally:
                    r.close()

            def steady(prefix_key, args, settle=SETTLE, window=WINDOW):
                """CPU, frames and memory of a run once it has settled."""
                r = Run(binary, probe, x.display, args, prefix)
                try:
                    r.wait_first_frame()
                    time.sleep(settle)
                    for key, value in r.measure(window).items():
                        add(f"{prefix_key} {key}", value)
                finally:
                    r.close()

            for scene in SCENES if "rest" in parts else ():
                steady(f"rest {scene}", ["--scene", scene])
            for scene, (x0, y0) in DRAGS.items() if "drag" in parts else ():
                drag = os.path.join(tmp, f"drag-{scene}.txt")
                drag_script(drag, x0, y0)
                steady(f"drag {scene}", ["--scene", scene, "--script", drag], SETTLE + 0.3, WINDOW - 1.0)

            laps, switches = tour(binary, probe, x.display, prefix, tour_path, ends, total) if "tour" in parts else ([], [])
            for n, (peak, menu) in enumerate(laps, 1):
                add(f"tour lap {n} peak", peak)
                add(f"tour lap {n} menu", menu)
            if laps:
                add("tour peak", max(p for p, _ in laps))
                add("tour growth lap 1-3", laps[-1][1] - laps[0][1])
            seen = set()
            for scene, ms in switches:
                add(f"switch {scene} {'later' if scene in seen else 'first'}", ms)
                seen.add(scene)
        finally:
            x.close()
        print(f"  {binary} {' '.join(prefix)} run {i + 1} done", flush=True)
    # A scene visited several times in one run counts each visit; the median is over all of them.
    return {k: statistics.median(v) for k, v in rows.items() if v}


UNITS = {"start": "ms", "cpu": "CPU %", "fps": "frames/s", "rss": "MiB"}


def label(key):
    last = key.rsplit(" ", 1)[-1]
    if key.startswith("switch"):
        return key + ", ms"
    if key.startswith("tour"):
        return key + ", MiB"
    return f"{key.rsplit(' ', 1)[0]}, {UNITS.get(last, '')}" if last in UNITS and key != "start" else key + ", ms"


def main():
    global SETTLE, WINDOW
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--cores", help="also measure pinned to these cores (taskset -c), e.g. 2,3")
    ap.add_argument("--settle", type=float, default=SETTLE, help="seconds before measuring a scene")
    ap.add_argument("--window", type=float, default=WINDOW, help="seconds a scene is measured")
    ap.add_argument("--parts", default=",".join(PARTS), help="what to measure, e.g. start,tour")
    ap.add_argument("binaries", nargs="+")
    a = ap.parse_args()
    SETTLE, WINDOW = a.settle, a.window
    tmp = tempfile.mkdtemp(prefix="zintaro-bench-")
    parts = a.parts.split(",")
    if unknown := [p for p in parts if p not in PARTS]:
        ap.error(f"unknown part {', '.join(unknown)}: choose from {', '.join(PARTS)}")
    columns = [(b, ()) for b in a.binaries]
    if a.cores:
        columns += [(b, ("taskset", "-c", a.cores)) for b in a.binaries]
    try:
        probe = build_probe(tmp)
        results = [bench_binary(os.path.abspath(b), probe, a.runs, tmp, prefix, parts) for b, prefix in columns]
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    keys = []
    for res in results:
        keys += [k for k in res if k not in keys]
    def order(k):
        words = k.split(" ")
        scene = SCENES.index(words[1]) if len(words) > 1 and words[1] in SCENES else -1
        later = k.endswith("later")
        return (["start", "rest", "drag", "tour", "switch"].index(words[0]), later, scene, keys.index(k))
    names = [b[-22:] + (f" @{a.cores}" if prefix else "") for b, prefix in columns]
    print(f"\nmedians of {a.runs} runs")
    print(f"{'figure':44}" + "".join(f"{n:>30}" for n in names))
    for key in sorted(keys, key=order):
        print(f"{label(key):44}" + "".join(f"{res.get(key, float('nan')):>30.1f}" for res in results))


if __name__ == "__main__":
    sys.exit(main())
