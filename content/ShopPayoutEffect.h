// Coins spill from a shop's cash register each time it pays out and stream through the
// collector tube into the coin pot: a pooled burst carrying the particle attractor, taken at the
// register on every completion. Presentation only; the shopkeeper pays.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Farmable;
struct Template;

class ShopPayoutEffect : public Component {
public:
    Ref<Farmable> cashRegister;
    const Template* burst = nullptr;
    float lifetime = 1.4f;

    void Start() override;

private:
    void OnPayout();
};
