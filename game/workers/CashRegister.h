// A shop's production node. Its completions are paid by the shopkeeper that listens to it; the
// roster never numbers it, so it keeps its count in memory only (see Farmable::Init).
#pragma once
#include "game/workers/Farmable.h"

class CashRegister : public Farmable {};
