#!/usr/bin/env bash
# The screen tour at four shapes: a 9:16 phone at its smallest, two notched tall phones (9:19.5,
# 9:20) and a 3:4 tablet. Builds the picture tool, then writes DIR/<size>/ with a picture of
# every screen and state and its contact sheet, sheet.png. Without a display it makes a virtual one.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -ne 1 ]; then echo "usage: ./play --tour DIR" >&2; exit 2; fi
dir="$1"
{
  scripts/deps.sh
  cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build/release --target screen_shots -j"$(nproc)"
} >&2
run=()
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then run=(xvfb-run -a -s "-screen 0 1280x1024x24"); fi
status=0
for size in 540x960 1080x2340 1080x2400 1200x1600; do
  mkdir -p "$dir/$size"
  "${run[@]}" build/release/screen_shots "$dir/$size" --size "$size" --states >/dev/null || status=1
  echo "$dir/$size/sheet.png"
done
exit $status
