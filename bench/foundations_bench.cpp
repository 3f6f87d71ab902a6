// Cost of the money value and the level curves: the operations a frame does many times
// (sums, affordability checks, HUD texts) over amounts spread across many magnitudes.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <vector>

#include "game/foundations/BigAmount.h"
#include "game/foundations/IncrementalEquation.h"

using Marrowfen::Tools::MoreMaths::IncrementalEquation;

namespace {

// Must stay a power of two: MASK is then 1023, all ten low bits set, and i & MASK equals i % 1024
// without a division in the timed loops. With another size the mask would skip some entries.
constexpr std::size_t SET_SIZE = 1024;
constexpr std::size_t MASK = SET_SIZE - 1;

// The same set as bench/peer/foundations_peer.js builds: magnitudes 0..30, coefficients in
// [1, 1000), every eighth one below 1 (the "0.50M" form). The loops index it through a plain
// pointer: DoNotOptimize's memory clobber would otherwise reload the vector's data pointer on
// every pass, a load the operation itself does not have.
const std::vector<BigAmount>& MixedSet() {
    // Built once, on the first call, and not changed afterwards, so the data() pointers the loops
    // hold stay valid. Each benchmark asks for the set before its loop, which keeps the building
    // out of the timing.
    static const std::vector<BigAmount> set = [] {
        std::vector<BigAmount> s;
        s.reserve(SET_SIZE);
        for (std::size_t i = 0; i < SET_SIZE; ++i) {
            // 7 and 31 share no factor, so any 31 entries in a row take each magnitude once: 0, 7,
            // 14, 21, 28, 4 and so on. Neighbours therefore lie 7 up or 24 down.
            const int magnitude = static_cast<int>((i * 7) % 31);
            // Whole hundredths from 1.00 to 999.99; i = 1 gives 1 + 79.19 = 80.19.
            double coefficient = 1.0 + static_cast<double>((i * 7919) % 99900) / 100.0;
            // Replaces the value above with one from 0.01 to 0.999; i = 8 gives 0.01 + 0.248 =
            // 0.258.
            if (i % 8 == 0) coefficient = 0.01 + static_cast<double>((i * 31) % 990) / 1000.0;
            s.emplace_back(coefficient, magnitude);
        }
        return s;
    }();
    return set;
}

void BM_BigAmountAdd(benchmark::State& state) {
    const BigAmount* set = MixedSet().data();
    std::size_t i = 0;
    for (auto _ : state) {
        // The second index is masked after the addition, so entry 1023 pairs with entry 0 instead
        // of reading past the end.
        BigAmount r = set[i & MASK] + set[(i + 1) & MASK];
        benchmark::DoNotOptimize(r);
        ++i;
    }
}
BENCHMARK(BM_BigAmountAdd);

void BM_BigAmountSubtract(benchmark::State& state) {
    const BigAmount* set = MixedSet().data();
    std::size_t i = 0;
    for (auto _ : state) {
        // Three entries on, the right-hand magnitude is 21 higher or 10 lower, except where the
        // index wraps.
        BigAmount r = set[i & MASK] - set[(i + 3) & MASK];
        benchmark::DoNotOptimize(r);
        ++i;
    }
}
BENCHMARK(BM_BigAmountSubtract);

void BM_BigAmountCompare(benchmark::State& state) {
    const BigAmount* set = MixedSet().data();
    std::size_t i = 0;
    for (auto _ : state) {
        // Only the wrapping pair, entries 1023 and 0, has equal magnitudes (both 0); every other
        // pair differs in magnitude.
        bool r = set[i & MASK] >= set[(i + 1) & MASK];
        benchmark::DoNotOptimize(r);
        ++i;
    }
}
BENCHMARK(BM_BigAmountCompare);

void ToStringBench(benchmark::State& state, const char* format) {
    const BigAmount* set = MixedSet().data();
    std::size_t i = 0;
    for (auto _ : state) {
        // The string is created and destroyed within the pass, so its memory handling counts in
        // the time.
        std::string s = set[i & MASK].ToString(format);
        benchmark::DoNotOptimize(s);
        ++i;
    }
}
void BM_BigAmountToStringF1(benchmark::State& state) { ToStringBench(state, "F1"); }
void BM_BigAmountToStringF2(benchmark::State& state) { ToStringBench(state, "F2"); }
BENCHMARK(BM_BigAmountToStringF1);
BENCHMARK(BM_BigAmountToStringF2);

// Only amounts below a thousand: the fixed-point path of the display.
void BM_BigAmountToStringF2Small(benchmark::State& state) {
    std::vector<BigAmount> small;
    for (std::size_t i = 0; i < SET_SIZE; ++i)
        small.emplace_back(static_cast<double>((i * 7919) % 99900) / 100.0);
    // Taken only once the vector is full, since growing it moves the elements.
    const BigAmount* amounts = small.data();
    std::size_t i = 0;
    for (auto _ : state) {
        std::string s = amounts[i & MASK].ToString("F2");
        benchmark::DoNotOptimize(s);
        ++i;
    }
}
BENCHMARK(BM_BigAmountToStringF2Small);

IncrementalEquation PriceCurve(IncrementalEquation::GraphType type) {
    IncrementalEquation eq(25.0, 4.0e12, type);
    return eq;
}

// Taking the callable as a template parameter lets the compiler inline the lambda, and auto fits
// whichever type the getter returns.
template <class Eval>
void CurveBench(benchmark::State& state, IncrementalEquation::GraphType type, Eval eval) {
    const IncrementalEquation eq = PriceCurve(type);
    int level = 0;
    for (auto _ : state) {
        // Levels cycle through 0 to 255; pass 256 starts again at level 0.
        auto r = eval(eq, level & 255);
        benchmark::DoNotOptimize(r);
        ++level;
    }
}

void BM_CurveIntLinear(benchmark::State& state) {
    CurveBench(state, IncrementalEquation::GraphType::Linear,
               [](const IncrementalEquation& eq, int l) { return eq.GetIntValueAtLevel(l); });
}
void BM_CurveIntExponential(benchmark::State& state) {
    CurveBench(state, IncrementalEquation::GraphType::Exponential,
               [](const IncrementalEquation& eq, int l) { return eq.GetIntValueAtLevel(l); });
}
void BM_CurveFloatLinear(benchmark::State& state) {
    CurveBench(state, IncrementalEquation::GraphType::Linear,
               [](const IncrementalEquation& eq, int l) { return eq.GetFloatValueAtLevel(l); });
}
void BM_CurveFloatExponential(benchmark::State& state) {
    CurveBench(state, IncrementalEquation::GraphType::Exponential,
               [](const IncrementalEquation& eq, int l) { return eq.GetFloatValueAtLevel(l); });
}
void BM_CurveBigAmountLinear(benchmark::State& state) {
    CurveBench(state, IncrementalEquation::GraphType::Linear,
               [](const IncrementalEquation& eq, int l) { return eq.GetBigAmountValueAtLevel(l); });
}
void BM_CurveBigAmountExponential(benchmark::State& state) {
    CurveBench(state, IncrementalEquation::GraphType::Exponential,
               [](const IncrementalEquation& eq, int l) { return eq.GetBigAmountValueAtLevel(l); });
}
BENCHMARK(BM_CurveIntLinear);
BENCHMARK(BM_CurveIntExponential);
BENCHMARK(BM_CurveFloatLinear);
BENCHMARK(BM_CurveFloatExponential);
BENCHMARK(BM_CurveBigAmountLinear);
BENCHMARK(BM_CurveBigAmountExponential);

}  // namespace

// Expands to main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
