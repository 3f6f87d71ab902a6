#!/usr/bin/env bash
# Installs what the browser build and its tests need, if any of it is missing: Debian's
# emscripten, node, chromium and the headers the build borrows (apt, as root or through sudo),
# Box2D built for the browser from Debian's source package (scripts/web/box2d.sh), and the
# browser tests' npm packages (tests/web, from its lock file).
set -euo pipefail
cd "$(dirname "$0")/../.."
packages=(cmake ninja-build python3 emscripten nodejs chromium dpkg-dev fonts-dejavu-core
          libglm-dev libtomlplusplus-dev googletest)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Debian's node comes without npm; a node that brings its own has it already.
command -v npm >/dev/null 2>&1 || missing+=(npm)
as_root=()
if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
scripts/web/box2d.sh
# The browser tests' packages, exactly as locked.
if [ ! -f tests/web/node_modules/.package-lock.json ] ||
   ! cmp -s tests/web/package-lock.json tests/web/node_modules/.deepdig-lock; then
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error && cp package-lock.json node_modules/.deepdig-lock)
fi
