// Start-up: analytics first, then the play scene in the background.
#include "game/extras/AnalyticsInit.h"

#include "engine/platform/Analytics.h"
#include "engine/platform/SceneManager.h"

void AnalyticsInit::Start() {
    Analytics::Initialize();
    (void)SceneManager::LoadSceneAsync(PLAY_SCENE_INDEX);
}
