// Shows the diner's tables as they open: a table that is not open yet has no furniture on
// screen, though its seats already stand where they will be. Follows the diner's openings.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class DinerTables : public Component {
public:
    // Each table's furniture, in opening order.
    std::vector<Ref<GameObject>> furniture;

    void Start() override;

private:
    void Refresh();
};
