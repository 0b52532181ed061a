#!/usr/bin/env python3
"""CPU a still screen costs, measured from outside the game's process.

Plays the game in a 540x960 window through its driver script to each still screen (menu, shop,
order board, untouched gameplay, pause), waits for it to settle, then reads the process's CPU
time (/proc/PID/stat, all threads) over SECONDS of wall time, and the frames drawn in that time
(the driver's "frames" command; a game without it draws every frame, so its engine frames are
counted). Given two builds, runs them in turn, round after round, and prints both side by side.

  xvfb-run -a -s "-screen 0 1280x1024x24" bench/desktop/still_screens.py BIN [BIN...] [--seconds S] [--rounds N]
"""
import argparse
import json
import os
import statistics
import subprocess
import tempfile
import time

TICKS = os.sysconf("SC_CLK_TCK")
SETTLE = 3.0

# (screen, the clicks that lead there from the screen before)
TOUR = [
    ("menu", []),
    ("shop", ["Main/Canvas/MainMenu/Buttons/Shop"]),
    ("menu again", ["Main/Canvas/Shop/TopBar/Action"]),
    ("order board", ["Main/Canvas/MainMenu/Buttons/Play"]),
    ("gameplay", ["Main/Canvas/Order/Next"]),
    ("pause", ["Main/Canvas/Gameplay/TopBar/Action"]),
]


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS  # utime, stime


def script(seconds):
    lines = ["wait 4"]  # the boot, to the menu
    for _, clicks in TOUR:
        lines += [f"click {c}" for c in clicks]
        lines += [f"wait {SETTLE}", "frames", f"wait {seconds}", "frames"]
    return "\n".join(lines + ["quit"]) + "\n"


def tour(binary, seconds):
    """{screen: (cpu %, frames drawn a second)} for one run of `binary`."""
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "script.txt")
        with open(path, "w") as f:
            f.write(script(seconds))
        game = subprocess.Popen([binary, "--size", "540x960", "--data-dir", os.path.join(tmp, "data"), "--script", path],
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        results, marks, screens = {}, [], iter(TOUR)
        for line in game.stdout:
            answer = json.loads(line)
            if answer.get("cmd") == "click" and not answer.get("ok"):
                raise SystemExit(f"{binary}: {answer.get('error')}")
            if answer.get("cmd") != "frames":
                continue
            # Without the command (an older build) every engine frame was drawn.
            drawn = answer["drawn"] if answer.get("ok") else answer["frame"]
            marks.append((time.monotonic(), cpu_seconds(game.pid), drawn))
            if len(marks) == 2:
                (t0, c0, d0), (t1, c1, d1) = marks
                results[next(screens)[0]] = (100 * (c1 - c0) / (t1 - t0), (d1 - d0) / (t1 - t0))
                marks = []
        game.wait()
        return results


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binaries", nargs="+")
    parser.add_argument("--seconds", type=float, default=20)
    parser.add_argument("--rounds", type=int, default=1)
    args = parser.parse_args()
    runs = {b: [] for b in args.binaries}
    for _ in range(args.rounds):
        for b in args.binaries:  # interleaved, so a busy machine weighs on both alike
            runs[b].append(tour(b, args.seconds))
    print(f"still screens, 540x960, {args.seconds:g} s each, median of {args.rounds} round(s): CPU % of one core / frames drawn a second")
    print(f"{'screen':<14}" + "".join(f"{os.path.basename(os.path.dirname(os.path.abspath(b)))[:24]:>28}" for b in args.binaries))
    for screen, _ in TOUR:
        row = f"{screen:<14}"
        for b in args.binaries:
            cpu = statistics.median(r[screen][0] for r in runs[b])
            fps = statistics.median(r[screen][1] for r in runs[b])
            row += f"{cpu:>20.1f} % {fps:>5.1f}"
        print(row)


if __name__ == "__main__":
    main()
