/*
 * Shows furniture by comparing its index with the diner's upgrade index, once at the start and
 * again whenever the queue updates.
 */
#include "content/DinerTables.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/customers/CustomerManager.h"

void DinerTables::Start() {
    Refresh();
    if (CustomerManager* diner = GetGameObject()->GetComponent<CustomerManager>())
        diner->OnQueueUpdated.Subscribe(this, &DinerTables::Refresh);
}

void DinerTables::Refresh() {
    const CustomerManager* diner = GetGameObject()->GetComponent<CustomerManager>();
    // An index of 3 shows tables 0 to 2; without a diner, all are hidden.
    const int open = diner ? diner->CurrentUpgradeIndex() : 0;
    for (size_t i = 0; i < furniture.size(); ++i)
        if (GameObject* f = furniture[i].Get()) f->SetActive(static_cast<int>(i) < open);
}
