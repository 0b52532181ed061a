#!/usr/bin/env bash
# Builds the browser version (scripts/web/build.sh) and serves it on this machine; prints the
# address to open. PORT picks the port (8080 by default). Ctrl-C stops the server.
set -euo pipefail
cd "$(dirname "$0")/../.."
site=$(scripts/web/build.sh)
command -v node >/dev/null || { echo "Installing nodejs" >&2; apt-get install -y -qq nodejs >&2; }
exec node web/test/serve.mjs "$site" "${PORT:-8080}"
