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

scripts/deps.sh emscripten || skip "the browser toolchain (Debian's emscripten) cannot be installed here"
scripts/deps.sh chromium nodejs || skip "Chromium or Node cannot be installed here"
command -v npm >/dev/null || skip "npm, which brings the page driver, is not here"

start=$(date +%s)
site=$(scripts/web/build.sh)
echo "web: built in $(( $(date +%s) - start )) s: $(du -cb "$site"/supermarket.{wasm,data,js} "$site"/index.html | tail -1 | cut -f1) bytes"

if [ ! -d web/test/node_modules/playwright-core ]; then
  (cd web/test && npm ci --no-audit --no-fund --silent) >&2 || skip "playwright-core cannot be installed from the npm registry"
fi
# One file at a time: two Chromiums side by side on a CI machine's two cores only slow each other.
SITE="$site" node --test --test-concurrency=1 web/test/play.test.mjs web/test/page.test.mjs
