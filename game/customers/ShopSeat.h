// One seat of the diner: where a customer sits and whether somebody has it. The seating manager
// makes one per seat transform and keeps the record that counts; a customer keeps a copy of the
// seat it was given, for the seat's place, facing and id.
#pragma once
#include "engine/core/Ref.h"

class Transform;

struct ShopSeat {
    // The seat; a seated customer stands at its position and faces along its right axis.
    Ref<Transform> seatPosition;
    // From the moment the seat is handed out until its customer releases it.
    bool isOccupied = false;
    // The seat's index among the manager's seats; -1 for a record that names no seat.
    int SeatId = -1;
};
