// The player's entry point and the order in which its state is restored.
#include "game/player/Player.h"

#include <stdexcept>

#include "game/foundations/SceneInstance.h"
#include "game/player/PlayerMoney.h"
#include "game/player/PlayerXP.h"

Player& Player::Instance() { return SceneInstance<Player>::Get("Player"); }

PlayerXP& Player::XP() const {
    PlayerXP* p = xp.Get();
    if (!p) throw std::logic_error("Player has no PlayerXP on its object");
    return *p;
}

PlayerMoney& Player::Money() const {
    PlayerMoney* p = money.Get();
    if (!p) throw std::logic_error("Player has no PlayerMoney on its object");
    return *p;
}

void Player::Awake() {
    xp = GetComponent<PlayerXP>();
    money = GetComponent<PlayerMoney>();
    // Reached through the throwing accessors, so a missing component fails here at creation
    // instead of at some later caller. Without PlayerXP the throw comes before the balance is
    // restored.
    XP().Init();
    Money().Init();
}
