// The tray's trigger volume: balls that enter it take the tray colour, balls that leave it
// lose it, and a label keeps the count of balls inside.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class DemoBall;
class TextRenderer;

class DemoTray : public Component {
public:
    Ref<TextRenderer> label;

    [[nodiscard]] int Count() const { return static_cast<int>(inside.size()); }
    // Trigger enters and exits seen so far (a ball counts each time it comes and goes).
    [[nodiscard]] int Enters() const { return enters; }
    [[nodiscard]] int Exits() const { return exits; }

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void Start() override { Show(); }
    void Update() override;

private:
    void Show();
    std::vector<Ref<DemoBall>> inside;
    int enters = 0;
    int exits = 0;
    int shown = -1;
};
