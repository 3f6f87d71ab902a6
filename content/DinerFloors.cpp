/*
 * Applies the current highest floor once, then again on each build event; without a surface
 * manager the strips stay as they were built.
 */
#include "content/DinerFloors.h"

#include "engine/nav/NavArea.h"
#include "game/world/SurfaceManager.h"

void DinerFloors::Start() {
    SurfaceManager* surface = SurfaceManager::Instance();
    if (!surface) return;
    OpenUpTo(surface->lastSurfaceLayer());
    surface->OnSurfaceBuilt.Subscribe(this, &DinerFloors::OpenUpTo);
}

void DinerFloors::OpenUpTo(int highestFloor) {
    NavArea* a = area.Get();
    if (!a) return;
    // The ground floor stays open even when highestFloor is -1.
    for (size_t i = 0; i < floorStrips.size(); ++i)
        a->SetStripWalkable(floorStrips[i], static_cast<int>(i) <= highestFloor || i == 0);
}
