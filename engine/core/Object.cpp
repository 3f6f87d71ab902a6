/*
 * Hands out ids and resolves them through one process-wide slot table. Slots of dead objects go on
 * a free list and are reused last in, first out; the generation tells the new tenant from the old.
 */
#include "engine/core/Object.h"

#include <vector>

namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
// Slot 0 is never used so that a zeroed id is always empty.
std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1);
    return slots;
}
std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}
}  // namespace

Object::Object() {
    auto& slots = Slots();
    auto& free = FreeSlots();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].object = this;
    id = {index, slots[index].generation};
}

Object::~Object() {
    auto& slot = Slots()[id.index];
    slot.object = nullptr;
    // Wrapping round from 4294967295 skips 0, which would read as an empty id.
    if (++slot.generation == 0) slot.generation = 1;
    FreeSlots().push_back(id.index);
}

Object* Object::Resolve(ObjectId id) {
    if (id.generation == 0) return nullptr;
    auto& slots = Slots();
    if (id.index >= slots.size()) return nullptr;
    const Slot& s = slots[id.index];
    // Once its object has died, an id {3, 1} meets generation 2 here and yields null, even if slot
    // 3 holds a new object.
    return s.generation == id.generation ? s.object : nullptr;
}
