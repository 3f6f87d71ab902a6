// Names of the 32 object layers, shared by the whole process like project settings. Layer 0 is
// "Default"; the game names the others it uses ("Lootable", "NonInteractive", ...) at start-up.
#pragma once
#include <string>
#include <string_view>

#include "engine/physics/LayerMask.h"

class Layers {
public:
    static constexpr int COUNT = 32;
    static constexpr int DEFAULT = 0;

    // Names (or, with an empty name, unnames) a layer. Throws std::out_of_range outside 0..31
    // and std::invalid_argument when another layer already has the name.
    static void SetName(int layer, std::string_view name);
    // The layer with this name, or the lowest unnamed one, newly named. Throws
    // std::length_error when all 32 have names.
    static int Add(std::string_view name);
    // -1 for a name no layer has.
    [[nodiscard]] static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer or an index outside 0..31.
    [[nodiscard]] static std::string LayerToName(int layer);

    // The mask of the named layers; names no layer has add nothing.
    template <class... Names>
    [[nodiscard]] static LayerMask GetMask(const Names&... names) {
        return (LayerMask() | ... | LayerMask::Of(NameToLayer(std::string_view(names))));
    }

    // Only "Default" named again (tests).
    static void Reset();
};
