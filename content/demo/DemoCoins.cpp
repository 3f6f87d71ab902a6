/*
 * Keeps the real balance apart from the shown number: Add changes only the balance, and Update
 * notices the difference and counts the label towards it.
 */
#include "content/demo/DemoCoins.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/TextLabel.h"

std::string DemoCoins::Grouped(int64_t value) {
    const bool negative = value < 0;
    std::string digits = std::to_string(negative ? -value : value);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where a multiple of three digits remains: "1234567" gets one at i = 1 and i
        // = 4, while i > 0 keeps "123" from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

void DemoCoins::Start() {
    shown = countTarget = balance;
    Show();
}

void DemoCoins::Update() {
    if (balance != countTarget) {
        // Starts from the number on screen, so coins arriving mid-count cause no jump.
        countFrom = static_cast<double>(shown);
        countTarget = balance;
        countTime = 0.0f;
    }
    if (shown == countTarget) return;
    countTime += Time::DeltaTime();
    // The 0.01 floor prevents a division by zero.
    const double t = std::min(1.0, countTime / std::max(0.01, double{countSeconds}));
    shown =
        static_cast<int64_t>(std::llround(countFrom + (static_cast<double>(countTarget) - countFrom) * t));
    Show();
}

void DemoCoins::Show() {
    if (TextLabel* l = label.Get()) l->text = "<sprite=0> " + Grouped(shown);
}

glm::vec3 DemoCoins::WorldTarget(float z) const {
    TextLabel* l = label.Get();
    Camera* camera = Camera::Main();
    if (!l || !camera) return {0.0f, 0.0f, z};
    const glm::vec2 at = l->ScreenRect().Center();
    const float depth = z - camera->GetTransform()->GetPosition().z;
    glm::vec3 p = camera->ScreenToWorld({at.x, at.y, depth});
    p.z = z;
    return p;
}
