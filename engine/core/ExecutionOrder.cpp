/*
 * Keeps one process-wide table from component type to order. AttachComponent copies the value, so
 * Set has to come before the component is added.
 */
#include "engine/core/ExecutionOrder.h"

#include <unordered_map>

namespace {
std::unordered_map<std::type_index, int>& Orders() {
    static std::unordered_map<std::type_index, int> orders;
    return orders;
}
}  // namespace

void ExecutionOrder::Set(std::type_index type, int order) { Orders()[type] = order; }

int ExecutionOrder::Get(std::type_index type) {
    auto it = Orders().find(type);
    return it == Orders().end() ? 0 : it->second;
}
