#!/usr/bin/env bash
# The browser build's tests: builds it from the sources (scripts/web/build.sh: toolchain,
# SDL2 and Bullet from Debian's sources, the game), then plays it in headless Chromium on a
# phone (web/test/play.test.mjs). Installs Chromium and the page driver when missing.
#
# Skips, saying why, only where the toolchain or the browser cannot be installed; any other
# failure fails. Ends with node's test summary.
set -euo pipefail
cd "$(dirname "$0")/../.."

skip() {
  echo "web: SKIPPED: $*"
  echo "0 passed, 0 failed, 1 skipped"
  exit 0
}

install_missing() {
  local need=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
  done
  [ ${#need[@]} -eq 0 ] && return 0
  echo "web: installing ${need[*]}" >&2
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${need[@]}" >&2
}

install_missing emscripten || skip "the browser toolchain (Debian's emscripten) cannot be installed here"
install_missing chromium nodejs npm || skip "Chromium or Node cannot be installed here"

start=$(date +%s)
site=$(scripts/web/build.sh)
echo "web: built in $(( $(date +%s) - start )) s: $(du -cb "$site"/supermarket.{wasm,data,js} "$site"/index.html | tail -1 | cut -f1) bytes"

if [ ! -d web/test/node_modules/playwright-core ]; then
  (cd web/test && npm ci --no-audit --no-fund --silent) >&2 || skip "playwright-core cannot be installed from the npm registry"
fi
SITE="$site" node --test web/test/play.test.mjs
