#!/usr/bin/env python3
"""Kills the program while it writes its files, again and again, and checks what is left.

    scripts/kill-loop.py BINARY [--kills 100] [--signal KILL]

Each round starts the program headless on one data folder with a script that goes in and out
of the word search (every menu start writes the settings, every exit from the word search
writes its save), kills it at a random moment, and looks at the folder: settings.json and
save_data.json must each be missing or whole JSON, and no temporary file or kept-aside file
may be there. A last run without a kill must start from what the rounds left without a fault.
"""
import argparse, glob, json, os, random, signal, subprocess, sys, tempfile, time

def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("--kills", type=int, default=100)
    ap.add_argument("--signal", default="KILL")
    ap.add_argument("--seed", type=int, default=1)
    a = ap.parse_args()
    sig = getattr(signal, "SIG" + a.signal)
    rng = random.Random(a.seed)
    work = tempfile.mkdtemp(prefix="zintaro-kills-")
    data = os.path.join(work, "data")
    os.mkdir(data)
    script = os.path.join(work, "in-and-out.txt")
    with open(script, "w") as f:
        t = 0.3
        for _ in range(400):
            f.write(f"at {t:.2f} tap Canvas/Games/Game2\nat {t + 0.3:.2f} key escape\n")
            t += 0.6
    bad, leftovers, cut, rewritten = [], 0, 0, 0
    def inodes():  # each write renames a new file into place: a new inode
        return tuple(os.stat(os.path.join(data, n)).st_ino if os.path.exists(os.path.join(data, n)) else 0
                     for n in ("settings.json", "save_data.json"))
    for round_ in range(a.kills):
        before = inodes()
        p = subprocess.Popen([a.binary, "--headless", "--fixed-dt", "0.02", "--scene", "MainMenu", "--data-dir", data,
                              "--script", script], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(rng.uniform(0.3, 1.5))
        if p.poll() is None:
            p.send_signal(sig)
            cut += 1
        p.wait()
        rewritten += inodes()[1] != before[1]
        for name in ("settings.json", "save_data.json"):
            path = os.path.join(data, name)
            if os.path.exists(path):
                try:
                    json.load(open(path, encoding="utf-8"))
                except ValueError as e:
                    bad.append(f"round {round_}: {name}: {e}")
        temps = glob.glob(os.path.join(data, "*.tmp*"))
        leftovers += len(temps)
        for t_ in temps:
            os.unlink(t_)  # counted; the next start would remove it too
        aside = glob.glob(os.path.join(data, "*.broken-*"))
        if aside:
            bad.append(f"round {round_}: kept aside: {aside}")
    final = subprocess.run([a.binary, "--headless", "--fixed-dt", "0.02", "--scene", "MainMenu", "--data-dir", data,
                            "--frames", "120"], capture_output=True, text=True)
    faults = [l for l in final.stderr.splitlines() if "[error]" in l or "broken" in l]
    print(f"{a.kills} rounds, {cut} killed with SIG{a.signal} while running; folder {data}")
    print(f"rounds in which the save was written again before the kill: {rewritten}")
    print(f"corrupt or kept-aside files: {len(bad)}; temporary files left behind: {leftovers}")
    print(f"last run: exit {final.returncode}, error lines: {len(faults)}")
    for l in bad[:10] + faults[:10]:
        print("  " + l)
    return 0 if not bad and leftovers == 0 and final.returncode == 0 and not faults else 1

if __name__ == "__main__":
    sys.exit(main())
