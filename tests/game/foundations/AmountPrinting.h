// Readable BigAmount values in test failure messages.
#pragma once
#include <ostream>

#include "game/foundations/BigAmount.h"

inline void PrintTo(const BigAmount& a, std::ostream* os) {
    *os << "(" << a.Coefficient() << ", " << a.Magnitude() << ")";
}
