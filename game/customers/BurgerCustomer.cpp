// A diner customer's visit: the line, the seat, the meal with its fill bar, the way out.
#include "game/customers/BurgerCustomer.h"

#include <glm/gtc/quaternion.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/routines/EndOfFrame.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/customers/CustomerManager.h"
#include "game/world/Shopkeeper.h"
#include "game/world/SurfaceManager.h"

namespace {
constexpr glm::vec3 WORLD_RIGHT{1.0f, 0.0f, 0.0f};
constexpr glm::vec3 WORLD_UP{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 WORLD_FORWARD{0.0f, 0.0f, 1.0f};
constexpr glm::quat IDENTITY{1.0f, 0.0f, 0.0f, 0.0f};

CustomerManager& Diner() {
    CustomerManager* diner = CustomerManager::Instance();
    if (!diner) throw std::runtime_error("CustomerManager is missing!");
    return *diner;
}

glm::vec3 PositionOf(const Transform* point, const char* field) {
    if (!point) throw std::runtime_error(std::string("CustomerManager has no ") + field);
    return point->GetPosition();
}

// The rotation whose forward axis is `direction`, keeping the world's up as up; none when the
// direction is (nearly) vertical, where no such rotation exists.
bool LookAlong(glm::vec3 direction, glm::quat& out) {
    const glm::vec3 flat = direction - WORLD_UP * glm::dot(direction, WORLD_UP);
    if (glm::length(flat) < 1e-5f) return false;
    out = glm::quatLookAtLH(glm::normalize(direction), WORLD_UP);
    return true;
}
}  // namespace

Image* BurgerCustomer::EatingImage() const { return eatingImage.Get(); }

Canvas* BurgerCustomer::WorldCanvas() const { return myWorldCanvas.Get(); }

NavAgent& BurgerCustomer::Agent() const {
    if (!_agent)
        throw std::runtime_error("BurgerCustomer on " + GetGameObject()->name + " has no _agent (NavAgent)");
    return *_agent;
}

Animator& BurgerCustomer::Anim() const {
    if (!_anim)
        throw std::runtime_error("BurgerCustomer on " + GetGameObject()->name + " has no _anim (Animator)");
    return *_anim;
}

void BurgerCustomer::Init(int myPosInQueue, std::shared_ptr<Material> material) {
    // A model set up without these would fail deep inside the visit; say which one it is.
    (void)Agent();
    (void)Anim();
    positionInQueue = myPosInQueue;
    StartRoutine(MoveToTarget());

    myWorldCanvas = GetComponentInChildren<Canvas>();
    if (Canvas* canvas = myWorldCanvas.Get()) canvas->worldCamera = Camera::Main();
    // Counted among the active images only: an image the model keeps hidden is not the fill.
    const std::vector<Image*> images = GetGameObject()->GetComponentsInChildren<Image>();
    eatingImage = images.size() > 1 ? images[1] : nullptr;
    if (material)
        if (Renderer* body = GetComponentInChildren<Renderer>()) body->SetSharedMaterial(std::move(material));
    for (Image* image : images) image->GetGameObject()->SetActive(false);
}

void BurgerCustomer::UpdateQueuePosition(int newPosition) {
    positionInQueue = newPosition;
    targetPosition = LinePlace(newPosition) + WORLD_FORWARD * Random::Range(-LINE_SPREAD, LINE_SPREAD);
    Agent().SetDestination(targetPosition);
}

void BurgerCustomer::MoveToSeat(ShopSeat mySeat) {
    seat = mySeat;
    UpdateAnims(true, false);
    const Transform* place = seat.seatPosition.Get();
    if (!place)
        throw std::runtime_error("seat " + std::to_string(seat.SeatId) + " of the diner has no transform");
    targetPosition = place->GetPosition();
    NavAgent& agent = Agent();
    agent.Resume();
    agent.SetDestination(targetPosition);
    currentState = BurgerCustomerState::MovingToSeat;
}

void BurgerCustomer::Eat() {
    const CustomerManager& diner = Diner();
    timeToKeepEating = diner.GetWaitTime() + Random::Range(-diner.GetRandomOffset(), diner.GetRandomOffset());
    eatTimer = 0.0f;
    if (Image* fill = eatingImage.Get()) fill->fillAmount = 0.0f;
    for (Image* image : GetGameObject()->GetComponentsInChildren<Image>(true))
        image->GetGameObject()->SetActive(true);
    UpdateAnims(false, true);

    // Seated, the customer is placed by hand: raised onto the seat and turned along it.
    NavAgent& agent = Agent();
    agent.SetUpdatePosition(false);
    agent.updateRotation = false;
    Transform* body = agent.GetTransform();
    body->Translate(WORLD_UP * seatYoffset);
    glm::quat facing;
    if (const Transform* place = seat.seatPosition.Get())
        if (LookAlong(place->Right(), facing)) body->SetRotation(facing);
    agent.Stop();
    // The bar reads the same from the camera whichever way the customer sits.
    if (Canvas* canvas = myWorldCanvas.Get()) canvas->GetTransform()->SetRotation(IDENTITY);
    currentState = BurgerCustomerState::Eating;
}

void BurgerCustomer::MoveToDespawn() {
    NavAgent& agent = Agent();
    agent.GetTransform()->Translate(-WORLD_UP * seatYoffset);
    agent.SetUpdatePosition(true);
    agent.updateRotation = true;

    // Whichever floor the seat is on, the sale goes to the one shop the diner pays through.
    if (SurfaceManager* surface = SurfaceManager::Instance())
        if (Shopkeeper* shop = surface->FirstShopKeeper.Get()) shop->OnCustomerServed.Raise();

    UpdateAnims(true, false);
    for (Image* image : GetGameObject()->GetComponentsInChildren<Image>())
        image->GetGameObject()->SetActive(false);
    CustomerManager& diner = Diner();
    targetPosition = PositionOf(diner.GetDespawnPosition(), "DespawnPosition");
    agent.Resume();
    agent.SetDestination(targetPosition);
    // May seat the front of the line at once; this customer no longer counts from here on.
    if (seat.SeatId >= 0) diner.EmptySeat(seat.SeatId);
    currentState = BurgerCustomerState::MovingToDeath;
}

void BurgerCustomer::UpdateAnims(bool moving, bool buying) {
    Animator& anim = Anim();
    anim.SetBool(isMoving, moving);
    anim.SetBool(isBuying, buying);
}

glm::vec3 BurgerCustomer::LinePlace(int place) const {
    return PositionOf(Diner().GetWaitPosition(), "WaitPosition") + WORLD_RIGHT * static_cast<float>(place);
}

Routine BurgerCustomer::MoveToTarget() {
    targetPosition = LinePlace(positionInQueue) + WORLD_FORWARD * Random::Range(-LINE_SPREAD, LINE_SPREAD);
    Agent().SetDestination(targetPosition);
    UpdateAnims(true, false);

    // Each phase hands over to the next within the same step; none is ever entered again.
    // A customer already within reach of a spread-out line target stays there; one still on
    // its way is aimed at the exact place.
    while (currentState == BurgerCustomerState::InQueue) {
        const glm::vec3 at = GetTransform()->GetPosition();
        if (glm::distance(at, targetPosition) < ARRIVAL_DISTANCE) {
            UpdateAnims(false, false);
            Agent().SetDestination(at);
        } else {
            UpdateAnims(true, false);
            targetPosition = LinePlace(positionInQueue);
            Agent().SetDestination(targetPosition);
        }
        co_await EndOfFrame{};
    }

    while (currentState == BurgerCustomerState::MovingToSeat) {
        if (glm::distance(GetTransform()->GetPosition(), targetPosition) <= ARRIVAL_DISTANCE) Eat();
        co_await EndOfFrame{};
    }

    // The frame time is added before the division, so the last fill can read above 1.
    while (currentState == BurgerCustomerState::Eating) {
        if (eatTimer < timeToKeepEating) {
            eatTimer += Time::DeltaTime();
            if (Image* fill = eatingImage.Get()) fill->fillAmount = eatTimer / timeToKeepEating;
        } else {
            MoveToDespawn();
        }
        co_await EndOfFrame{};
    }

    while (currentState == BurgerCustomerState::MovingToDeath) {
        if (glm::distance(Agent().GetTransform()->GetPosition(), targetPosition) <= ARRIVAL_DISTANCE) {
            GetScene().Destroy(GetGameObject());
            co_return;
        }
        co_await EndOfFrame{};
    }
}
