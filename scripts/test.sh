#!/usr/bin/env bash
# Builds Deepdig in the dev and the sanitizer (ASan + UBSan) configurations and runs every
# test in both (window tests under a virtual X server), then the browser build: its unit tests
# under node and the browser tests in headless chromium as a phone.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
for preset in dev asan; do
  echo "== $preset =="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset "$preset" -j "$jobs"
done
echo "== web =="
scripts/web/deps.sh
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
ctest --preset web -j "$jobs"
