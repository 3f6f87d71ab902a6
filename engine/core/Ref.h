// A handle to a game object or component that outlives it safely: it reads as empty once its
// target has been destroyed, even if the slot has been reused since.
#pragma once
#include <type_traits>

#include "engine/core/Object.h"

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {  // NOLINT: implicit on purpose, like assigning a pointer
        if (target) id = static_cast<const Object*>(target)->Id();
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    [[nodiscard]] T* Get() const { return static_cast<T*>(Object::Resolve(id)); }
    [[nodiscard]] T* operator->() const { return Get(); }
    [[nodiscard]] T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    [[nodiscard]] bool IsEmpty() const { return Get() == nullptr; }
    void Reset() { id = {}; }
    [[nodiscard]] ObjectId Id() const { return id; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    ObjectId id;
};
