// Keeps the demo's tray supplied: drops a ball from the pool every `interval` seconds, at a
// random x above the tray, while fewer than `count` are in play.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

class DemoBall;

class DemoBallSpawner : public Component {
public:
    // The ball; the pool knows templates by address, and this one lives as long as the scene.
    Template ball;
    int count = 16;
    float interval = 0.16f;
    float minX = -1.5f;
    float maxX = 1.5f;

    // Balls out of the pool now, collected ones in flight included.
    [[nodiscard]] int InPlay() const;
    [[nodiscard]] std::vector<DemoBall*> Balls() const;

    void Update() override;

private:
    std::vector<Ref<DemoBall>> balls;
    float sinceDrop = 0.0f;
};
