// A set of layers as 32 bits, bit n for layer n: what queries and designer fields filter by.
#pragma once
#include <cstdint>

struct LayerMask {
    uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(uint32_t bits) : value(bits) {}

    [[nodiscard]] static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }
    [[nodiscard]] static constexpr LayerMask Nothing() { return LayerMask(0u); }
    // The mask of one layer; empty for an index outside 0..31.
    [[nodiscard]] static constexpr LayerMask Of(int layer) {
        return layer >= 0 && layer < 32 ? LayerMask(1u << layer) : LayerMask();
    }

    [[nodiscard]] constexpr bool Contains(int layer) const { return (value & Of(layer).value) != 0; }
    [[nodiscard]] constexpr bool IsEmpty() const { return value == 0; }

    friend constexpr LayerMask operator|(LayerMask a, LayerMask b) { return LayerMask(a.value | b.value); }
    friend constexpr LayerMask operator&(LayerMask a, LayerMask b) { return LayerMask(a.value & b.value); }
    friend constexpr LayerMask operator~(LayerMask a) { return LayerMask(~a.value); }
    friend constexpr bool operator==(LayerMask a, LayerMask b) { return a.value == b.value; }
};
