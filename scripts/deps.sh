#!/usr/bin/env bash
# Installs the Debian packages Deepdig needs to build, test and run, if any are missing.
# Runs apt-get as root, or through sudo when started by another user.
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config git
          libbox2d-dev libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core libsqlite3-dev sqlite3
          libglm-dev libpng-dev libtomlplusplus-dev libgtest-dev libgmock-dev libbenchmark-dev
          xvfb xauth)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then exit 0; fi
echo "installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
