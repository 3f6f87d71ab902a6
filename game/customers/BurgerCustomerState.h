// The phases of a diner customer's visit, in the order it goes through them; it never goes back.
#pragma once
#include <cstdint>

enum class BurgerCustomerState : int32_t {
    InQueue = 0,       // walking to, or standing at, its place in the waiting line
    MovingToSeat = 1,  // given a seat, walking to it
    Eating = 2,        // sitting, the fill bar over its head running
    MovingToDeath = 3  // served, its seat released, walking to the exit to vanish
};
