// One diner customer: walks to its place in the waiting line and keeps it as the line moves up,
// walks to the seat the manager gives it, sits and eats for a random time while the fill bar
// over its head runs, then raises the served event of SurfaceManager's FirstShopKeeper (that is
// how the diner earns), releases its seat and walks to the exit, where it vanishes. After Init
// the whole visit is one routine, MoveToTarget, stepped at the end of every frame and driven by
// state(). CustomerManager spawns it and calls Init, UpdateQueuePosition and MoveToSeat.
//
// What a model carries: this component with its NavAgent and Animator (booleans "IsWalking"
// and "IsBuying"); a renderer among its children (the first one takes the customer's colour);
// a world-space canvas among its children; and, among its active children in hierarchy order,
// at least two images, the second being the eating fill (fill amount 0 to 1). All images are
// hidden except while eating.
// Expects CustomerManager in the scene, and SurfaceManager for the served event.
#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "game/customers/BurgerCustomerState.h"
#include "game/customers/ShopSeat.h"

class Canvas;
class CustomerManager;
class Image;
class Material;
class NavAgent;

class BurgerCustomer : public Component {
public:
    // Within this distance the customer has reached its line place, its seat or the exit (at
    // the line place strictly within).
    static constexpr float ARRIVAL_DISTANCE = 0.3f;
    // A new line place is aimed at up to this far off the line, along the world's z axis.
    static constexpr float LINE_SPREAD = 4.0f;
    static constexpr const char* IS_WALKING = "IsWalking";
    static constexpr const char* IS_BUYING = "IsBuying";

    // Walks the customer; it may sit on a child object, which then is what moves, sits and
    // turns (arrival at the exit is measured from it, arrival at a seat from the customer).
    Ref<NavAgent> _agent;
    // Has the booleans "IsWalking" and "IsBuying".
    Ref<Animator> _anim;
    // How far a seated customer is raised.
    float seatYoffset = 0.0f;

    [[nodiscard]] BurgerCustomerState state() const { return currentState; }
    void SetState(BurgerCustomerState value) { currentState = value; }
    // The point the customer is walking to.
    [[nodiscard]] glm::vec3 TargetPosition() const { return targetPosition; }
    void SetTargetPosition(glm::vec3 value) { targetPosition = value; }
    // Its place in the line, 0 being the front.
    [[nodiscard]] int myPositionInQueue() const { return positionInQueue; }
    void SetMyPositionInQueue(int value) { positionInQueue = value; }
    // A copy of the seat the manager gave it (SeatId -1 before that).
    [[nodiscard]] const ShopSeat& mySeat() const { return seat; }
    void SetMySeat(ShopSeat value) { seat = value; }
    // Found by Init: the eating fill and the canvas holding the images.
    [[nodiscard]] Image* EatingImage() const;
    [[nodiscard]] Canvas* WorldCanvas() const;
    // Seconds eaten so far, and this customer's eating time.
    [[nodiscard]] float EatTimer() const { return eatTimer; }
    [[nodiscard]] float TimeToKeepEating() const { return timeToKeepEating; }

    // Right after the manager has made the customer and put it at line place myPosInQueue:
    // starts the visit (its first step runs at once), finds the canvas and the fill, takes the
    // colour (none keeps the model's own) and hides the images. Throws, naming the object, when
    // the model lacks its agent or animator.
    void Init(int myPosInQueue, std::shared_ptr<Material> material);
    // The line moved up: aims at place newPosition, off the line by a random amount. The
    // animation follows at the next step.
    void UpdateQueuePosition(int newPosition);
    // Seated by the manager (the seat is already marked occupied): walks to it.
    void MoveToSeat(ShopSeat mySeat);
    // Sits down at the seat and starts eating.
    void Eat();
    // Done eating: stands up, raises the served event, releases the seat, walks to the exit.
    void MoveToDespawn();

private:
    Routine MoveToTarget();
    void UpdateAnims(bool moving, bool buying);
    [[nodiscard]] glm::vec3 LinePlace(int place) const;
    [[nodiscard]] NavAgent& Agent() const;
    [[nodiscard]] Animator& Anim() const;
    void SetImagesActive(bool active);

    int isMoving = Animator::StringToHash(IS_WALKING);
    int isBuying = Animator::StringToHash(IS_BUYING);
    BurgerCustomerState currentState = BurgerCustomerState::InQueue;
    glm::vec3 targetPosition{0.0f};
    int positionInQueue = 0;
    ShopSeat seat;
    Ref<Image> eatingImage;
    Ref<Canvas> myWorldCanvas;
    float eatTimer = 0.0f;
    float timeToKeepEating = 0.0f;
};
