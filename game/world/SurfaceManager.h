// The building's floors above the mine. For now only what the mine needs of it: the scene may
// have none, and the camera's upper bound reads the highest built floor's height from it.
#pragma once
#include "engine/core/Component.h"

class SurfaceManager : public Component {
public:
    // The scene's surface manager, or nullptr (without a message) when the scene has none.
    [[nodiscard]] static SurfaceManager* Instance();

    // World y of the highest built floor.
    [[nodiscard]] float LastSurfaceLayerPosY() const;
};
