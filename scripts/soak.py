#!/usr/bin/env python3
"""Random input across all twelve games in a real window under Xvfb, for a long run.

    scripts/soak.py BINARY [--minutes 15] [--seed 1]

One program run: every game in turn for an equal share of the time (escape back to the menu,
tap the game's button, then random taps, drags and second fingers all over the screen). The
run has a fresh data folder of its own. Prints the peak resident memory, the resident memory
over time (a steady rise would be a leak), the exit code and any line that looks like a fault.
Exit status 0 when the program ended by itself with code 0.
"""
import argparse, os, random, re, subprocess, sys, tempfile, time

def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("--minutes", type=float, default=15)
    ap.add_argument("--seed", type=int, default=1)
    a = ap.parse_args()
    rng = random.Random(a.seed)
    work = tempfile.mkdtemp(prefix="zintaro-soak-")
    data = os.path.join(work, "data")
    os.mkdir(data)
    total = a.minutes * 60
    share = total / 12
    lines, t = [], 1.0
    for game in range(1, 13):
        lines += [f"at {t:.2f} key escape", f"at {t + 0.6:.2f} key escape", f"at {t + 1.5:.2f} tap Canvas/Games/Game{game}"]
        t += 3.0
        end = game * share
        while t < end - 0.5:
            x, y = rng.uniform(0, 1280), rng.uniform(0, 720)
            kind = rng.random()
            if kind < 0.55:
                lines.append(f"at {t:.2f} tap {x:.0f} {y:.0f}")
            elif kind < 0.9:  # a drag, as the maze and the puzzle want
                lines.append(f"at {t:.2f} down {x:.0f} {y:.0f}")
                for _ in range(rng.randint(2, 8)):
                    x = min(1279, max(0, x + rng.uniform(-150, 150)))
                    y = min(719, max(0, y + rng.uniform(-150, 150)))
                    lines.append(f"after 0.03 move {x:.0f} {y:.0f}")
                lines.append(f"after 0.03 up {x:.0f} {y:.0f}")
            else:  # a second finger during a press
                lines.append(f"at {t:.2f} down {x:.0f} {y:.0f}")
                lines.append(f"after 0.05 down {rng.uniform(0, 1280):.0f} {rng.uniform(0, 720):.0f} 1")
                lines.append(f"after 0.05 up 0 0 1")
                lines.append(f"after 0.05 up {x:.0f} {y:.0f}")
            t += rng.uniform(0.05, 0.4)
        t = end
    lines.append(f"at {total:.2f} quit")
    script = os.path.join(work, "soak.txt")
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")

    rfd, wfd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(wfd), "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                            pass_fds=(wfd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(wfd)
    display = os.read(rfd, 64).decode().strip()
    env = dict(os.environ, DISPLAY=":" + display)
    log = open(os.path.join(work, "run.log"), "w")
    begin = time.time()
    proc = subprocess.Popen([a.binary, "--scene", "MainMenu", "--loop-stats", "--data-dir", data, "--seed", str(a.seed), "--script", script],
                            env=env, stdout=log, stderr=subprocess.STDOUT)
    samples = []
    while proc.poll() is None:
        try:
            with open(f"/proc/{proc.pid}/status") as s:
                st = s.read()
            rss = int(re.search(r"VmRSS:\s+(\d+)", st).group(1))
            hwm = int(re.search(r"VmHWM:\s+(\d+)", st).group(1))
            samples.append((time.time() - begin, rss, hwm))
        except (OSError, AttributeError):
            pass
        time.sleep(5)
    code = proc.returncode
    xvfb.terminate()
    xvfb.wait()
    log.close()
    peak = max((h for _, _, h in samples), default=0)
    print(f"run: {time.time() - begin:.0f} s, exit code {code}, log {log.name}")
    print(f"peak resident memory: {peak / 1024:.1f} MiB")
    for minute in range(0, int(a.minutes) + 1):
        near = [r for s, r, _ in samples if minute * 60 <= s < minute * 60 + 60]
        if near:
            print(f"  minute {minute:2d}: resident {max(near) / 1024:.1f} MiB")
    faults = [l.strip() for l in open(log.name) if re.search(r"error|fault|abort|assert|sanitizer", l, re.I)]
    scenes = len(set(re.findall(r"Game\d+_\w+", open(log.name).read())))
    print(f"game scenes named in the log: {scenes}; error-like lines: {len(faults)}")
    for l in faults[:20]:
        print("  " + l)
    return 0 if code == 0 else 1

if __name__ == "__main__":
    sys.exit(main())
