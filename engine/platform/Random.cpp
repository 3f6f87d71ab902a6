#include "engine/platform/Random.h"

namespace {
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::array<uint32_t, 4> StateFor(uint32_t seed) {
    uint64_t x = seed;
    const uint64_t a = SplitMix64(x);
    const uint64_t b = SplitMix64(x);
    std::array<uint32_t, 4> s{static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32),
                              static_cast<uint32_t>(b), static_cast<uint32_t>(b >> 32)};
    if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;  // the one state xoshiro cannot leave
    return s;
}
}  // namespace

std::array<uint32_t, 4>& Random::State() {
    static std::array<uint32_t, 4> state = StateFor(0);
    return state;
}

void Random::Seed(uint32_t seed) { State() = StateFor(seed); }

uint32_t Random::NextUInt() {
    auto& s = State();
    const uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int Random::Range(int a, int b) {
    if (a >= b) return a;
    // Lemire's multiply-and-reject: unbiased, and the same on every platform.
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(b) - static_cast<int64_t>(a));
    uint64_t m = static_cast<uint64_t>(NextUInt()) * span;
    auto low = static_cast<uint32_t>(m);
    if (low < span) {
        const uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = static_cast<uint64_t>(NextUInt()) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(m >> 32));
}

float Random::Value() {
    // 24 bits fill a float's mantissa exactly; dividing (correctly rounded everywhere) by the
    // largest of them reaches 1 itself.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float a, float b) {
    const float v = Value();
    // One operation per statement, so no compiler fuses them into a multiply-add that rounds
    // differently from one platform to the next.
    const float span = b - a;
    const float offset = span * v;
    const float r = a + offset;
    const float lo = a < b ? a : b;
    const float hi = a < b ? b : a;
    return r < lo ? lo : (r > hi ? hi : r);
}
