/*
 * Drives a fill image and its percent label from one cosine wave: empty at time 0, full after half
 * a period and empty again after a whole one.
 */
#include "content/demo/DemoFillBar.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

void DemoFillBar::Update() {
    time += Time::DeltaTime();
    const float amount = 0.5f - 0.5f * std::cos(time / period * 6.2831853f);
    if (Image* f = fill.Get()) f->fillAmount = amount;
    if (TextLabel* l = label.Get()) {
        char text[32];
        std::snprintf(text, sizeof text, "fill %d%%", static_cast<int>(std::lround(amount * 100.0f)));
        l->text = text;
    }
}
