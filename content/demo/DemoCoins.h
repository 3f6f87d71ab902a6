// The demo's coin counter: rich text with the inline coin ("<sprite=0> 1,234") that counts up
// to its balance whenever coins arrive, and the world point flying coins aim for.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class TextLabel;

class DemoCoins : public Component {
public:
    Ref<TextLabel> label;
    int64_t balance = 1234;
    float countSeconds = 0.4f;  // time the shown number takes to catch up

    void Add(int64_t amount) { balance += amount; }
    [[nodiscard]] int64_t Shown() const { return shown; }
    // The label's centre on the plane z of the world, seen through the main camera.
    [[nodiscard]] glm::vec3 WorldTarget(float z = 0.0f) const;

    // "1,234,567"
    [[nodiscard]] static std::string Grouped(int64_t value);

    void Start() override;
    void Update() override;

private:
    void Show();
    int64_t shown = 0;
    double countFrom = 0.0;
    float countTime = 0.0f;
    int64_t countTarget = 0;
};
