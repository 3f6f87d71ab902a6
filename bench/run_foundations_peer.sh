#!/usr/bin/env bash
# Times the amount operations in C++ (bench_foundations_bench, Release build) and the same
# operation mix in break_infinity.js, and prints both in ns per operation, side by side.
#   BUILD_DIR  Release build folder (default build/found-rel)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${BUILD_DIR:-$ROOT/build/found-rel}"

# -Wno-error=restrict: g++ 12 at -O3 raises a false -Wrestrict inside <string> (GCC bug 105651).
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDEEPDIG_TESTS=OFF -DDEEPDIG_BENCH=ON \
    -DCMAKE_CXX_FLAGS=-Wno-error=restrict >/dev/null
cmake --build "$BUILD" --target bench_foundations_bench >/dev/null
(cd "$ROOT/bench/peer" && npm install --no-audit --no-fund --no-package-lock --silent)

out="$(mktemp)"
trap 'rm -f "$out"' EXIT
"$BUILD/bench_foundations_bench" --benchmark_filter=BigAmount --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_out="$out" --benchmark_out_format=json >/dev/null 2>&1
peer="$(node "$ROOT/bench/peer/foundations_peer.js")"

node - "$out" "$peer" <<'JS'
const fs = require("fs");
const cpp = {};
for (const b of JSON.parse(fs.readFileSync(process.argv[2], "utf8")).benchmarks) {
    if (b.aggregate_name === "median") cpp[b.run_name] = b.real_time;
}
const peer = JSON.parse(process.argv[3]);
const rows = [
    ["a + b", "BM_BigAmountAdd", "add", "Decimal.add"],
    ["a - b", "BM_BigAmountSubtract", "subtract", "Decimal.sub"],
    ["a >= b", "BM_BigAmountCompare", "compare", "Decimal.gte"],
    ["ToString(\"F1\")", "BM_BigAmountToStringF1", "toStringF1", "same display in JS"],
    ["ToString(\"F2\")", "BM_BigAmountToStringF2", "toStringF2", "same display in JS"],
    ["ToString(\"F2\")", "BM_BigAmountToStringF2", "decimalToFixed2", "Decimal.toFixed(2)"],
    ["ToString(\"F2\")", "BM_BigAmountToStringF2", "decimalToString", "Decimal.toString()"],
    ["ToString(\"F2\") < 1000", "BM_BigAmountToStringF2Small", "toStringF2Small", "same display in JS"],
];
const pad = (s, n) => String(s).padEnd(n);
console.log(pad("operation", 24) + pad("C++ ns/op", 12) + pad("peer ns/op", 12) + pad("peer/C++", 10) + "peer operation");
for (const [label, c, p, what] of rows) {
    const a = cpp[c], b = peer[p];
    console.log(pad(label, 24) + pad(a.toFixed(2), 12) + pad(b.toFixed(2), 12) + pad((b / a).toFixed(1) + "x", 10) + what);
}
JS
