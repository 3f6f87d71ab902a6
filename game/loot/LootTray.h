// The pieces lying in the collect area (the tray) kept across runs: how many of each band lie
// there is saved whenever a piece lands or leaves, and at the next start as many pieces of each
// band are put back, lying in the tray, collectable and paying as before.
// Sits on the collect area's object beside PoolAreaLayerSwapper, which reports the landings.
// Expects DigManager (bands, loot wrapper, deepest layer) in the scene, started before it, so
// the collect area stands where the deepest dug layer puts it.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Lootable;

class LootTray : public Component {
public:
    // Completed by the band index in decimal; the value is the number of pieces lying there.
    static constexpr const char* TRAY_GEMS_PREFIX = "TRAY_GEMS_";
    // More of a band than the tray can hold is a damaged save: the count is held to this.
    static constexpr int MAX_GEMS_PER_BAND = 100;

    // Distance between the centres of pieces put back side by side.
    float pieceSpacing = 0.55f;

    // Runs after DigManager's start: puts back the stored pieces.
    void Start() override;
    // Once per frame, after the frame's trigger events and collections: writes the counts
    // that changed.
    void LateUpdate() override;

    // A piece landed in the tray (called by the collect area's trigger).
    void Landed(Lootable& piece);
    // The tray moved by delta (a dig): the pieces lying in it move along, so the pile never
    // hangs where the tray was.
    void MoveLying(glm::vec3 delta);
    // Pieces of the band lying in the tray now.
    [[nodiscard]] int Count(int band) const;

private:
    [[nodiscard]] static bool Lying(const Lootable* piece);
    void PutBack(int band, int count, int& slot);

    std::vector<Ref<Lootable>> pieces;
    // What the store holds per band, as far as this run knows.
    std::vector<int> saved;
};
