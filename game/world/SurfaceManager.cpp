// The surface manager's stand-in: its lookup and the highest floor's height.
#include "game/world/SurfaceManager.h"

#include "engine/core/Transform.h"
#include "game/foundations/SceneInstance.h"

SurfaceManager* SurfaceManager::Instance() { return SceneInstance<SurfaceManager>::Find(); }

// Without floors of its own yet, the ground it stands on is the highest built level.
float SurfaceManager::LastSurfaceLayerPosY() const { return GetTransform()->GetPosition().y; }
