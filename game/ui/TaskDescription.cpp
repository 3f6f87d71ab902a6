// The goal line's two forms, chosen by whether the scene has a diner.
#include "game/ui/TaskDescription.h"

#include <stdexcept>
#include <string>

#include "engine/ui/TextLabel.h"
#include "game/customers/CustomerManager.h"
#include "game/world/SurfaceManager.h"

namespace {
constexpr const char* PREFIX = "Unlocked : ";
// Layers are indexed from 0, so the count is the last index plus one.
constexpr int FLOORS = SurfaceManager::LAST_LAYER_INDEX + 1;

std::string Text(int n, int total) { return PREFIX + std::to_string(n) + "/" + std::to_string(total); }
}  // namespace

TextLabel* TaskDescription::Label() const { return myText.Get(); }

void TaskDescription::Start() {
    myText = GetComponent<TextLabel>();
    // A diner takes precedence: when there is one, the SurfaceManager is not consulted.
    if (CustomerManager* diner = CustomerManager::Instance()) {
        withDiner = true;
        // UpdateText is overloaded, so the cast picks the version whose parameters fit the event;
        // Unsubscribe has to name the same one.
        diner->OnQueueUpdated.Subscribe(
            this, static_cast<void (TaskDescription::*)()>(&TaskDescription::UpdateText));
        subscribed = true;
        // The event reports later changes only, so the first text is written here.
        UpdateText();
        return;
    }
    SurfaceManager* surface = SurfaceManager::Instance();
    if (!surface)
        throw std::runtime_error("TaskDescription: the scene has neither a diner nor a SurfaceManager");
    surface->OnSurfaceBuilt.Subscribe(
        this, static_cast<void (TaskDescription::*)(int)>(&TaskDescription::UpdateText));
    subscribed = true;
    // Passes the index of the last floor built, as the event does: index 0 reads "Unlocked : 1/3".
    UpdateText(surface->lastSurfaceLayer());
}

void TaskDescription::OnDisable() {
    if (!subscribed) return;
    // The flag makes a disable before Start, or a second one, do nothing.
    subscribed = false;
    // withDiner remembers which event Start chose. The manager is looked up again and tested,
    // since it may be gone by the time this is disabled.
    if (withDiner) {
        if (CustomerManager* diner = CustomerManager::Instance())
            diner->OnQueueUpdated.Unsubscribe(
                this, static_cast<void (TaskDescription::*)()>(&TaskDescription::UpdateText));
    } else if (SurfaceManager* surface = SurfaceManager::Instance()) {
        surface->OnSurfaceBuilt.Unsubscribe(
            this, static_cast<void (TaskDescription::*)(int)>(&TaskDescription::UpdateText));
    }
}

void TaskDescription::UpdateText() {
    const CustomerManager* diner = CustomerManager::Instance();
    // Without a diner the count comes from curUpgrade, so its initial 1 shows as 2.
    const int n = diner ? diner->CurrentUpgradeIndex() : curUpgrade + 1;
    if (TextLabel* label = myText.Get()) label->text = Text(n, CustomerManager::MAX_TABLES);
}

// The index matters only without a diner; with one, the text comes from the diner's own count.
void TaskDescription::UpdateText(int i) {
    const CustomerManager* diner = CustomerManager::Instance();
    const std::string text =
        diner ? Text(diner->CurrentUpgradeIndex(), CustomerManager::MAX_TABLES) : Text(i + 1, FLOORS);
    if (TextLabel* label = myText.Get()) label->text = text;
}
