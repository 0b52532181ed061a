#!/usr/bin/env python3
"""A windowed start, measured from outside the game's process: from the process's start to a
main menu that takes a touch (the first click on Play that reaches the button, answered after
its press and release frames), the first frame as the game logs it, and the peak memory of the
process (VmHWM) once the menu shows. Given two builds, runs them in turn, round after round,
and prints medians side by side.

  xvfb-run -a -s "-screen 0 1280x1024x24" bench/desktop/window_start.py BIN [BIN...] [--rounds N]
"""
import argparse
import json
import os
import re
import statistics
import subprocess
import tempfile
import time

PLAY = "Main/Canvas/MainMenu/Buttons/Play"
FIRST_FRAME = re.compile(r"first frame was shown (\d+) ms")


def peak_mib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return float("nan")


def start(binary):
    """(seconds to a menu that takes a touch, first frame ms or None, peak MiB)."""
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "script.txt")
        with open(path, "w") as f:
            # One try a frame: a click that cannot reach the button yet is answered at once.
            f.write("".join(f"click {PLAY}\nwait 0.016\n" for _ in range(600)))
        begun = time.monotonic()
        game = subprocess.Popen([binary, "--size", "540x960", "--data-dir", os.path.join(tmp, "data"), "--script", path],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        interactive = None
        for line in game.stdout:
            answer = json.loads(line)
            if answer.get("cmd") == "click" and answer.get("ok"):
                interactive = time.monotonic() - begun
                break
        peak = peak_mib(game.pid)
        game.kill()
        _, err = game.communicate()
        found = FIRST_FRAME.search(err)
        return interactive, int(found.group(1)) if found else None, peak


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binaries", nargs="+")
    parser.add_argument("--rounds", type=int, default=5)
    args = parser.parse_args()
    runs = {b: [] for b in args.binaries}
    for _ in range(args.rounds):
        for b in args.binaries:
            runs[b].append(start(b))
    print(f"windowed start, 540x960, median of {args.rounds}: menu takes a touch (s) / first frame (ms) / peak MiB")
    for b in args.binaries:
        menu = statistics.median(r[0] for r in runs[b] if r[0] is not None)
        frames = [r[1] for r in runs[b] if r[1] is not None]
        first = f"{statistics.median(frames):.0f}" if frames else "n/a"
        peak = statistics.median(r[2] for r in runs[b])
        print(f"{b:<60} {menu:6.2f} s {first:>6} ms {peak:7.1f} MiB")


if __name__ == "__main__":
    main()
