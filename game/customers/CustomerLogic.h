// One passer-by of the street crowd: its whole visit (walk to the cashier, wait while somebody
// else buys, buy, take the bag and walk to the exit, vanish) is one routine, started with it.
// Expects CrowdManager in the scene when it starts.
#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

class NavAgent;
class Transform;

class CustomerLogic : public Component {
public:
    // Within these distances a passer-by has reached the cashier, or the exit.
    static constexpr float BUY_DISTANCE = 0.3f;
    static constexpr float DESPAWN_DISTANCE = 0.1f;

    static constexpr int WALK_TRIGGER = Animator::StringToHash("Walk");
    static constexpr int IDLE_TRIGGER = Animator::StringToHash("Idle");
    static constexpr int BUY_TRIGGER = Animator::StringToHash("Buy");

    // Walks the passer-by over the street.
    Ref<NavAgent> _agent;
    // Has the triggers "Walk", "Idle" and "Buy".
    Ref<Animator> _anim;
    // The shopping bag, hidden in the model until the purchase; the renderers under its first
    // child are the bag's coloured parts.
    Ref<Transform> bagTransform;

    // On the passer-by's first frame: starts the visit. Throws, naming the object, when the
    // model lacks its agent or animator.
    void Start() override;

private:
    Routine MoveToCashierAndBuy();
    void ShowBag();
};
