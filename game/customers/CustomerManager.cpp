// The diner's accessor, which doubles as the test for a diner, and its table count.
#include "game/customers/CustomerManager.h"

#include "engine/platform/Log.h"
#include "game/foundations/SceneInstance.h"

CustomerManager* CustomerManager::Instance() {
    CustomerManager* found = SceneInstance<CustomerManager>::Find();
    if (!found) Log::Warning("CustomerManager is missing!");
    return found;
}

void CustomerManager::UpdateSeats(int surfaceLayer) {
    if (surfaceLayer < 0 || upgradeIndex >= MAX_TABLES) return;
    ++upgradeIndex;
    OnQueueUpdated.Raise();
}
