/*
 * Keeps one process-wide table of layer names in which an empty string marks a free slot. SetName
 * and Add both search with NameToLayer before they write, which keeps non-empty names unique.
 */
#include "engine/physics/Layers.h"

#include <array>
#include <stdexcept>

namespace {
std::array<std::string, Layers::COUNT>& Names() {
    static std::array<std::string, Layers::COUNT> names = [] {
        std::array<std::string, Layers::COUNT> n;
        n[Layers::DEFAULT] = "Default";
        return n;
    }();
    return names;
}
}  // namespace

void Layers::SetName(int layer, std::string_view name) {
    if (layer < 0 || layer >= COUNT) throw std::out_of_range("Layers: no layer " + std::to_string(layer));
    if (!name.empty()) {
        int existing = NameToLayer(name);
        // Giving a layer the name it already has is accepted; only a different holder is refused.
        if (existing >= 0 && existing != layer)
            throw std::invalid_argument("Layers: \"" + std::string(name) + "\" already names layer " +
                                        std::to_string(existing));
    }
    Names()[static_cast<size_t>(layer)] = std::string(name);
}

int Layers::Add(std::string_view name) {
    if (name.empty()) throw std::invalid_argument("Layers: a layer name cannot be empty");
    int existing = NameToLayer(name);
    if (existing >= 0) return existing;
    auto& names = Names();
    // With only layers 0 and 2 named, a new name lands in slot 1.
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty()) {
            names[i] = std::string(name);
            return static_cast<int>(i);
        }
    }
    throw std::length_error("Layers: all 32 layers are named");
}

int Layers::NameToLayer(std::string_view name) {
    // Free slots hold empty strings, so without this test an empty name would match the first
    // unnamed layer.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= COUNT) return {};
    return Names()[static_cast<size_t>(layer)];
}

void Layers::Reset() {
    for (auto& n : Names()) n.clear();
    Names()[DEFAULT] = "Default";
}
