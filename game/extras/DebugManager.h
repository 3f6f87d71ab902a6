// Diagnostics: writes the time since start to the log each time a layer is dug.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class DigManager;

class DebugManager : public Component {
public:
    void Start() override;
    void OnDestroy() override;

    void DebugTime(int y);

private:
    Ref<DigManager> digManager;
};
