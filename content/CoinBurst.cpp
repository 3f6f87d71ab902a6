/*
 * Animates a pool of coin images from one label to another. Start makes the coins, hidden; Update
 * watches the combo's displayed money and calls Burst when it drops from non-zero to zero. Burst
 * resets each coin's path and clock, and Update then moves the flying ones frame by frame. A
 * landing sets bumpAge to zero, which is what makes the balance label swell.
 */
#include "content/CoinBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/foundations/BigAmount.h"
#include "game/ui/LootComboUI.h"

namespace {
// Spread the throws evenly without touching the game's random numbers.
constexpr float GOLDEN_ANGLE = 2.39996323f;

// Offsets of the two labels can be compared only while both have the same parent and anchors.
glm::vec2 Centre(const TextLabel& label) { return label.offset; }

float EaseOut(float u) { return 1.0f - (1.0f - u) * (1.0f - u); }
float EaseIn(float u) { return u * u; }
}  // namespace

void CoinBurst::Start() {
    TextLabel* from = combo.Get();
    if (!from) return;
    if (TextLabel* to = balance.Get()) balanceBaseSize = to->fontSize;
    GameObject* parent = from->GetGameObject()->GetTransform()->GetParent()
                             ? from->GetGameObject()->GetTransform()->GetParent()->GetGameObject()
                             : nullptr;
    for (int i = 0; i < coins; ++i) {
        GameObject* o = GetScene().CreateObject("Coin " + std::to_string(i), parent);
        auto* image = o->AddComponent<Image>();
        // With the combo's parent and anchors, a coin given the combo's offset sits exactly on it.
        image->anchorMin = from->anchorMin;
        image->anchorMax = from->anchorMax;
        image->size = {coinSize, coinSize};
        image->cornerRadius = coinSize * 0.5f;
        image->color = color;
        image->raycastTarget = false;
        o->SetActive(false);
        pool.push_back({image, {}, 0.0f, 0.0f, false});
    }
}

// Restarts the whole pool, coins still in the air included. With spread 150, coin 0 is thrown to
// (82.5, 0) and coin 1, with a reach of about 124, to about (-92, -50).
void CoinBurst::Burst() {
    for (size_t i = 0; i < pool.size(); ++i) {
        const float a = GOLDEN_ANGLE * static_cast<float>(i);
        const float reach = spread * (0.55f + 0.45f * std::fmod(0.618f * static_cast<float>(i), 1.0f));
        // Mostly sideways and down: the balance counter is straight above the combo.
        pool[i].throwTo = {std::cos(a) * reach, -std::abs(std::sin(a)) * reach * 0.6f};
        pool[i].age = 0.0f;
        pool[i].delay = stagger * static_cast<float>(i);
        pool[i].flying = true;
        if (Image* image = pool[i].image.Get()) {
            image->GetGameObject()->SetActive(false);
        }
    }
}

int CoinBurst::Flying() const {
    // Coins still hidden and waiting out their delay count as flying too.
    return static_cast<int>(std::count_if(pool.begin(), pool.end(), [](const Coin& c) { return c.flying; }));
}

void CoinBurst::Update() {
    TextLabel* from = combo.Get();
    TextLabel* to = balance.Get();
    if (!from || !to) return;
    // The combo closes into the balance in the frame its amount goes back to zero.
    const bool open = !(LootComboUI::Instance().DisplayedMoney() == BigAmount::Zero());
    if (comboOpen && !open) Burst();
    // Stored after the comparison, so one close gives one burst.
    comboOpen = open;

    const float dt = Time::UnscaledDeltaTime();
    const glm::vec2 start = Centre(*from), end = Centre(*to);
    for (Coin& coin : pool) {
        if (!coin.flying) continue;
        Image* image = coin.image.Get();
        coin.age += dt;
        const float t = coin.age - coin.delay;
        // With the defaults the twelfth coin waits 0.275 s and lands about 0.825 s after the
        // burst.
        if (!image || t < 0.0f) continue;
        const float u = std::min(1.0f, t / flightSeconds);
        // Out to the throw point in the first third, then drawn into the counter.
        glm::vec2 at;
        float size = coinSize;
        if (u < 0.35f) {
            at = start + coin.throwTo * EaseOut(u / 0.35f);
        } else {
            // Both branches meet at start + throwTo when u is 0.35, so the path has no jump. At u
            // = 1 the coin is exactly at the end, shrunk to 55% of its size.
            const float v = EaseIn((u - 0.35f) / 0.65f);
            at = start + coin.throwTo + (end - start - coin.throwTo) * v;
            size = coinSize * (1.0f - 0.45f * v);
        }
        image->offset = at;
        image->size = {size, size};
        image->cornerRadius = size * 0.5f;
        image->GetGameObject()->SetActive(true);
        if (u >= 1.0f) {
            coin.flying = false;
            image->GetGameObject()->SetActive(false);
            bumpAge = 0.0f;
        }
    }
    bumpAge += dt;
    // Half a sine wave, from 0 up to 1 at half of bumpSeconds and back. The huge initial bumpAge
    // keeps the label still until the first landing, and each landing starts the swell again.
    const float k = bumpAge < bumpSeconds ? std::sin(3.14159265f * bumpAge / bumpSeconds) : 0.0f;
    // Worked out from the size saved in Start, not from the current one, so repeated bumps do not
    // add up. A base of zero means no size was saved, and the label is left alone.
    if (balanceBaseSize > 0.0f) to->fontSize = balanceBaseSize * (1.0f + bumpAmount * k);
}
