// Per component type order of the Awake/Start/Update calls: lower first, then creation order.
// Scenes use it to guarantee, say, that a roster starts before the panels that read it.
#pragma once
#include <typeindex>

class ExecutionOrder {
public:
    template <class T>
    static void Set(int order) {
        Set(std::type_index(typeid(T)), order);
    }
    template <class T>
    [[nodiscard]] static int Get() {
        return Get(std::type_index(typeid(T)));
    }
    static void Set(std::type_index type, int order);
    [[nodiscard]] static int Get(std::type_index type);
};
