#!/usr/bin/env bash
# Measures what the desktop window costs while it runs: the game thread's share of one core,
# the whole process's share (the GL driver may draw on threads of its own) and the frames drawn.
#
#   bench/window-cpu.sh [--save FILE] [--seconds N] [--warmup N] [--game PATH] [-- GAME FLAGS...]
#
# The save is copied first, so the run never changes it; a missing FILE (or none) is a fresh
# game. The window runs under xvfb-run; set SDL_RENDER_DRIVER=software to measure SDL's own
# renderer, LIBGL_ALWAYS_SOFTWARE and friends pass through as usual.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
game="$here/build/release/deepdig"
save=""
seconds=20
warmup=3
while [[ $# -gt 0 ]]; do
    case "$1" in
        --save) save="$2"; shift 2 ;;
        --seconds) seconds="$2"; shift 2 ;;
        --warmup) warmup="$2"; shift 2 ;;
        --game) game="$2"; shift 2 ;;
        --) shift; break ;;
        *) echo "window-cpu: unknown option $1 (see the head of $0)" >&2; exit 64 ;;
    esac
done
[[ -x "$game" ]] || { echo "window-cpu: no game at $game (build the release preset)" >&2; exit 66; }
command -v xvfb-run >/dev/null || { echo "window-cpu: xvfb-run is missing (apt-get install xvfb)" >&2; exit 69; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [[ -n "$save" && -e "$save" ]]; then
    cp "$save" "$work/save.db"
    for side in -wal -shm; do [[ -e "$save$side" ]] && cp "$save$side" "$work/save.db$side"; done
fi

xvfb-run -a -s "-screen 0 1280x1024x24" "$game" --save "$work/save.db" --report "$work/report.json" "$@" \
    >"$work/out.log" 2>&1 &
runner=$!

# The game runs a few processes below xvfb-run; it is the one whose program is $game.
target=$(readlink -f "$game")
descendants() {
    local child
    for child in $(pgrep -P "$1" || true); do
        echo "$child"
        descendants "$child"
    done
}
pid=""
for _ in $(seq 100); do
    for p in $(descendants "$runner"); do
        [[ "$(readlink -f "/proc/$p/exe" 2>/dev/null)" == "$target" ]] && pid=$p && break
    done
    [[ -n "$pid" ]] && break
    sleep 0.1
done
if [[ -z "$pid" ]]; then
    echo "window-cpu: the game did not start; its output:" >&2
    cat "$work/out.log" >&2
    wait "$runner" || true
    exit 70
fi

ticks=$(getconf CLK_TCK)
# utime + stime (fields 14 and 15), read past the command name, which may hold spaces.
cpu() { sed 's/.*) //' "$1" | awk '{ print $12 + $13 }'; }
thread_cpu() { cpu "/proc/$pid/task/$pid/stat"; }
process_cpu() { cpu "/proc/$pid/stat"; }

sleep "$warmup"
t0=$(date +%s.%N); g0=$(thread_cpu); p0=$(process_cpu)
sleep "$seconds"
t1=$(date +%s.%N); g1=$(thread_cpu); p1=$(process_cpu)
kill -TERM "$pid"
wait "$runner" || true

if [[ ! -s "$work/report.json" ]]; then
    echo "window-cpu: the game wrote no report; its output:" >&2
    cat "$work/out.log" >&2
    exit 70
fi
frames=$(sed -n 's/.*"frames": *\([0-9]*\).*/\1/p' "$work/report.json" | head -1)
wall=$(sed -n 's/.*"wallSeconds": *\([0-9.]*\).*/\1/p' "$work/report.json" | head -1)
awk -v g=$((g1 - g0)) -v p=$((p1 - p0)) -v hz="$ticks" -v t0="$t0" -v t1="$t1" -v f="$frames" -v w="$wall" \
    'BEGIN {
        span = t1 - t0
        printf "game thread %.1f%% of a core, process %.1f%%, over %.1f s\n", 100 * g / hz / span, 100 * p / hz / span, span
        if (w > 0) printf "frames %d in %.1f s: %.1f fps\n", f, w, f / w
    }'
