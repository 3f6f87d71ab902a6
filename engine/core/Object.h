// Base of everything a Ref can name (game objects and components). Each object owns a slot in
// one process-wide table; the slot's generation changes when the object dies, so stale handles
// resolve to nothing instead of to freed memory.
#pragma once
#include "engine/core/ObjectId.h"

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    [[nodiscard]] ObjectId Id() const { return id; }
    // The live object in a slot, or nullptr once it is gone.
    [[nodiscard]] static Object* Resolve(ObjectId id);
    [[nodiscard]] static bool IsAlive(ObjectId id) { return Resolve(id) != nullptr; }

private:
    ObjectId id;
};
