#!/usr/bin/env bash
# Builds Box2D for the browser build from Debian's own source package, into
# build/web-deps/box2d (headers and libbox2d.a). The source comes through a private apt state
# whose one deb-src entry is derived from the machine's Debian sources; /etc/apt is not touched.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD/build/web-deps
prefix=$root/box2d
if [ -f "$prefix/lib/libbox2d.a" ]; then exit 0; fi
mkdir -p "$root/apt/lists/partial" "$root/apt/cache/archives/partial" "$root/src"

# The first Debian archive (not the security one) and release the machine uses.
uri=""
suite=""
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  u=$(awk '/^URIs:/{print $2; exit}' "$f")
  s=$(awk '/^Suites:/{print $2; exit}' "$f")
  case "$u" in *security*) continue ;; esac
  if [ -n "$u" ] && [ -n "$s" ]; then uri=$u; suite=$s; break; fi
done
if [ -z "$uri" ] && [ -f /etc/apt/sources.list ]; then
  read -r uri suite < <(awk '$1=="deb" && $2 !~ /security/ {
      for (i = 2; i <= NF; i++) if ($i !~ /^\[/) { print $i, $(i+1); exit } }' /etc/apt/sources.list)
fi
if [ -z "$uri" ] || [ -z "$suite" ]; then
  echo "box2d: no Debian archive found in /etc/apt to fetch Box2D's source from" >&2
  exit 1
fi
echo "deb-src $uri $suite main" >"$root/apt/sources.list"
apt_opts=(-o "Dir::Etc::SourceList=$root/apt/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
          -o "Dir::State::Lists=$root/apt/lists" -o "Dir::Cache=$root/apt/cache"
          -o "Debug::NoLocking=1")
# As root, apt would hand the download to its own user, who cannot write into this folder.
if [ "$(id -u)" -eq 0 ]; then apt_opts+=(-o "APT::Sandbox::User=root"); fi
apt-get "${apt_opts[@]}" update -qq
rm -rf "$root/src"/*
(cd "$root/src" && apt-get "${apt_opts[@]}" source -qq box2d >/dev/null)
src=$(find "$root/src" -maxdepth 1 -mindepth 1 -type d -name 'box2d-*' | head -1)
if [ -z "$src" ]; then
  echo "box2d: apt-get source box2d gave no source tree" >&2
  exit 1
fi
emcmake cmake -S "$src" -B "$root/box2d-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF \
  -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
cmake --build "$root/box2d-build" -j "${JOBS:-4}"
cmake --install "$root/box2d-build" >/dev/null
echo "box2d: built $prefix/lib/libbox2d.a"
