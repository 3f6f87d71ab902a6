// Counting, saving and putting back the pieces that lie in the tray.
#include "game/loot/LootTray.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/pool/ObjectPool.h"
#include "engine/prefs/Preferences.h"
#include "game/feedback/GameSound.h"
#include "game/foundations/StoredInt.h"
#include "game/loot/FarmableLootableRange.h"
#include "game/loot/Lootable.h"
#include "game/workers/Ore.h"
#include "game/world/DigManager.h"

namespace {
// Restores the tray at start and then keeps the stored counts in step with it. Start reads one
// count per band and has PutBack fill the tray; Landed adds later arrivals to the same list.
// LateUpdate drops the pieces that no longer lie there, counts the rest per band and writes only
// what differs from saved. Pieces never have to report leaving, because Lying judges them afresh
// from their own flags.
const glm::quat IDENTITY{1.0f, 0.0f, 0.0f, 0.0f};

// Band 3 is kept under "TRAY_GEMS_3", so reordering the bands would hand stored counts to other
// bands.
std::string KeyOf(int band) { return LootTray::TRAY_GEMS_PREFIX + std::to_string(band); }
}  // namespace

// An inactive piece counts as gone, since pooled pieces are disabled on return, not destroyed. The
// null test must come first.
bool LootTray::Lying(const Lootable* piece) {
    return piece && piece->GetGameObject()->ActiveInHierarchy() && piece->InTray() && !piece->IsLooted() &&
           piece->Band() >= 0;
}

void LootTray::Start() {
    const DigManager& mine = DigManager::Instance();
    const auto& bands = mine.GetWorldDigLayerData();
    saved.assign(bands.size(), 0);
    // Runs on across the bands, so the next band continues in the row where the last one stopped
    // instead of overlapping it.
    int slot = 0;
    for (size_t b = 0; b < bands.size(); ++b) {
        const int band = static_cast<int>(b);
        const int count = StoredInt::Read(KeyOf(band), 0, 0, MAX_GEMS_PER_BAND);
        // LateUpdate compares against this, so a fully restored band causes no write.
        saved[b] = count;
        if (count > 0) PutBack(band, count, slot);
    }
}

void LootTray::PutBack(int band, int count, int& slot) {
    const DigManager& mine = DigManager::Instance();
    const FarmableLootableRange* range = mine.GetWorldDigLayerData()[static_cast<size_t>(band)];
    if (!range || !mine.lootableWrapper) {
        Log::Warning(KeyOf(band) + ": no loot piece for band " + std::to_string(band) + "; " +
                     std::to_string(count) + " pieces not put back");
        return;
    }
    // Side by side in rows from the floor of the area up; they settle as they fall.
    const Transform* self = GetTransform();
    const BoxCollider* area = GetComponent<BoxCollider>();
    // World size of the box. Without a collider it is one spacing wide, which gives a single
    // column.
    const glm::vec2 size = area ? area->size * glm::vec2(self->GetLossyScale()) : glm::vec2(pieceSpacing);
    const glm::vec3 centre = self->GetPosition() + (area ? glm::vec3(area->offset, 0.0f) : glm::vec3(0.0f));
    // The lower bound keeps the division below from hitting zero.
    const float spacing = std::max(pieceSpacing, 0.01f);
    // A width of 3 at spacing 0.55 gives 5 whole columns; an area narrower than one piece still
    // gets one.
    const int perRow = std::max(1, static_cast<int>(size.x / spacing));
    const int lootable = Layers::NameToLayer(Lootable::LOOTABLE_LAYER);
    for (int i = 0; i < count; ++i, ++slot) {
        // With 5 per row, slot 7 is column 2, row 1: its centre lies 1.375 from the left edge and
        // 0.825 above the floor at spacing 0.55.
        const int column = slot % perRow;
        const int row = slot / perRow;
        const glm::vec3 at(centre.x - size.x * 0.5f + spacing * (static_cast<float>(column) + 0.5f),
                           centre.y - size.y * 0.5f + spacing * (static_cast<float>(row) + 0.5f), centre.z);
        GameObject* piece = ObjectPool::Take(*mine.lootableWrapper, at, IDENTITY);
        Lootable* loot = piece->GetComponent<Lootable>();
        if (!loot) {
            ObjectPool::Return(piece);
            Log::Warning(KeyOf(band) + ": the loot wrapper has no Lootable; pieces not put back");
            return;
        }
        loot->SetData(range->data);
        // Using the deepest layer adds no extra layers to the fall time limit.
        loot->SetSpawnedLayer(mine.LastDugLayer());
        loot->SetBand(band);
        Transform* body = piece->GetTransform();
        if (range->lootableTemplate)
            ObjectPool::Take(*range->lootableTemplate, body->GetPosition(), body->GetRotation(), piece);
        body->SetLocalScale(glm::vec3(Ore::LOOT_PIECE_SCALE));
        // Lying, not launched: at rest, collectable at once, its fall over.
        if (Rigidbody* rb = piece->GetComponent<Rigidbody>()) {
            rb->SetVelocity(glm::vec3(0.0f));
            rb->SetAngularVelocity(0.0f);
        }
        if (lootable >= 0) piece->layer = lootable;
        // On an ore piece this also marks the bottom as reached, which ends the fall timer that
        // started when the pool enabled it.
        loot->SetIsDespawning(false);
        loot->SetInTray(true);
        // Added directly rather than through Landed, so restoring plays no landing sound.
        pieces.emplace_back(loot);
    }
}

void LootTray::Landed(Lootable& piece) {
    // A piece reported twice must stay listed once, or it would be counted and moved twice.
    for (const Ref<Lootable>& p : pieces)
        if (p.Get() == &piece) return;
    pieces.emplace_back(&piece);
    GameSound::Play(SoundCue::GemLanded);
}

void LootTray::MoveLying(glm::vec3 delta) {
    for (const Ref<Lootable>& p : pieces)
        if (Lootable* piece = p.Get(); Lying(piece)) {
            Transform* t = piece->GetTransform();
            t->SetPosition(t->GetPosition() + delta);
        }
}

int LootTray::Count(int band) const {
    int n = 0;
    // Filtered again here because a piece may have been collected since the last LateUpdate.
    for (const Ref<Lootable>& p : pieces)
        if (Lying(p.Get()) && p->Band() == band) ++n;
    return n;
}

void LootTray::LateUpdate() {
    // After this each entry is non-null with a band of at least 0, which the counting loop relies
    // on.
    pieces.erase(
        std::remove_if(pieces.begin(), pieces.end(), [](const Ref<Lootable>& p) { return !Lying(p.Get()); }),
        pieces.end());
    std::vector<int> now(saved.size(), 0);
    for (const Ref<Lootable>& p : pieces) {
        const auto band = static_cast<size_t>(p->Band());
        // A band beyond the list read at start has no slot and is left out of the store.
        if (band < now.size()) ++now[band];
    }
    for (size_t b = 0; b < now.size(); ++b) {
        if (now[b] == saved[b]) continue;
        saved[b] = now[b];
        Preferences::SetInt(KeyOf(static_cast<int>(b)), now[b]);
    }
}
