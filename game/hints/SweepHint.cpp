#include "game/hints/SweepHint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/loot/LootableOre.h"
#include "game/player/Player.h"
#include "game/player/PlayerXP.h"

void SweepHint::Update() {
    if (IsDone()) return;
    sinceScan += Time::UnscaledDeltaTime();
    if (sinceScan < SCAN_SECONDS) return;
    sinceScan = 0.0f;
    pieces.clear();
    for (LootableOre* ore : GetScene().FindAll<LootableOre>(true)) pieces.emplace_back(ore);
}

bool SweepHint::Learnt() {
    // A collected piece is looted while it flies to the counter, long enough to be seen here.
    for (const Ref<LootableOre>& ref : pieces)
        if (const LootableOre* ore = ref.Get();
            ore && ore->GetGameObject()->ActiveInHierarchy() && ore->IsLooted())
            return true;
    const PlayerXP& xp = Player::Instance().XP();
    return xp.Level() > 0 || xp.CurrentXP() > 0;
}
