#!/usr/bin/env bash
# The browser build's figures (web/test/bench.mjs): builds it, then loads it five times cold in
# headless Chromium as a phone on the loopback and on the "Fast 3G" preset, and prints the
# medians. Not a test: nothing is asserted. Arguments go to the script (--no-3g, --loads N).
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/deps.sh chromium nodejs
site=$(scripts/web/build.sh)
[ -d web/test/node_modules/playwright-core ] || (cd web/test && npm ci --no-audit --no-fund --silent) >&2
exec node web/test/bench.mjs "$site" "$@"
