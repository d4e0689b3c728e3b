#!/usr/bin/env python3
"""The program as a parent runs it: a real window under Xvfb, a fresh home folder each run.

    bench/window/window_bench.py [--runs 5] BINARY [BINARY ...]

For each binary and run it measures, from outside the program:
  start      process start to the first SDL_RenderPresent (ms)
  menu       CPU (% of a core), frames presented per second and resident memory (MiB) in the
             main menu left alone
  memory     the same in the Memory game left alone
  drag       the same while a finger drags across the Memory board (scripted input)
  laps       peak resident memory (MiB) over three laps through Memory, Memory 2 and Mines
Frames are seen through a preloaded probe (present_probe.c) that timestamps every present;
CPU and memory come from /proc. The table gives medians over the runs.
"""
import argparse
import os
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

    def __init__(self, binary, probe, display, args):
        self.home = tempfile.mkdtemp(prefix="zintaro-bench-home-")
        self.log = os.path.join(self.home, "presents.txt")
        env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
        env.update(HOME=self.home, DISPLAY=display, LD_PRELOAD=probe, ZINTARO_PRESENT_LOG=self.log)
        self.started = time.monotonic_ns()
        self.proc = subprocess.Popen([binary] + args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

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


def drag_script(path):
    lines = [f"at {SETTLE:.1f} down 200 200"]
    for i in range(1, int(WINDOW * 60) + 30):
        x = 200 + (i * 7) % 880
        lines.append(f"after {1 / 60:.4f} move {x} {200 + (i * 3) % 300}")
    lines.append("after 0.01 up 600 300")
    write_script(path, lines)


def laps_script(path):
    lines, t = [], 1.0
    for _ in range(3):
        for game in ("Game5", "Game10", "Game11"):
            lines.append(f"at {t:.1f} tap Canvas/Games/{game}")
            lines.append(f"at {t + 1.5:.1f} key escape")
            t += 2.5
    lines.append(f"at {t:.1f} quit")
    write_script(path, lines)
    return t


def bench_binary(binary, probe, runs, tmp):
    drag = os.path.join(tmp, "drag.txt")
    laps = os.path.join(tmp, "laps.txt")
    drag_script(drag)
    laps_end = laps_script(laps)
    rows = {k: [] for k in ("start", "menu_cpu", "menu_fps", "menu_rss", "mem_cpu", "mem_fps", "mem_rss",
                            "drag_cpu", "drag_fps", "peak_rss")}
    for i in range(runs):
        x = Xvfb()
        try:
            r = Run(binary, probe, x.display, [])
            try:
                rows["start"].append(r.wait_first_frame())
            finally:
                r.close()

            def steady(prefix, args, settle=SETTLE, window=WINDOW):
                """CPU, frames and memory of a run once it has settled."""
                r = Run(binary, probe, x.display, args)
                try:
                    r.wait_first_frame()
                    time.sleep(settle)
                    for key, value in r.measure(window).items():
                        if prefix + "_" + key in rows:
                            rows[prefix + "_" + key].append(value)
                finally:
                    r.close()

            steady("menu", ["--scene", "MainMenu"])
            steady("mem", ["--scene", "Game5_Memory"])
            steady("drag", ["--scene", "Game5_Memory", "--script", drag], SETTLE + 0.3, WINDOW - 1.0)

            r = Run(binary, probe, x.display, ["--scene", "MainMenu", "--script", laps])
            try:
                r.wait_first_frame()
                end = time.monotonic() + laps_end + 10
                peak = 0.0
                while r.proc.poll() is None and time.monotonic() < end:
                    peak = max(peak, r.peak_rss())
                    time.sleep(0.1)
                rows["peak_rss"].append(peak)
            finally:
                r.close()
        finally:
            x.close()
        print(f"  {os.path.basename(os.path.dirname(binary)) or binary} run {i + 1}: "
              + ", ".join(f"{k} {v[-1]:.1f}" for k, v in rows.items() if v), flush=True)
    return {k: statistics.median(v) for k, v in rows.items() if v}


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("binaries", nargs="+")
    a = ap.parse_args()
    tmp = tempfile.mkdtemp(prefix="zintaro-bench-")
    try:
        probe = build_probe(tmp)
        results = {b: bench_binary(os.path.abspath(b), probe, a.runs, tmp) for b in a.binaries}
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    labels = [("start", "start to first frame, ms"), ("menu_cpu", "menu left alone, CPU %"),
              ("menu_fps", "menu left alone, frames/s"), ("menu_rss", "menu resident, MiB"),
              ("mem_cpu", "Memory left alone, CPU %"), ("mem_fps", "Memory left alone, frames/s"),
              ("mem_rss", "Memory resident, MiB"), ("drag_cpu", "finger dragging, CPU %"),
              ("drag_fps", "finger dragging, frames/s"), ("peak_rss", "3 laps, peak resident MiB")]
    print(f"\nmedians of {a.runs} runs")
    print(f"{'figure':32}" + "".join(f"{b[-28:]:>30}" for b in a.binaries))
    for key, label in labels:
        print(f"{label:32}" + "".join(f"{results[b].get(key, float('nan')):>30.1f}" for b in a.binaries))


if __name__ == "__main__":
    sys.exit(main())
