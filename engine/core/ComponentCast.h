// dynamic_cast for components, answered from a table after the first time. Whether a component
// of one type is a T, and where the T sits inside it, depends only on its type, so each pair is
// cast once; component look-ups run many times a frame and a real dynamic_cast compares type
// names along the class hierarchy on every miss.
//
//     if (auto* w = ComponentCast<Widget>(component)) ...
#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"

namespace component_cast_detail {
inline constexpr std::ptrdiff_t UNKNOWN = std::numeric_limits<std::ptrdiff_t>::min();
inline constexpr std::ptrdiff_t NOT_A = std::numeric_limits<std::ptrdiff_t>::max();

// Per target type: indexed by Component::TypeSlot(), UNKNOWN, NOT_A or the byte offset of the
// T inside the component.
template <class T>
std::vector<std::ptrdiff_t>& Offsets() {
    static std::vector<std::ptrdiff_t> offsets;
    return offsets;
}
}  // namespace component_cast_detail

template <class T>
[[nodiscard]] T* ComponentCast(Component* c) {
    if constexpr (std::is_base_of_v<std::remove_cv_t<T>, Component>) {
        return c;
    } else {
        namespace d = component_cast_detail;
        if (!c) return nullptr;
        auto& offsets = d::Offsets<std::remove_cv_t<T>>();
        const uint32_t slot = c->TypeSlot();
        if (slot >= offsets.size()) offsets.resize(slot + 1, d::UNKNOWN);
        const std::ptrdiff_t offset = offsets[slot];
        if (offset == d::UNKNOWN) {
            T* t = dynamic_cast<T*>(c);
            offsets[slot] =
                t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : d::NOT_A;
            return t;
        }
        if (offset == d::NOT_A) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
    }
}

template <class T>
[[nodiscard]] const T* ComponentCast(const Component* c) {
    return ComponentCast<const T>(const_cast<Component*>(c));
}
