// Reference timings: the operation mix of bench/foundations_bench.cpp (sum, affordability
// check, display text) on break_infinity.js Decimals built from the same amounts.
// Prints one JSON object: operation name -> nanoseconds per operation (median of five runs).
"use strict";
const Decimal = require("break_infinity.js");

const SET_SIZE = 1024;
const MASK = SET_SIZE - 1;
const RUNS = 5;
const ITERATIONS = Number(process.env.PEER_ITERATIONS || 4e6);

// Magnitudes 0..30 (powers of 1000), coefficients in [1, 1000), every eighth one below 1.
const set = [];
for (let i = 0; i < SET_SIZE; ++i) {
    const magnitude = (i * 7) % 31;
    let coefficient = 1 + ((i * 7919) % 99900) / 100;
    if (i % 8 === 0) coefficient = 0.01 + ((i * 31) % 990) / 1000;
    set.push(Decimal.fromMantissaExponent(coefficient, 3 * magnitude));
}
const small = [];
for (let i = 0; i < SET_SIZE; ++i) small.push(new Decimal(((i * 7919) % 99900) / 100));

// The game's display over a Decimal: fixed-point below a thousand, otherwise three numerals,
// cut, and the suffix of the power of 1000 (K, M, B, T, a..z, aa..).
const SHORT = ["", "K", "M", "B", "T"];
function suffix(u) {
    if (u < 5) return SHORT[u];
    let s = "";
    for (let column = u - 4; column > 0; column = Math.floor(column / 26)) {
        --column;
        s = String.fromCharCode(97 + (column % 26)) + s;
    }
    return s;
}
function display(d, decimals) {
    if (d.m === 0) return (0).toFixed(decimals);
    const magnitude = Math.floor(d.e / 3);
    const coefficient = d.m * Math.pow(10, d.e - 3 * magnitude);
    const u = Math.abs(magnitude);
    if (u === 0) return coefficient.toFixed(decimals);
    const i = Math.trunc(coefficient);
    let s = String(i);
    const n = s.length - (i < 0 ? 1 : 0);
    if (n < 3) {
        const p = 3 - n;
        const f = Math.abs(Math.trunc((coefficient - i) * Math.pow(10, p)));
        if (f !== 0) s += "." + String(f).padStart(p, "0");
    }
    return s + suffix(u) + (magnitude < 0 ? "ᵗʰ" : "");
}

function time(op) {
    let sink = 0;
    for (let i = 0; i < ITERATIONS / 4; ++i) sink += op(i);  // warm-up: let the JIT settle
    const runs = [];
    for (let r = 0; r < RUNS; ++r) {
        const start = process.hrtime.bigint();
        for (let i = 0; i < ITERATIONS; ++i) sink += op(i);
        runs.push(Number(process.hrtime.bigint() - start) / ITERATIONS);
    }
    if (sink === 0.5) console.error("");  // keeps sink alive
    runs.sort((a, b) => a - b);
    return runs[RUNS >> 1];
}

const results = {
    add: time((i) => set[i & MASK].add(set[(i + 1) & MASK]).e),
    subtract: time((i) => set[i & MASK].sub(set[(i + 3) & MASK]).e),
    compare: time((i) => (set[i & MASK].gte(set[(i + 1) & MASK]) ? 1 : 0)),
    toStringF1: time((i) => display(set[i & MASK], 1).length),
    toStringF2: time((i) => display(set[i & MASK], 2).length),
    toStringF2Small: time((i) => display(small[i & MASK], 2).length),
    decimalToFixed2: time((i) => set[i & MASK].toFixed(2).length),
    decimalToString: time((i) => set[i & MASK].toString().length),
};
console.log(JSON.stringify(results));
