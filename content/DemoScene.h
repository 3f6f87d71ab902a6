// The engine's living example: one portrait screen that runs every platform module at once.
// Balls drop into a tray and turn gold inside its trigger; a finger swept over them collects
// them (a sphere cast along the finger's ray) and they fly to the coin counter and back to the
// pool; a switch gates a press counter; a bar fills and empties; a figure swings from its
// animator and counts the strikes of its clip event; sparks are drawn into a point; an agent
// walks between two flags. Each part is labelled with the modules it shows.
#pragma once
#include <memory>

class Scene;

class DemoScene {
public:
    // Object names, for tests and tools that look the parts up.
    static constexpr const char* CAMERA = "Main Camera";
    static constexpr const char* SPAWNER = "Ball Spawner";
    static constexpr const char* TRAY = "Tray";
    static constexpr const char* TRAY_TRIGGER = "Tray Trigger";
    static constexpr const char* SWEEP = "Sweep";
    static constexpr const char* COINS = "Coin Text";
    static constexpr const char* TOGGLE = "Switch";
    static constexpr const char* COUNTER_BUTTON = "Counter Button";
    static constexpr const char* FILL = "Fill";
    static constexpr const char* FIGURE = "Figure";
    static constexpr const char* SPARKS = "Sparks";
    static constexpr const char* SPARK_TARGET = "Spark Target";
    static constexpr const char* AGENT = "Agent";
    static constexpr const char* FLAG_A = "Flag A";
    static constexpr const char* FLAG_B = "Flag B";
    static constexpr const char* BALL_LAYER = "Demo Ball";

    // Built in one batch. Randomness (drop points, spark spread) comes from the engine's
    // Random, so seed it first for a repeatable run.
    [[nodiscard]] static std::unique_ptr<Scene> Build();
};
