// The diner's seating manager. A scene without a diner has none, and asking Instance() is how
// the shops and the task text find out: the accessor then logs "CustomerManager is missing!"
// and yields nullptr, searching again on every call.
//
// This is the part of the diner that the street-crowd scene already relies on (the accessor,
// the table count and the two calls the shops and the task text make); the seating, the line
// and the spawner come with the diner scene.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class CustomerManager : public Component {
public:
    static constexpr int MAX_TABLES = 10;

    // The scene's diner, or nullptr after a warning line when there is none.
    [[nodiscard]] static CustomerManager* Instance();

    // Raised after every table opening.
    Event<> OnQueueUpdated;

    // Tables opened so far, 0 to MAX_TABLES: the level at which the diner's shop pays.
    [[nodiscard]] int CurrentUpgradeIndex() const { return upgradeIndex; }

    // Opens one more table for a shopkeeper level-up or a build on floor `surfaceLayer`, up to
    // MAX_TABLES, and raises OnQueueUpdated.
    void UpdateSeats(int surfaceLayer);

private:
    int upgradeIndex = 0;
};
