// Builds the demo scene: four world panels (physics tray, animated figure, particles, walking
// agent) under one overlay canvas (title bar with the coin counter, and the UI panel).
#include "content/DemoScene.h"

#include <string>
#include <vector>

#include "content/Pulse.h"
#include "content/Shapes.h"
#include "content/Widgets.h"
#include "content/demo/DemoBall.h"
#include "content/demo/DemoBallSpawner.h"
#include "content/demo/DemoCoins.h"
#include "content/demo/DemoFigure.h"
#include "content/demo/DemoFillBar.h"
#include "content/demo/DemoParticleMagnet.h"
#include "content/demo/DemoPatrol.h"
#include "content/demo/DemoPressCounter.h"
#include "content/demo/DemoStrikeCounter.h"
#include "content/demo/DemoSweep.h"
#include "content/demo/DemoToggle.h"
#include "content/demo/DemoTray.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/CircleRenderer.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/PolygonRenderer.h"
#include "engine/render/RectRenderer.h"
#include "engine/render/RoundedRectRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace {

// One palette for the whole screen: a deep blue night, panels a step lighter, gold for what
// is worth something, teal for what is live, violet for the walker.
struct Palette {
    Color sky = Color::FromHex("#141b2d");
    Color panel = Color::FromHex("#1f2a42");
    Color panelEdge = Color::FromHex("#2d3b5c");
    Color text = Color::FromHex("#e8ecf4");
    Color muted = Color::FromHex("#93a2bf");
    Color gold = Color::FromHex("#f5c451");
    Color teal = Color::FromHex("#46c9b8");
    Color coral = Color::FromHex("#ff7a6b");
    Color violet = Color::FromHex("#9d8cff");
    // Balls wear this blue as their falling colour and turn to gold as their tray colour.
    Color sky2 = Color::FromHex("#7fb2ff");
    Color steel = Color::FromHex("#5a6a90");
    Color earth = Color::FromHex("#3a3350");
    Color skin = Color::FromHex("#f1c7a0");
    Color rock = Color::FromHex("#8a8fa8");
};
// Shared by all builders below. The ball template's lambda also reads it whenever it runs, without
// a capture, which works because it has static storage.
const Palette P;

// Depths: larger is farther. Panels at the back, labels and the sweep cursor in front.
constexpr float Z_PANEL = 3.0f;
// These depths are local, so a parent's depth adds to them: text under the trigger, which lies at
// 2, ends up at 2 - 0.5 = 1.5, still in front of the trigger's fill.
constexpr float Z_BACK = 2.0f;
constexpr float Z_PROP = 1.0f;
constexpr float Z_TEXT = -0.5f;

// Size 5 is half the view's height, so 10 units span 960 pixels, 96 to a unit. The width is then
// 540 / 96 = 5.625 units, and panels reaching 2.65 to each side fit inside it.
constexpr float PX = 1.0f / 96.0f;  // one screen pixel in world units (540 x 960, size 5)
constexpr float HEAD_PX = 16.0f;
constexpr float NOTE_PX = 14.0f;

// World text whose anchor point is x on the line at y: its left end, centre or right end.
TextRenderer* Text(GameObject& parent, const std::string& name, glm::vec2 at, const std::string& text,
                   float pixels, Color color, HAlign align, bool bold = false) {
    // The text box has a fixed width and is placed by its centre, so it is shifted by half of that
    // to bring the wanted edge to x. Left-aligned at -2.49, the centre goes to 0.01 and the box
    // starts at -2.49. Centred text needs no shift.
    const float width = 5.0f;
    float x = at.x;
    if (align == HAlign::Left) x += width * 0.5f;
    if (align == HAlign::Right) x -= width * 0.5f;
    GameObject* o = parent.GetScene().CreateObject(name, &parent);
    o->GetTransform()->SetLocalPosition({x, at.y, Z_TEXT});
    auto* t = o->AddComponent<TextRenderer>();
    t->text = text;
    t->fontSize = pixels * PX;
    // Font sizes come in screen pixels and are turned into world units here; the box is 1.6 times
    // as high as the letters, 22.4 pixels for a 14 pixel note.
    t->size = {width, pixels * 1.6f * PX};
    t->color = color;
    t->style = {align, VAlign::Middle, bold};
    return t;
}

// A panel with its title (left, gold) and what it shows (right, muted) along the top.
GameObject& Panel(GameObject& world, const std::string& name, glm::vec2 min, glm::vec2 max,
                  const std::string& title, const std::string& note) {
    // The group stays at the origin and only the back plate is moved to the panel's place.
    // Whatever is put into a panel is therefore positioned in the coordinates of the world object,
    // not from the panel's corner or centre.
    GameObject& g = Shapes::Group(world, name, {0.0f, 0.0f, 0.0f});
    Shapes::Rounded(g, name + " Back", {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f, Z_PANEL}, max - min,
                    0.14f, P.panel);
    const float y = max.y - 0.2f;
    Text(g, name + " Title", {min.x + 0.16f, y}, title, HEAD_PX, P.gold, HAlign::Left, true);
    // With an empty note no object is made. The two narrow panels pass "" and place their note on
    // a line of its own below the title.
    if (!note.empty()) Text(g, name + " Note", {max.x - 0.16f, y}, note, NOTE_PX, P.muted, HAlign::Right);
    return g;
}

// ---- physics: balls, tray, trigger, sweep ------------------------------------------------

void BuildPhysics(Scene& s, GameObject& world, DemoCoins* coins) {
    GameObject& panel = Panel(world, "Physics Panel", {-2.65f, 0.62f}, {2.65f, 3.96f}, "PHYSICS",
                              "rigid bodies \xC2\xB7 trigger \xC2\xB7 sphere cast");
    // This one number goes to the balls as their layer and to the sweep as its mask; if the two
    // differed, the sweep would find no ball.
    const int ballLayer = Layers::Add(DemoScene::BALL_LAYER);

    // The tray: a floor and two walls (static boxes), and the trigger volume that fills it.
    GameObject* tray = s.CreateObject(DemoScene::TRAY, &panel);
    // The tray's origin is the middle of its floor, and walls and trigger are placed from there.
    tray->GetTransform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
    const float halfWidth = 1.9f, wallHeight = 1.15f, thick = 0.14f;
    struct Part {
        const char* name;
        glm::vec2 center;
        glm::vec2 size;
    };
    // halfWidth runs to the centre lines of the walls. The floor is 2 x 1.9 + 0.14 = 3.94 wide and
    // so ends flush with their outer faces, and the walls start at the floor's middle height,
    // which closes the corners.
    const Part parts[] = {{"Tray Floor", {0.0f, 0.0f}, {2.0f * halfWidth + thick, thick}},
                          {"Tray Left Wall", {-halfWidth, wallHeight * 0.5f}, {thick, wallHeight}},
                          {"Tray Right Wall", {halfWidth, wallHeight * 0.5f}, {thick, wallHeight}}};
    for (const Part& part : parts) {
        RoundedRectRenderer* r = Shapes::Rounded(*tray, part.name, {part.center.x, part.center.y, Z_PROP},
                                                 part.size, thick * 0.5f, P.steel);
        // The collider sits on the drawn object and takes the same size, so balls rest on what is
        // seen. Without a Rigidbody the parts stay put.
        auto* box = r->GetGameObject()->AddComponent<BoxCollider>();
        box->size = part.size;
        box->friction = 0.5f;
    }
    GameObject* trigger = s.CreateObject(DemoScene::TRAY_TRIGGER, tray);
    // Between the inner faces of the walls: 3.8 - 0.14 = 3.66 wide, and 1.15 - 0.2 = 0.95 high.
    const glm::vec2 zone{2.0f * halfWidth - thick, wallHeight - 0.2f};
    // Lifted so that its lower edge lies on the floor's upper face: the centre is at 0.07 + 0.475
    // = 0.545 and the top at 1.02, below the wall tops at 1.15.
    trigger->GetTransform()->SetLocalPosition({0.0f, thick * 0.5f + zone.y * 0.5f, Z_BACK});
    auto* zoneBox = trigger->AddComponent<BoxCollider>();
    // A trigger reports overlaps but does not block, so balls fall through it onto the floor.
    zoneBox->isTrigger = true;
    zoneBox->size = zone;
    auto* zoneFill = trigger->AddComponent<RectRenderer>();
    zoneFill->size = zone;
    zoneFill->color = P.teal.WithAlpha(0.10f);
    const float hx = zone.x * 0.5f, hy = zone.y * 0.5f;
    // Four corners give only three sides; setting loop on the returned line draws the fourth, on
    // the left.
    Shapes::Line(*trigger, "Trigger Outline", {0.0f, 0.0f, 0.0f},
                 {{-hx, -hy, 0.0f}, {hx, -hy, 0.0f}, {hx, hy, 0.0f}, {-hx, hy, 0.0f}}, 0.018f,
                 P.teal.WithAlpha(0.45f))
        ->loop = true;
    Text(*trigger, "Trigger Label", {hx - 0.06f, hy - 0.12f}, "trigger", 12.0f, P.teal.WithAlpha(0.8f),
         HAlign::Right);
    // Added to the object that carries the trigger collider, while the label it writes belongs to
    // the panel.
    auto* trayLogic = trigger->AddComponent<DemoTray>();
    trayLogic->label = Text(panel, "Tray Count", {-2.49f, 0.8f}, "", NOTE_PX, P.text, HAlign::Left, true);
    Text(panel, "Sweep Hint", {2.49f, 0.8f}, "drag over the balls to collect", NOTE_PX, P.muted,
         HAlign::Right);

    // The balls, dropped from the pool above the tray.
    GameObject* spawner = s.CreateObject(DemoScene::SPAWNER, &panel);
    spawner->GetTransform()->SetLocalPosition({0.0f, 3.15f, 0.0f});
    Shapes::Rounded(panel, "Drop Rail", {0.0f, 3.4f, Z_BACK}, {3.44f, 0.05f}, 0.025f, P.panelEdge);
    Text(panel, "Pool Note", {-2.49f, 3.4f}, "ObjectPool", 12.0f, P.muted, HAlign::Left);
    auto* spawn = spawner->AddComponent<DemoBallSpawner>();
    const float radius = 0.17f;
    // Keeps a dropped ball off the walls. The lowest centre is -1.9 + 0.17 + 0.1 = -1.63, which
    // puts the ball's edge at -1.80, 0.03 inside the wall's inner face at -1.83. The right side
    // mirrors this.
    spawn->minX = -halfWidth + radius + 0.1f;
    spawn->maxX = halfWidth - radius - 0.1f;
    // The recipe runs later, after this function has returned, so layer and radius are captured by
    // value. A reference to either local would dangle.
    spawn->ball = Template{"Demo Ball", [ballLayer, radius](GameObject& root) {
                               root.layer = ballLayer;
                               auto* body = root.AddComponent<CircleRenderer>();
                               body->radius = radius;
                               Shapes::Circle(root, "Shine", {-0.05f, 0.05f, -0.01f}, radius * 0.3f,
                                              Color::White().WithAlpha(0.35f));
                               // Uses the radius the circle is drawn with, so the ball touches
                               // where it seems to.
                               auto* collider = root.AddComponent<CircleCollider>();
                               collider->radius = radius;
                               collider->bounciness = 0.25f;
                               collider->friction = 0.3f;
                               auto* rb = root.AddComponent<Rigidbody>();
                               rb->SetFreezeRotation(true);  // keeps the shine up-left
                               auto* trail = root.AddComponent<TrailRenderer>();
                               // Off when built: a new ball leaves no trail until something
                               // switches it on.
                               trail->emitting = false;
                               trail->time = 0.25f;
                               trail->width = 0.16f;
                               trail->minVertexDistance = 0.03f;
                               // Both ends use the same gold and only the opacity drops, so the
                               // trail fades without changing hue.
                               trail->startColor = P.gold.WithAlpha(0.7f);
                               trail->endColor = P.gold.WithAlpha(0.0f);
                               auto* ball = root.AddComponent<DemoBall>();
                               ball->fallingColor = P.sky2;
                               ball->trayColor = P.gold;
                           }};

    // The sweep and the ring that follows its finger.
    GameObject* sweepObject = s.CreateObject(DemoScene::SWEEP, &world);
    auto* sweep = sweepObject->AddComponent<DemoSweep>();
    // Limits the sweep to the balls' layer, so tray parts are left out of its hits.
    sweep->mask = LayerMask::Of(ballLayer);
    sweep->coins = coins;
    GameObject* cursor = s.CreateObject("Sweep Cursor", sweepObject);
    // Drawn with the sweep's own radius, so the ring shows how far it reaches. The value is read
    // once, here: changing the radius later would leave the ring at its old size.
    Shapes::Ring(*cursor, "Sweep Ring", {0.0f, 0.0f, 0.0f}, sweep->radius, 0.035f, P.text.WithAlpha(0.85f));
    auto* cursorTrail = cursor->AddComponent<TrailRenderer>();
    cursorTrail->time = 0.3f;
    cursorTrail->width = 0.12f;
    cursorTrail->startColor = P.teal.WithAlpha(0.6f);
    cursorTrail->endColor = P.teal.WithAlpha(0.0f);
    // Starts hidden; the sweep holds a pointer to it and can still reach it while it is inactive.
    cursor->SetActive(false);
    sweep->cursor = cursor;
}

// ---- animator: the figure and its strikes -------------------------------------------------

std::shared_ptr<const AnimatorController> SwingController() {
    // One looping state. The parameter name must be the same text in AddFloat and in
    // speedParameter, because the state finds its speed by that name; 1.0 leaves the 0.9 s clip at
    // its own pace.
    auto c = std::make_shared<AnimatorController>();
    c->AddFloat("swingSpeed", 1.0f);
    // State and event names come from DemoFigure's constants, so the controller and the code that
    // looks for them cannot drift apart.
    c->AddState({.name = DemoFigure::SWING_STATE,
                 .clip = {.length = 0.9f, .loop = true, .events = {{0.55f, DemoFigure::STRIKE_EVENT}}},
                 .speedParameter = "swingSpeed"});
    return c;
}

void BuildFigure(Scene& s, GameObject& world) {
    GameObject& panel = Panel(world, "Animator Panel", {-2.65f, -1.67f}, {-0.06f, 0.5f}, "ANIMATOR", "");
    Text(panel, "Animator Note", {-2.49f, 0.08f}, "a clip event counts strikes", NOTE_PX, P.muted,
         HAlign::Left);
    // The upper face lies at -1.5 + 0.05 = -1.45, the height at which both the rock and the figure
    // are placed. Move all three together.
    Shapes::Rounded(panel, "Ground", {-1.35f, -1.5f, Z_BACK}, {2.3f, 0.1f}, 0.05f, P.earth);

    // The rock it strikes, and the ring that flashes off it.
    GameObject& rockPivot = Shapes::Group(panel, "Rock", {-1.38f, -1.45f, Z_PROP});
    // The outline starts at y 0, so the pivot is on the ground under the rock, and scaling the
    // pivot keeps the base in place.
    Shapes::Polygon(
        rockPivot, "Rock Shape", {0.0f, 0.0f, 0.0f},
        {{-0.28f, 0.0f}, {0.27f, 0.0f}, {0.22f, 0.2f}, {0.05f, 0.3f}, {-0.17f, 0.26f}, {-0.27f, 0.12f}},
        P.rock);
    Shapes::Polygon(rockPivot, "Rock Facet", {0.0f, 0.0f, -0.01f},
                    {{-0.17f, 0.26f}, {0.05f, 0.3f}, {0.0f, 0.16f}, {-0.2f, 0.14f}},
                    Shapes::Shade(P.rock, 1.25f));
    // A child of the panel rather than of the rock, so it does not move or scale with it. It lies
    // on the rock's top edge, whose ends are at about (-1.55, -1.19) and (-1.33, -1.15).
    CircleRenderer* flash =
        Shapes::Ring(panel, "Strike Flash", {-1.45f, -1.16f, Z_TEXT}, 0.16f, 0.035f, P.gold);

    GameObject* figure = s.CreateObject(DemoScene::FIGURE, &panel);
    figure->GetTransform()->SetLocalPosition({-1.98f, -1.45f, 0.0f});
    // The legs hang on the figure, not on the body group, so they stay planted when the body
    // moves. They end at 0.38, just above the body's pivot at 0.36, which hides the joint.
    Shapes::Rect(*figure, "Left Leg", {-0.07f, 0.19f, 0.01f}, {0.1f, 0.38f}, Shapes::Shade(P.violet, 0.55f));
    Shapes::Rect(*figure, "Right Leg", {0.08f, 0.19f, 0.01f}, {0.1f, 0.38f}, Shapes::Shade(P.violet, 0.65f));
    GameObject& body = Shapes::Group(*figure, "Body", {0.0f, 0.36f, 0.0f});
    Shapes::Rounded(body, "Torso", {0.0f, 0.22f, 0.0f}, {0.36f, 0.46f}, 0.1f, P.coral);
    Shapes::Circle(body, "Head", {0.02f, 0.6f, 0.0f}, 0.14f, P.skin);
    Shapes::Polygon(body, "Helmet", {0.02f, 0.62f, -0.01f},
                    {{-0.16f, 0.0f}, {0.17f, 0.0f}, {0.13f, 0.1f}, {0.0f, 0.15f}, {-0.13f, 0.1f}}, P.gold);
    Shapes::Circle(body, "Eye", {0.1f, 0.58f, -0.01f}, 0.022f, Color::FromHex("#2a2233"));
    GameObject& arm = Shapes::Group(body, "Arm", {0.05f, 0.36f, 0.02f});  // the far arm, behind the body
    // With the pivot on its left edge the arm starts at the shoulder, the group's origin. The
    // pieces follow along x: arm from 0 to 0.34, handle from 0.28 to 0.58, hammer head centred on
    // 0.58. Turning the group swings them as one.
    Shapes::Rect(arm, "Upper Arm", {0.0f, 0.0f, 0.0f}, {0.34f, 0.09f}, Shapes::Shade(P.coral, 0.85f))
        ->pivot = {0.0f, 0.5f};
    Shapes::Rect(arm, "Handle", {0.28f, 0.0f, 0.01f}, {0.3f, 0.05f}, Color::FromHex("#b07a4a"))->pivot = {
        0.0f, 0.5f};
    Shapes::Rounded(arm, "Hammer Head", {0.58f, 0.0f, -0.01f}, {0.14f, 0.24f}, 0.03f, P.steel);

    auto* animator = figure->AddComponent<Animator>();
    animator->SetController(SwingController());
    auto* pose = figure->AddComponent<DemoFigure>();
    // The pose gets only the two groups it may move; legs and rock are not passed to it.
    pose->arm = arm.GetTransform();
    pose->body = body.GetTransform();
    auto* strikes = figure->AddComponent<DemoStrikeCounter>();
    strikes->animator = animator;
    strikes->rock = rockPivot.GetTransform();
    strikes->flash = flash;
    // Starts empty: the counter is given the label to fill in.
    strikes->label = Text(panel, "Strike Count", {-0.22f, 0.3f}, "", HEAD_PX, P.text, HAlign::Right, true);
}

// ---- particles: a burst pulled into a point -----------------------------------------------

void BuildParticles(Scene& s, GameObject& world) {
    GameObject& panel = Panel(world, "Particles Panel", {0.06f, -1.67f}, {2.65f, 0.5f}, "PARTICLES", "");
    Text(panel, "Particles Note", {0.22f, 0.08f}, "a burst drawn into a point", NOTE_PX, P.muted,
         HAlign::Left);

    GameObject& target = Shapes::Group(panel, DemoScene::SPARK_TARGET, {2.08f, -0.5f, Z_PROP});
    Shapes::Ring(target, "Target Ring", {0.0f, 0.0f, 0.0f}, 0.17f, 0.035f, P.teal);
    Shapes::Circle(target, "Target Core", {0.0f, 0.0f, 0.0f}, 0.06f, P.teal);
    // Sits on the group, so ring and core pulse together about their common centre.
    auto* pulse = target.AddComponent<Pulse>();
    pulse->speed = 5.0f;
    pulse->amount = 0.1f;

    Shapes::Rounded(panel, "Vent", {0.72f, -1.5f, Z_PROP}, {0.44f, 0.12f}, 0.05f, P.panelEdge);
    GameObject* sparks = s.CreateObject(DemoScene::SPARKS, &panel);
    // Just above the vent, whose upper face is at -1.5 + 0.06 = -1.44.
    sparks->GetTransform()->SetLocalPosition({0.72f, -1.42f, 0.0f});
    auto* ps = sparks->AddComponent<ParticleSystem>();
    // The rate is zero, so particles come only from the burst: 36 at a time, repeated each 1.25 s.
    // They live 1.2 s, so one burst has died out before the next begins.
    ps->looping = true;
    ps->duration = 1.25f;
    ps->burstCount = 36;
    ps->rateOverTime = 0.0f;
    ps->startLifetime = 1.2f;
    ps->startSpeed = 2.6f;
    ps->startSize = 0.085f;
    ps->spreadAngle = 110.0f;
    ps->direction = {0.0f, 1.0f, 0.0f};
    ps->gravityModifier = 0.25f;
    ps->lifetimeStartColor = Color::FromHex("#fff4c9");
    ps->lifetimeEndColor = P.gold.WithAlpha(0.75f);
    auto* magnet = sparks->AddComponent<DemoParticleMagnet>();
    // Given as a transform, not as a position, so the pull can follow the target if it is moved.
    magnet->target = target.GetTransform();
}

// ---- navigation: an agent walking between two flags ---------------------------------------

void Flag(GameObject& parent, const char* name, const char* letter, glm::vec2 foot, Color color) {
    // The group's origin is the foot of the pole: 0.48 long and centred at 0.24, the pole stands
    // on the given point.
    GameObject& f = Shapes::Group(parent, name, {foot.x, foot.y, Z_PROP});
    Shapes::Rect(f, "Pole", {0.0f, 0.24f, 0.0f}, {0.035f, 0.48f}, P.muted);
    Shapes::Polygon(f, "Cloth", {0.0f, 0.0f, -0.01f}, {{0.02f, 0.48f}, {0.3f, 0.39f}, {0.02f, 0.3f}}, color);
    // Inside the group the letter lies at -0.5 against the cloth's -0.01, so it shows in front.
    Text(f, "Letter", {0.11f, 0.39f}, letter, 11.0f, P.sky, HAlign::Center, true);
}

void BuildAgent(Scene& s, GameObject& world) {
    GameObject& panel = Panel(world, "Nav Panel", {-2.65f, -2.88f}, {2.65f, -1.79f}, "NAVAGENT",
                              "walks from A to B and back");
    // Height of the floor's upper face, where the feet go. The bar is 0.06 thick, so it is centred
    // 0.03 lower.
    const float floorY = -2.72f;
    Shapes::Rounded(panel, "Floor", {0.0f, floorY - 0.03f, Z_BACK}, {4.9f, 0.06f}, 0.03f, P.panelEdge);
    const glm::vec3 a{-2.05f, floorY, 0.0f}, b{2.05f, floorY, 0.0f};
    // The flags stand 0.2 beyond the ends of the walk, at -2.25 and 2.25, so the walker turns
    // round before it reaches a pole.
    Flag(panel, DemoScene::FLAG_A, "A", {a.x - 0.2f, floorY}, P.teal);
    Flag(panel, DemoScene::FLAG_B, "B", {b.x + 0.2f, floorY}, P.coral);

    GameObject* agent = s.CreateObject(DemoScene::AGENT, &panel);
    // The same values serve as local position here and as patrol points below. Local and world
    // positions agree only while the panel group and the world object stay at the origin.
    agent->GetTransform()->SetLocalPosition(a);
    auto* nav = agent->AddComponent<NavAgent>();
    // The ends are 4.1 apart, so one way takes at least 4.1 / 1.6, about 2.6 s, plus the time to
    // speed up and slow down.
    nav->speed = 1.6f;
    nav->acceleration = 5.0f;
    auto* patrol = agent->AddComponent<DemoPatrol>();
    patrol->pointA = a;
    patrol->pointB = b;
    // All shapes hang on this inner group, which the patrol is given, so the look can be turned or
    // shifted without touching the position the agent steers.
    GameObject& body = Shapes::Group(*agent, "Body", {0.0f, 0.0f, 0.0f});
    Shapes::Rect(body, "Legs", {0.0f, 0.08f, 0.01f}, {0.16f, 0.16f}, Shapes::Shade(P.violet, 0.55f));
    Shapes::Rounded(body, "Torso", {0.0f, 0.28f, 0.0f}, {0.26f, 0.3f}, 0.08f, P.violet);
    Shapes::Rounded(body, "Pack", {-0.15f, 0.3f, 0.01f}, {0.1f, 0.2f}, 0.03f, Shapes::Shade(P.violet, 0.7f));
    Shapes::Circle(body, "Head", {0.0f, 0.54f, 0.0f}, 0.12f, P.skin);
    Shapes::Circle(body, "Eye", {0.06f, 0.56f, -0.01f}, 0.02f, Color::FromHex("#2a2233"));
    patrol->body = body.GetTransform();
}

// ---- UI: title bar with the coins, and the widget panel ------------------------------------

TextLabel* Label(Scene& s, const char* name, GameObject* parent, glm::vec2 anchor, glm::vec2 offset,
                 glm::vec2 size, float fontSize, Color color, HAlign align, bool bold) {
    // One point is passed for both leading layout values, so a label is placed by its matching
    // corner or edge: with x 1 and an offset of -32, its right edge ends 32 units inside the
    // parent's right side.
    auto* label = Widgets::Add<TextLabel>(s, name, parent, {anchor, anchor, offset, size});
    label->fontSize = fontSize;
    label->color = color;
    label->hAlign = align;
    label->bold = bold;
    return label;
}

Image* Box(Scene& s, const char* name, GameObject* parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
           Color color, float radius) {
    auto* image = Widgets::Add<Image>(s, name, parent, {anchor, anchor, offset, size});
    image->color = color;
    image->cornerRadius = radius;
    return image;
}

// Must run before BuildPhysics, since the sweep takes the coin counter returned here.
DemoCoins* BuildTopBar(Scene& s, GameObject* canvas) {
    Image* bar = Box(s, "Top Bar", canvas, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, 168.0f}, P.panel, 0.0f);
    // Replaces the single anchor from Box with the whole top edge. Width then counts on top of
    // that span, so the 0 given above means as wide as the canvas, while the height stays 168
    // because both anchors have y 1.
    bar->anchorMin = {0.0f, 1.0f};
    bar->anchorMax = {1.0f, 1.0f};
    GameObject* b = bar->GetGameObject();
    Box(s, "Top Bar Edge", b, {0.5f, 0.0f}, {0.0f, 0.0f}, {1080.0f, 4.0f}, P.panelEdge, 0.0f);
    Label(s, "Title", b, {0.0f, 0.5f}, {32.0f, 18.0f}, {600.0f, 64.0f}, 44.0f, P.text, HAlign::Left, true)
        ->text = "Deepdig engine demo";
    Label(s, "Subtitle", b, {0.0f, 0.5f}, {32.0f, -36.0f}, {600.0f, 44.0f}, 28.0f, P.muted, HAlign::Left,
          false)
        ->text = "every module at once";
    TextLabel* coinText = Label(s, DemoScene::COINS, b, {1.0f, 0.5f}, {-32.0f, 16.0f}, {440.0f, 76.0f}, 54.0f,
                                P.gold, HAlign::Right, true);
    coinText->outlineWidth = 3.0f;
    coinText->outlineColor = Shapes::Shade(P.sky, 0.8f);
    // Lives on the label's own object, so counter and text exist and vanish together.
    auto* coins = coinText->GetGameObject()->AddComponent<DemoCoins>();
    coins->label = coinText;
    Label(s, "Coin Note", b, {1.0f, 0.5f}, {-32.0f, -38.0f}, {440.0f, 44.0f}, 28.0f, P.muted, HAlign::Right,
          false)
        ->text = "rich text with a coin sprite";
    return coins;
}

void BuildUiPanel(Scene& s, GameObject* canvas) {
    // On a canvas 1080 units wide, 192 units make one world unit in the 540 x 960 view. The
    // panel's top at 24 + 360 = 384 is then 2 units above the lower edge, at -3.0, just below the
    // walker's panel, which ends at -2.88.
    Image* panelImage =
        Box(s, "UI Panel", canvas, {0.5f, 0.0f}, {0.0f, 24.0f}, {1016.0f, 360.0f}, P.panel, 28.0f);
    GameObject* panel = panelImage->GetGameObject();
    Label(s, "UI Title", panel, {0.0f, 1.0f}, {32.0f, -14.0f}, {300.0f, 56.0f}, 32.0f, P.gold, HAlign::Left,
          true)
        ->text = "UI";
    Label(s, "UI Note", panel, {1.0f, 1.0f}, {-32.0f, -14.0f}, {800.0f, 56.0f}, 28.0f, P.muted, HAlign::Right,
          false)
        ->text = "Button \xC2\xB7 switch \xC2\xB7 Image fill";

    // The switch: a button whose presses flip it.
    Image* switchBack =
        Box(s, DemoScene::TOGGLE, panel, {0.0f, 1.0f}, {32.0f, -86.0f}, {460.0f, 120.0f}, P.panelEdge, 24.0f);
    GameObject* sw = switchBack->GetGameObject();
    sw->AddComponent<Button>();
    // A corner radius of half the height makes the track a pill (35 of 70) and the knob a circle
    // (28 of 56).
    Image* track = Box(s, "Track", sw, {0.0f, 0.5f}, {28.0f, 0.0f}, {150.0f, 70.0f}, P.teal, 35.0f);
    Image* knob =
        Box(s, "Knob", track->GetGameObject(), {0.5f, 0.5f}, {0.0f, 0.0f}, {56.0f, 56.0f}, P.text, 28.0f);
    TextLabel* switchLabel = Label(s, "Switch Label", sw, {1.0f, 0.5f}, {-24.0f, 0.0f}, {250.0f, 80.0f},
                                   34.0f, P.text, HAlign::Right, true);

    // The counter, pressable only while the switch is on.
    Image* counterBack = Box(s, DemoScene::COUNTER_BUTTON, panel, {1.0f, 1.0f}, {-32.0f, -86.0f},
                             {460.0f, 120.0f}, P.coral, 24.0f);
    GameObject* counter = counterBack->GetGameObject();
    auto* counterButton = counter->AddComponent<Button>();
    TextLabel* counterLabel = Label(s, "Counter Label", counter, {0.5f, 0.5f}, {0.0f, 0.0f}, {440.0f, 100.0f},
                                    38.0f, P.text, HAlign::Center, true);
    counterLabel->outlineWidth = 2.0f;
    counterLabel->outlineColor = Shapes::Shade(P.coral, 0.6f);
    counter->AddComponent<DemoPressCounter>()->label = counterLabel;

    // Added only now, though its button was made earlier, because it needs the counter's button as
    // its target.
    auto* toggle = sw->AddComponent<DemoToggle>();
    toggle->target = counterButton;
    toggle->track = track;
    toggle->knob = knob;
    toggle->label = switchLabel;
    toggle->onColor = P.teal;
    toggle->offColor = P.steel;
    // Measured from the track's centre, 40 leaves 75 - 40 - 28 = 7 units between knob and end, the
    // same gap as above and below it: (70 - 56) / 2.
    toggle->knobTravel = 40.0f;

    // The bar, filling and emptying.
    Image* back = Box(s, "Fill Back", panel, {0.0f, 0.0f}, {32.0f, 44.0f}, {700.0f, 60.0f},
                      Shapes::Shade(P.panelEdge, 0.8f), 30.0f);
    GameObject* fillObject = s.CreateObject(DemoScene::FILL, back->GetGameObject());
    auto* fill = fillObject->AddComponent<Image>();
    // Insets the fill by 7 on each side of its back, which leaves a height of 60 - 14 = 46; the
    // radius of 23 is half of that and keeps the ends round.
    fill->Stretch(7.0f);
    fill->color = P.gold;
    fill->cornerRadius = 23.0f;
    fill->fillAmount = 0.0f;
    TextLabel* fillLabel = Label(s, "Fill Label", panel, {1.0f, 0.0f}, {-32.0f, 38.0f}, {240.0f, 72.0f},
                                 34.0f, P.text, HAlign::Right, true);
    // Sits on the panel and drives both the bar and its label, which have different parents.
    auto* bar = panel->AddComponent<DemoFillBar>();
    bar->fill = fill;
    bar->label = fillLabel;
}

}  // namespace

// Builds everything into a scene that the caller then owns. The canvas comes before the world
// because the coin counter made in the top bar is needed by the physics panel.
std::unique_ptr<Scene> DemoScene::Build() {
    auto scene = std::make_unique<Scene>("DemoScene");
    Scene& s = *scene;
    {
        // The inner braces end the batch once all objects exist, so the scene is returned with no
        // batch open on it.
        Scene::Batch batch(s);

        GameObject* cameraObject = s.CreateObject(CAMERA);
        cameraObject->tag = Camera::MAIN_CAMERA_TAG;
        // The camera looks along +z from -10. What is built here starts at the text depth of -0.5
        // and goes back to 3, so all of it lies in front of the camera.
        cameraObject->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
        auto* camera = cameraObject->AddComponent<Camera>();
        // Half the visible height. PX is derived from this value, so changing one without the
        // other would make world text the wrong size.
        camera->orthographicSize = 5.0f;
        camera->backgroundColor = P.sky;

        GameObject* canvas = s.CreateObject("UI Canvas");
        canvas->AddComponent<Canvas>();
        DemoCoins* coins = BuildTopBar(s, canvas);
        BuildUiPanel(s, canvas);

        GameObject* world = s.CreateObject("World");
        BuildPhysics(s, *world, coins);
        BuildFigure(s, *world);
        BuildParticles(s, *world);
        BuildAgent(s, *world);
    }
    return scene;
}
