// The combo's pay-out made visible: when the combo closes into the balance, a burst of coins is
// thrown out from the combo counter and flies up into the balance counter, which swells as they
// land. Display only: the wallet is paid by the combo counter at once. The coins are made once
// at Start, siblings of the two labels on the HUD canvas, and reused.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

class Image;
class TextLabel;

class CoinBurst : public Component {
public:
    Ref<TextLabel> combo;    // the coins start at its centre
    Ref<TextLabel> balance;  // and end at its centre
    int coins = 12;
    float coinSize = 34.0f;
    // Seconds from the throw to the landing of one coin; the later coins leave a little after.
    float flightSeconds = 0.55f;
    float stagger = 0.025f;
    // How far out the burst throws them, canvas units.
    float spread = 150.0f;
    float bumpAmount = 0.15f;
    float bumpSeconds = 0.3f;
    Color color{1.0f, 0.8f, 0.2f, 1.0f};

    void Start() override;
    void Update() override;

    // Coins in the air now.
    [[nodiscard]] int Flying() const;
    // Throws a burst now (the combo's close does it by itself).
    void Burst();

private:
    struct Coin {
        Ref<Image> image;
        glm::vec2 throwTo{0.0f};
        float age = 0.0f;
        float delay = 0.0f;
        bool flying = false;
    };
    std::vector<Coin> pool;
    bool comboOpen = false;
    float balanceBaseSize = 0.0f;
    float bumpAge = 1e9f;
};
