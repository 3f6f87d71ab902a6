#!/usr/bin/env bash
# Builds Deepdig for the browser (the web preset) and serves it on a local port, printing the
# address to open here and the one a phone on the same network reaches. Installs what is
# missing first. Arguments go to the server: scripts/web.sh --port 9000
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web/deps.sh
cmake --preset web >/dev/null
cmake --build --preset web --target deepdig -j "$(nproc 2>/dev/null || echo 2)"
exec node scripts/web/serve.mjs "$@"
