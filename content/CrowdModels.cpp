/*
 * Turns the design's crowd models into templates whose stored lambdas draw a person from coloured
 * shapes and wire it as a street passer-by or a diner customer. Build and BuildDiners each make
 * one animator controller for all their templates and capture the model, skin and controller by
 * value, so a template no longer needs the design when it runs. Inside a lambda, Passerby or Diner
 * adds the components to the root, Person draws the figure, and PoseOf then gives the figure's
 * transforms to the pose. The order matters: the pose has nothing to move until Person has
 * returned.
 */
#include "content/CrowdModels.h"

#include <memory>

#include "content/PasserbyPose.h"
#include "content/Shapes.h"
#include "content/Widgets.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/customers/BurgerCustomer.h"
#include "game/customers/CustomerLogic.h"

namespace {
// Skin tones, taken by model index so the same model always looks the same person.
const char* const SKINS[] = {"#f1c27d", "#8d5524", "#e0ac69", "#c68642", "#ffdbac"};

// Street animator, driven by one-shot triggers. No transition names a source state, and the clips
// carry only a length and a loop flag.
std::shared_ptr<const AnimatorController> CrowdController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Walk");
    c->AddTrigger("Idle");
    c->AddTrigger("Buy");
    c->AddState({.name = "Walk", .clip = {.length = 0.5f, .loop = true}});
    c->AddState({.name = "Idle", .clip = {.length = 1.0f, .loop = true}});
    // Buy plays once for 1.4 s, and no transition here leaves it without a trigger: Walk or Idle
    // must be set to end it.
    c->AddState({.name = "Buy", .clip = {.length = 1.4f, .loop = false}});
    // Waiting passers-by set "Idle" every frame: it must not restart the pose each time.
    c->AddTransition(
        {.to = "Walk", .conditions = {{AnimatorConditionMode::If, "Walk"}}, .canTransitionToSelf = false});
    c->AddTransition(
        {.to = "Idle", .conditions = {{AnimatorConditionMode::If, "Idle"}}, .canTransitionToSelf = false});
    c->AddTransition({.to = "Buy", .conditions = {{AnimatorConditionMode::If, "Buy"}}});
    return c;
}

void BagParts(GameObject& parts) {
    // The first renderer takes a colour of its own, the others share one.
    Shapes::Rounded(parts, "Bag Body", {0, -0.2f, 0}, {0.3f, 0.32f}, 0.04f, Color::White(), 2);
    // The stripe lies 0.005 nearer than the body and the handle 0.005 farther, and the last
    // arguments (3, 2, 1) run in the same order.
    Shapes::Rect(parts, "Bag Stripe", {0, -0.16f, -0.005f}, {0.3f, 0.07f}, Color::White(), 3);
    Shapes::Ring(parts, "Bag Handle", {0, -0.03f, 0.005f}, 0.09f, 0.025f, Color::White(), 1);
}

// The objects of one figure that are still needed after Person returns: PoseOf passes on all five,
// and Passerby hangs the bag on the arm. The pointers own nothing and stay null until Person fills
// them.
struct Figure {
    GameObject* model = nullptr;
    GameObject* body = nullptr;
    GameObject* frontLeg = nullptr;
    GameObject* backLeg = nullptr;
    GameObject* arm = nullptr;
};

// The figure under root, feet at root's origin: torso first, then head, hair or hat, limbs.
Figure Person(GameObject& root, const Design::CrowdModel& m, Color skin) {
    Scene& scene = root.GetScene();
    Figure f;
    f.model = scene.CreateObject("Model", &root);
    // The model's width and height scale this child, not the root, so whatever else hangs under
    // the root keeps its own size.
    f.model->GetTransform()->SetLocalScale({m.width, m.height, 1.0f});
    GameObject& body = Shapes::Group(*f.model, "Body", {0, 0, 0});
    f.body = &body;
    // The torso comes first: the crowd gives the first renderer its colour.
    Shapes::Rounded(body, "Torso", {0, 0.84f, 0}, {0.46f, 0.66f}, 0.16f, Color::White(), 4);
    // Drawn facing +x: the head sits slightly right of the middle and its one eye further right.
    Shapes::Circle(body, "Head", {0.02f, 1.36f, -0.01f}, 0.21f, skin, 5);
    Shapes::Circle(body, "Eye", {0.12f, 1.39f, -0.02f}, 0.03f, Color::FromHex("#2b2118"), 6);
    const Color hair = Color::FromHex("#3b2a20");
    // The hat is chosen by exact text; an empty or unknown name falls through to plain hair.
    if (m.hat == "cap") {
        // The cap reaches x 0.3 while the head ends at 0.02 + 0.21 = 0.23, so the peak sticks out
        // on the facing side.
        Shapes::Polygon(body, "Cap", {0, 1.5f, -0.02f},
                        {{-0.22f, 0}, {0.3f, 0}, {0.18f, 0.12f}, {-0.18f, 0.12f}}, Color::FromHex("#264653"),
                        7);
    } else if (m.hat == "top") {
        Shapes::Rect(body, "Hat Brim", {0, 1.53f, -0.02f}, {0.5f, 0.05f}, Color::FromHex("#1d1d1d"), 7);
        Shapes::Rect(body, "Hat Crown", {0, 1.7f, -0.02f}, {0.32f, 0.32f}, Color::FromHex("#1d1d1d"), 7);
        Shapes::Rect(body, "Hat Band", {0, 1.58f, -0.025f}, {0.32f, 0.05f}, Color::FromHex("#9b2226"), 8);
    } else if (m.hat == "bun") {
        // The bun uses 4 against the head's 5 and lies 0.01 farther back, so the head covers its
        // lower part.
        Shapes::Circle(body, "Bun", {-0.1f, 1.58f, 0.0f}, 0.11f, hair, 4);
        Shapes::Polygon(body, "Hair", {0, 1.4f, -0.015f},
                        {{-0.22f, 0.02f}, {0.2f, 0.1f}, {0.1f, 0.2f}, {-0.18f, 0.18f}}, hair, 6);
    } else {
        Shapes::Polygon(body, "Hair", {0, 1.4f, -0.015f},
                        {{-0.22f, 0.0f}, {0.22f, 0.12f}, {0.12f, 0.22f}, {-0.2f, 0.18f}}, hair, 6);
    }
    // Limbs swing about their hips and shoulder.
    GameObject& backLeg = Shapes::Group(body, "Leg Back", {-0.07f, 0.52f, 0.02f});
    // Centred half its length below the hip, so its top is on the pivot and a turn of the group
    // swings it like a leg. The shoe's sole comes to 0.52 - 0.49 - 0.04 = -0.01, about the root's
    // origin.
    Shapes::Rect(backLeg, "Leg", {0, -0.25f, 0}, {0.15f, 0.5f}, Color::FromHex("#2d3142"), 2);
    Shapes::Rect(backLeg, "Shoe", {0.05f, -0.49f, -0.005f}, {0.22f, 0.08f}, Color::FromHex("#1b1b1b"), 3);
    GameObject& frontLeg = Shapes::Group(body, "Leg Front", {0.07f, 0.52f, 0.01f});
    Shapes::Rect(frontLeg, "Leg", {0, -0.25f, 0}, {0.15f, 0.5f}, Color::FromHex("#3d4257"), 3);
    Shapes::Rect(frontLeg, "Shoe", {0.05f, -0.49f, -0.005f}, {0.22f, 0.08f}, Color::FromHex("#1b1b1b"), 4);
    GameObject& arm = Shapes::Group(body, "Arm", {0.0f, 1.08f, -0.03f});
    arm.GetTransform()->SetLocalEulerAngles({0, 0, -10.0f});
    Shapes::Rect(arm, "Sleeve", {0, -0.22f, 0}, {0.13f, 0.44f}, Shapes::Shade(skin, 0.92f), 8);
    Shapes::Circle(arm, "Hand", {0, -0.45f, -0.005f}, 0.07f, skin, 9);
    f.frontLeg = &frontLeg;
    f.backLeg = &backLeg;
    f.arm = &arm;
    return f;
}

// Call only with a Figure that Person returned: the pointers are followed without a check.
void PoseOf(PasserbyPose& pose, const Figure& f) {
    pose.model = f.model->GetTransform();
    pose.body = f.body->GetTransform();
    pose.frontLeg = f.frontLeg->GetTransform();
    pose.backLeg = f.backLeg->GetTransform();
    pose.arm = f.arm->GetTransform();
}

// The walking part shared by both kinds; the caller stores the returned agent in its own customer
// component.
NavAgent& Walker(GameObject& root, const Design::CrowdModel& m) {
    auto* agent = root.AddComponent<NavAgent>();
    agent->speed = m.speed;
    agent->acceleration = 6.0f;
    agent->updateRotation = false;  // a flat figure faces by flipping (PasserbyPose)
    return *agent;
}

// Builds one street passer-by on an empty root. The figure is drawn before the bag, because the
// torso has to stay the first renderer under the root.
void Passerby(GameObject& root, const Design::CrowdModel& m, Color skin,
              const std::shared_ptr<const AnimatorController>& controller) {
    NavAgent& agent = Walker(root, m);
    auto* anim = root.AddComponent<Animator>();
    anim->SetController(controller);
    auto* logic = root.AddComponent<CustomerLogic>();
    logic->_agent = &agent;
    logic->_anim = anim;
    auto* pose = root.AddComponent<PasserbyPose>();
    const Figure f = Person(root, m, skin);
    // Hung on the arm just below the hand (-0.48 against -0.45), so it swings along with it.
    GameObject& bag = Shapes::Group(*f.arm, "Bag", {0, -0.48f, -0.01f});
    // Bag() uses the same extra level, so a carried bag and a loose one are nested alike.
    GameObject& parts = Shapes::Group(bag, "Bag Parts", {0, 0, 0});
    BagParts(parts);
    bag.SetActive(false);
    logic->bagTransform = bag.GetTransform();
    PoseOf(*pose, f);
}

// Diner animator, driven by booleans that stay set. The three condition sets exclude each other
// and leave no gap: walking gives Walk whatever the other says, not walking but buying gives Buy,
// neither gives Idle. Buy loops here because it lasts as long as its boolean.
std::shared_ptr<const AnimatorController> DinerController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool(BurgerCustomer::IS_WALKING);
    c->AddBool(BurgerCustomer::IS_BUYING);
    c->AddState({.name = "Walk", .clip = {.length = 0.5f, .loop = true}});
    c->AddState({.name = "Idle", .clip = {.length = 1.0f, .loop = true}});
    c->AddState({.name = "Buy", .clip = {.length = 1.4f, .loop = true}});
    const auto is = [](const char* p) { return AnimatorCondition{AnimatorConditionMode::If, p}; };
    const auto isNot = [](const char* p) { return AnimatorCondition{AnimatorConditionMode::IfNot, p}; };
    // A boolean stays true after the change, so without this flag the state could be entered again
    // and again and its clip would keep starting over.
    c->AddTransition(
        {.to = "Walk", .conditions = {is(BurgerCustomer::IS_WALKING)}, .canTransitionToSelf = false});
    c->AddTransition({.to = "Buy",
                      .conditions = {isNot(BurgerCustomer::IS_WALKING), is(BurgerCustomer::IS_BUYING)},
                      .canTransitionToSelf = false});
    c->AddTransition({.to = "Idle",
                      .conditions = {isNot(BurgerCustomer::IS_WALKING), isNot(BurgerCustomer::IS_BUYING)},
                      .canTransitionToSelf = false});
    return c;
}

// Like Passerby, but with a BurgerCustomer instead of the street logic, no bag, and the eating bar
// added after the figure so the torso keeps its first place.
void Diner(GameObject& root, const Design::CrowdModel& m, Color skin, Color barColor,
           const std::shared_ptr<const AnimatorController>& controller) {
    NavAgent& agent = Walker(root, m);
    auto* anim = root.AddComponent<Animator>();
    anim->SetController(controller);
    auto* customer = root.AddComponent<BurgerCustomer>();
    customer->_agent = &agent;
    customer->_anim = anim;
    customer->seatYoffset = 0.18f;
    auto* pose = root.AddComponent<PasserbyPose>();
    const Figure f = Person(root, m, skin);
    PoseOf(*pose, f);
    // The eating bar over the head: its back first, then the fill the customer runs.
    GameObject* canvas = root.GetScene().CreateObject("Eating Canvas", &root);
    // The canvas hangs under the unscaled root, so the model's height is applied by hand: at
    // height 0.8 the bar sits at 1.56.
    canvas->GetTransform()->SetLocalPosition({0, 1.95f * m.height, -0.2f});
    // One canvas unit becomes 0.01 world units, so 120 x 24 measures 1.2 x 0.24.
    canvas->GetTransform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    auto* c = canvas->AddComponent<Canvas>();
    c->renderMode = CanvasRenderMode::WorldSpace;
    c->size = {120, 24};
    auto* back = Widgets::Add<Image>(root.GetScene(), "Eating Back", canvas, {.size = {110, 20}});
    back->color = Color(0, 0, 0, 0.55f);
    back->cornerRadius = 10;
    back->raycastTarget = false;
    // 104 x 14 inside 110 x 20 leaves a rim of 3 units on each side.
    auto* fill = Widgets::Add<Image>(root.GetScene(), "Eating Fill", canvas, {.size = {104, 14}});
    fill->color = barColor;
    fill->cornerRadius = 7;
    fill->fillAmount = 0;
    fill->raycastTarget = false;
}
}  // namespace

std::deque<Template> CrowdModels::Build(const Design& design) {
    std::deque<Template> out;
    const auto controller = CrowdController();
    const auto& models = design.crowd.models;
    for (size_t i = 0; i < models.size(); ++i) {
        const Design::CrowdModel m = models[i];
        // Wraps round the five tones: model 5 gets the first again, model 6 the second.
        const Color skin = Color::FromHex(SKINS[i % (sizeof SKINS / sizeof SKINS[0])]);
        // The captured shared pointer keeps the controller alive as long as a template holds it.
        out.push_back(Template{"Passer-by " + m.name, [m, skin, controller](GameObject& root) {
                                   Passerby(root, m, skin, controller);
                               }});
    }
    return out;
}

std::deque<Template> CrowdModels::BuildDiners(const Design& design) {
    std::deque<Template> out;
    const auto controller = DinerController();
    const Color bar = design.palette.xpBar;
    const auto& models = design.crowd.models;
    for (size_t i = 0; i < models.size(); ++i) {
        // Smaller than on the street: they sit two to a small table.
        Design::CrowdModel m = models[i];
        // Both sizes take the same factor, so proportions hold, and they change before the
        // capture, so the figure and the height of its bar agree. Speed stays as designed.
        m.width *= design.diner.customerScale;
        m.height *= design.diner.customerScale;
        // Same index and same list as in Build, so a person keeps their skin tone in the diner.
        const Color skin = Color::FromHex(SKINS[i % (sizeof SKINS / sizeof SKINS[0])]);
        out.push_back(Template{"Diner " + m.name, [m, skin, bar, controller](GameObject& root) {
                                   Diner(root, m, skin, bar, controller);
                               }});
    }
    return out;
}

Template CrowdModels::Bag() {
    return Template{"Shopping bag", [](GameObject& root) {
                        BagParts(Shapes::Group(root, "Bag Parts", {0, 0, 0}));
                    }};
}
