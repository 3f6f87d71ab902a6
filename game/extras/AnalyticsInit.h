// On the start-up scene: starts the analytics package, then loads the play scene in the
// background.
#pragma once
#include "engine/core/Component.h"

class AnalyticsInit : public Component {
public:
    static constexpr int PLAY_SCENE_INDEX = 1;

    void Start() override;
};
