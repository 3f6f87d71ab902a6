// Hit counting and the saved count of a production node.
#include "game/workers/Farmable.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/prefs/Preferences.h"
#include "game/foundations/StoredInt.h"

void Farmable::Init(int id) {
    this->id = id;
    numbered = true;
    // A count at or past the target would have completed; the highest one short of it is the
    // count below hitsToLoot (0 for a target of 1 or less, where every hit completes).
    const double top = hitsToLoot > 1.0f ? std::ceil(static_cast<double>(hitsToLoot)) - 1.0 : 0.0;
    const int highest = top < static_cast<double>(std::numeric_limits<int>::max())
                            ? static_cast<int>(top)
                            : std::numeric_limits<int>::max() - 1;
    currentHits = StoredInt::Read(CURRENT_PROGRESS_PREFIX + std::to_string(id), 0, 0, highest);
}

void Farmable::Progress() {
    if (currentHits < std::numeric_limits<int>::max()) ++currentHits;
    OnProgressMade.Raise();
    if (hasReachedFull()) {
        currentHits = 0;
        OnProgressCompleted.Raise();
    }
    if (numbered) Preferences::SetInt(CURRENT_PROGRESS_PREFIX + std::to_string(id), currentHits);
}

void Farmable::Progress(int /*level*/) {}
