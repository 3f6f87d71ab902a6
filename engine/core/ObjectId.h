// A slot index and a generation: what a Ref keeps instead of a pointer.
#pragma once
#include <cstdint>

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live object
    [[nodiscard]] bool IsEmpty() const { return generation == 0; }
    friend bool operator==(ObjectId a, ObjectId b) {
        return a.index == b.index && a.generation == b.generation;
    }
};
