#!/usr/bin/env bash
# What the installed game weighs: installs a build into a scratch prefix with its binary
# stripped, as a package would ship it, and prints what takes the room. Goal: under 8 MB.
#   bench/install_size.sh [BUILD_DIR]      (default build/release)
set -euo pipefail
build=${1:-build/release}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" --strip >/dev/null

mb() { awk -v b="$1" 'BEGIN { printf "%6.2f MB", b / 1e6 }'; }
bytes() { du -sb "$1" | cut -f1; }

binary=$(bytes "$prefix/bin/supermarket")
content=$(bytes "$prefix/share/supermarket/content")
echo "binary (stripped)  $(mb "$binary")"
echo "content            $(mb "$content")"
# The content's largest files.
find "$prefix/share/supermarket/content" -type f -printf '%s %P\n' | sort -rn | head -5 |
  while read -r size name; do echo "  $(mb "$size")  $name"; done
echo "total              $(mb "$(bytes "$prefix")")"
