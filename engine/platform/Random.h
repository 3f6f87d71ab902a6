// Seeded random numbers that repeat exactly on every platform and standard library: our own
// generator (xoshiro128**, seeded through splitmix64) and our own mapping onto ranges, since the
// standard distributions give different numbers under libstdc++ and libc++.
#pragma once
#include <array>
#include <cstdint>

class Random {
public:
    // Restarts the sequence. Until the first call the generator runs as if seeded with 0.
    static void Seed(uint32_t seed);
    // The next raw 32 bits.
    [[nodiscard]] static uint32_t NextUInt();
    // An integer in [a, b), every value equally likely; a >= b gives a.
    [[nodiscard]] static int Range(int a, int b);
    // A float in [a, b], both ends included (a > b is allowed: then in [b, a]).
    [[nodiscard]] static float Range(float a, float b);
    // A float in [0, 1], both ends included.
    [[nodiscard]] static float Value();

private:
    static std::array<uint32_t, 4>& State();
};
