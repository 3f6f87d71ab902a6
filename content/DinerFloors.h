// Opens the diner's walkable floors as the building grows: a floor that is not built has no
// floor to walk on, so the navigation area keeps it closed until the build. Starts after the
// surface manager has restored the highest floor and before the diner seats anybody.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class NavArea;

class DinerFloors : public Component {
public:
    Ref<NavArea> area;
    // The area's strip of each floor, by floor index.
    std::vector<int> floorStrips;

    void Start() override;

private:
    void OpenUpTo(int highestFloor);
};
