// Hit counting and the saved count of a production node.
#include "game/workers/Farmable.h"

#include <string>

#include "engine/prefs/Preferences.h"

void Farmable::Init(int id) {
    this->id = id;
    numbered = true;
    currentHits = Preferences::GetInt(CURRENT_PROGRESS_PREFIX + std::to_string(id), 0);
}

void Farmable::Progress() {
    ++currentHits;
    OnProgressMade.Raise();
    if (hasReachedFull()) {
        currentHits = 0;
        OnProgressCompleted.Raise();
    }
    if (numbered) Preferences::SetInt(CURRENT_PROGRESS_PREFIX + std::to_string(id), currentHits);
}

void Farmable::Progress(int /*level*/) {}
