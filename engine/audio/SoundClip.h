// A sound held in memory: mono samples in [-1, 1] at the mixer's sample rate.
#pragma once
#include <vector>

struct SoundClip {
    std::vector<float> samples;

    [[nodiscard]] bool Empty() const { return samples.empty(); }
};
