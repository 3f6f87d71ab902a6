// The collector tube's lookup.
#include "game/loot/TubeCollector.h"

#include "game/foundations/SceneInstance.h"

TubeCollector& TubeCollector::Instance() { return SceneInstance<TubeCollector>::Get("TubeCollector"); }
