// The mine is drawn from shapes and filled with the library's templates (effects, worker panels,
// loot); its sizes and curves come from the design data.
#include "content/MineBuilder.h"

#include <cmath>
#include <string>

#include "content/ContentLibrary.h"
#include "content/Design.h"
#include "content/MinerPose.h"
#include "content/OreShake.h"
#include "content/PlaySceneLayout.h"
#include "content/Pulse.h"
#include "content/Shapes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/TextRenderer.h"
#include "game/feedback/FeverManager.h"
#include "game/loot/LootTray.h"
#include "game/loot/LootableOre.h"
#include "game/loot/PoolAreaLayerSwapper.h"
#include "game/ui/FarmerUI.h"
#include "game/workers/FarmManager.h"
#include "game/workers/FarmerModel.h"
#include "game/workers/Miner.h"
#include "game/workers/Ore.h"
#include "game/world/DigLayer.h"
#include "game/world/DigManager.h"

using namespace PlaySceneLayout;

namespace {
// Lays out the mine as a stack of equal layers and then attaches the managers that run it.
// BuildUnderground calls BuildLayer for each index, which draws the rock and cover and, from layer
// 1 down, gives both sides a ledge and a miner; it ends by building the collect section, whose
// reference the caller passes to AddManagers. Positions are local to the layer or the miner, so
// moving a parent moves all it holds. Drawn shapes and colliders are separate objects that share
// numbers and must be changed together. The miners share one controller of each kind, and the
// effect and panel templates are pointed to in the content library.
std::shared_ptr<const AnimatorController> MinerController(const Design& d) {
    auto c = std::make_shared<AnimatorController>();
    c->AddFloat("digSpeedMultiplier", 1.0f);
    c->AddTrigger("LevelUp");
    // The strike is an event inside the looping clip, so a higher digSpeedMultiplier brings more
    // strikes as well as a faster swing. The event name must match the one that BuildMiner
    // subscribes to.
    c->AddState({.name = "Dig",
                 .clip = {.length = d.workers.digClipLength,
                          .loop = true,
                          .events = {{d.workers.strikeTime, "AnimEvent_OnRockHit"}}},
                 .speedParameter = "digSpeedMultiplier"});
    c->AddState({.name = "LevelUp", .clip = {.length = 0.6f, .loop = false}});
    // No source state is named, so the trigger can interrupt digging. The next transition leads
    // back to Dig when the 0.6 second clip has run out.
    c->AddTransition({.to = "LevelUp", .conditions = {{AnimatorConditionMode::If, "LevelUp"}}});
    c->AddTransition({.from = "LevelUp", .to = "Dig", .hasExitTime = true});
    return c;
}

// The counterpart for the ore: a hit plays a 0.22 second state and falls back to idle on its own,
// ready for the next strike.
std::shared_ptr<const AnimatorController> OreController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Hit");
    c->AddState({.name = "Idle", .clip = {.length = 1.0f, .loop = true}});
    c->AddState({.name = "Hit", .clip = {.length = 0.22f, .loop = false}});
    c->AddTransition({.to = "Hit", .conditions = {{AnimatorConditionMode::If, "Hit"}}});
    c->AddTransition({.from = "Hit", .to = "Idle", .hasExitTime = true});
    return c;
}

// Picks the first band that reaches down to the layer, so the bands must be sorted by lastLayer
// and there must be at least one. With bands ending at 3 and 7, layer 4 gets the second.
const Design::Band& BandOf(const Design& d, int layer) {
    for (const auto& b : d.mine.bands)
        if (b.lastLayer >= layer) return b;
    // Layers deeper than the last band keep using it: with bands ending at 3 and 7, layer 9 still
    // gets the one ending at 7.
    return d.mine.bands.back();
}

// Makes a collider with nothing drawn. Whatever the player sees at that spot is a separate shape,
// so a change of size must be made in both places.
void StaticBox(GameObject& parent, const std::string& name, glm::vec3 pos, glm::vec2 size) {
    GameObject& o = Shapes::Group(parent, name, pos);
    auto* box = o.AddComponent<BoxCollider>();
    box->size = size;
    box->friction = 0.6f;
    box->bounciness = 0.15f;
}
}  // namespace

// The two controllers are built once and shared by all miners and ores; the state of a running
// animation belongs to each Animator. The miner's controller is made from the parameter d and not
// from the member, so it does not depend on the order of the members.
MineBuilder::MineBuilder(Scene& s, const Design& d, const ContentLibrary& l)
    : scene(s), design(d), lib(l), minerController(MinerController(d)), oreController(OreController()) {}

// Returns the collect section because AddManagers needs it, so this has to run before that call.
GameObject& MineBuilder::BuildUnderground() {
    GameObject* underground = scene.CreateObject("Underground");
    for (int i = 0; i < design.mine.layerCount; ++i) BuildLayer(*underground, i);
    // Solid rock on down past the deepest layer, so the view never shows sky beneath the mine.
    const float bottom = LayerY(design.mine.layerCount - 1) - Half();
    // Eight layers' worth of rock, starting at the lower edge of the deepest layer. The shape is
    // placed by its centre, hence the half depth in its position.
    const float depth = design.mine.layerHeight * 8.0f;
    const Design::Band& last = BandOf(design, design.mine.layerCount - 1);
    Shapes::Rect(*underground, "Bedrock Below", {0, bottom - depth * 0.5f, Z_ROCK},
                 {WORLD_HALF_WIDTH * 2, depth}, Shapes::Shade(last.rock, 0.7f));
    return BuildCollectSection(*underground);
}

// Gives the centre of a layer, not its top, and deeper layers get smaller values. With a first
// layer at -2 and a height of 3, layer 2 is centred at -8.
float MineBuilder::LayerY(int i) const {
    return design.mine.firstLayerY - static_cast<float>(i) * design.mine.layerHeight;
}
// Because layers are placed by their centres, the top and bottom edges lie this far above and
// below local zero.
float MineBuilder::Half() const { return design.mine.layerHeight * 0.5f; }
// Miners stand here, relative to the layer.
float MineBuilder::FloorY() const { return -Half() + 0.75f; }

// Builds one layer around its own centre: scenery first, then the cover that hides it, then the
// two sides. DigLayer receives the cover and the sides as three separate groups, so each can be
// switched as a whole.
void MineBuilder::BuildLayer(GameObject& underground, int i) {
    const auto& p = design.palette;
    const Design::Band& band = BandOf(design, i);
    GameObject* layer = scene.CreateObject("Layer " + std::to_string(i), &underground);
    layer->GetTransform()->SetLocalPosition({0, LayerY(i), 0});
    auto* dig = layer->AddComponent<DigLayer>();

    // The rock band with the dark shaft down its middle and the ledges the miners stand on.
    Color rock = (i % 2 == 0) ? band.rock : Shapes::Shade(band.rock, 0.92f);
    Shapes::Rect(*layer, "Rock", {0, 0, Z_ROCK}, {WORLD_HALF_WIDTH * 2, design.mine.layerHeight}, rock);
    // The shaft is drawn over the rock through its z value, and odd layers are 2% lighter, so the
    // layers can be told apart inside the shaft too.
    Shapes::Rect(*layer, "Shaft", {0, 0, Z_SHAFT}, {SHAFT_HALF * 2, design.mine.layerHeight},
                 Shapes::Shade(p.shaft, 1.0f + 0.02f * static_cast<float>(i % 2)));
    // The scatter comes from remainders of the layer and pebble numbers instead of a random
    // source, so the mine looks the same on each start. In layer 1, pebble 0 gets x = -4 + 0.3 * 2
    // = -3.4 and y = 0.6 above the layer's bottom.
    for (int k = 0; k < 5; ++k) {
        float x = -4.0f + 2.0f * static_cast<float>(k) + 0.3f * static_cast<float>((i * 7 + k * 3) % 5);
        // A pebble that would fall into the shaft, or within 0.3 of its edge, is dropped and not
        // moved, so layers differ in how many they show.
        if (std::abs(x) < SHAFT_HALF + 0.3f) continue;
        float y = -Half() + 0.6f + 0.5f * static_cast<float>((i * 5 + k) % 5);
        Shapes::Circle(*layer, "Pebble", {x, y, Z_DECOR}, 0.08f + 0.03f * static_cast<float>(k % 3),
                       Shapes::Shade(rock, 0.8f));
    }
    for (int s = -1; s <= 1; s += 2) {
        // The wall collider is exactly one layer tall, so the walls of stacked layers join into
        // one and loot falling past cannot slip out between them.
        StaticBox(*layer, "Wall", {static_cast<float>(s) * WALL_X, 0, 0}, {0.2f, design.mine.layerHeight});
        // Timber props along the shaft.
        Shapes::Rect(*layer, "Prop", {static_cast<float>(s) * (SHAFT_HALF - 0.06f), 0, Z_SHAFT - 0.5f},
                     {0.12f, design.mine.layerHeight}, Color::FromHex("#5b3b22"));
    }
    // Depth marker on the shaft wall.
    auto* depth =
        Shapes::Group(*layer, "Depth", {0, Half() - 0.35f, Z_SHAFT - 0.6f}).AddComponent<TextRenderer>();
    // Counted from 1, so the top layer reads "10 m" and the one below it "20 m".
    depth->text = std::to_string((i + 1) * 10) + " m";
    depth->fontSize = 0.28f;
    depth->color = Color::White().WithAlpha(0.35f);

    // The earth that covers the layer until it is dug.
    GameObject& cover = Shapes::Group(*layer, "Cover", {0, 0, 0});
    // Slightly taller than the layer, by 0.01 at either end, so that no line of the rock behind
    // shows between two covered layers.
    Shapes::Rect(cover, "Earth", {0, 0, Z_COVER}, {WORLD_HALF_WIDTH * 2, design.mine.layerHeight + 0.02f},
                 p.earth);
    // The strip is 0.12 high and centred 0.06 below the layer's top, so its upper edge lies right
    // on the border.
    Shapes::Rect(cover, "Seam", {0, Half() - 0.06f, Z_COVER - 0.1f}, {WORLD_HALF_WIDTH * 2, 0.12f},
                 p.earthDark);
    // The same trick as for the pebbles with other factors. In layer 2, stone 1 lands at x = -4.2
    // + 1.4 + 0 = -2.8 and 1.4 above the bottom. No stone is skipped, as the cover hides the shaft
    // as well.
    for (int k = 0; k < 7; ++k) {
        float x = -4.2f + 1.4f * static_cast<float>(k) + 0.2f * static_cast<float>((i + k) % 3);
        float y = -Half() + 0.5f + 0.45f * static_cast<float>((i * 3 + k * 2) % 6);
        Shapes::Circle(cover, "Stone", {x, y, Z_COVER - 0.2f},
                       0.12f + 0.04f * static_cast<float>((k + i) % 3), Shapes::Shade(p.earthDark, 1.1f));
    }
    // The earth, the seam and the stones are children of this one object, so hiding it uncovers
    // the layer in one step.
    dig->digSection = &cover;

    GameObject& left = Shapes::Group(*layer, "Left Side", {0, 0, 0});
    GameObject& right = Shapes::Group(*layer, "Right Side", {0, 0, 0});
    // Both sides are set for the top layer too, where the groups stay empty, so DigLayer has an
    // object on each side in all layers.
    dig->leftSide = &left;
    dig->rightSide = &right;
    // The top layer gets neither ledges nor miners, which makes layer 1 the first with workers.
    if (i >= 1) {
        BuildLedge(left, rock, -1);
        BuildLedge(right, rock, +1);
        BuildMiner(left, i, -1);
        BuildMiner(right, i, +1);
    }
}

// The floor a miner stands on; part of its side, so an open layer without sides has none.
void MineBuilder::BuildLedge(GameObject& side, Color rock, int s) {
    const float sf = static_cast<float>(s);
    const float ledgeTop = FloorY();
    const float inner = SHAFT_HALF, outer = WORLD_HALF_WIDTH;
    // The ledge runs from the shaft's edge to the edge of the world, and sf mirrors it to the left
    // or right. With edges at 2 and 5 the centre is 3.5 and the width 3.
    const float cx = sf * (inner + outer) * 0.5f;
    // Centred 0.2 below the floor with a height of 0.4, so the upper edge is exactly where the
    // miner's feet are placed.
    Shapes::Rect(side, "Ledge", {cx, ledgeTop - 0.2f, Z_LEDGE}, {outer - inner, 0.4f},
                 Shapes::Shade(rock, 0.7f));
    Shapes::Rect(side, "Ledge Lip", {sf * (inner + 0.05f), ledgeTop - 0.2f, Z_LEDGE - 0.1f}, {0.1f, 0.4f},
                 Shapes::Shade(rock, 0.55f));
    // The collider repeats the position and size of the drawn ledge; if the two drift apart, loot
    // comes to rest above or inside the rock.
    StaticBox(side, "Ledge Body", {cx, ledgeTop - 0.2f, 0}, {outer - inner, 0.4f});
}

// Builds a miner with all that belongs to him: the fever aura, the mirrored model, the ore and the
// spawn point of his panel. The side s is -1 for left and +1 for right, and x positions are
// multiplied by it so that one set of numbers serves both. The ore and the panel hang on the miner
// and not on the model, so the model's mirroring does not reach them.
void MineBuilder::BuildMiner(GameObject& side, int layerIndex, int s) {
    const auto& p = design.palette;
    const float sf = static_cast<float>(s);
    GameObject* minerObject =
        scene.CreateObject(std::string(s < 0 ? "Miner L" : "Miner R") + std::to_string(layerIndex), &side);
    minerObject->GetTransform()->SetLocalPosition({sf * design.mine.minerX, FloorY(), Z_MINER});
    auto* miner = minerObject->AddComponent<Miner>();
    // At most one miner starts unlocked: the left one in layer 1, and then only if the design data
    // asks for it.
    miner->startUnlocked = design.workers.firstMinerUnlocked && layerIndex == 1 && s < 0;
    miner->buttonSpamMinInterval = design.workers.buttonSpamMinInterval;
    // The effect and the panel template below are pointers into the content library, so the
    // library must outlive the miners.
    miner->lvlUpEffect = &lib.levelUpEffect;
    auto* panel = minerObject->AddComponent<FarmerUI>();
    panel->farmerWorldCanvasTemplate = &lib.workerPanel;
    panel->rightSideOffsetZ = design.workers.rightSideOffsetZ;

    // Fever aura behind the miner: a breathing glow, turning rays and a ring of sparks that
    // circles the other way.
    GameObject& aura = Shapes::Group(*minerObject, "Fever Aura", {0, 0.8f, 0.5f});
    GameObject& rays = Shapes::Group(aura, "Rays", {0, 0, 0.02f});
    // Ten rays stand 36 degrees apart. An even number lets strong and faint rays alternate all the
    // way round without two alike meeting.
    constexpr int RAY_COUNT = 10;
    for (int i = 0; i < RAY_COUNT; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / RAY_COUNT;
        // The side vector is the direction turned by 90 degrees. It gives the ray a base 0.24 wide
        // across the centre, while the tip reaches out to 1.65.
        const glm::vec2 dir{std::cos(a), std::sin(a)}, side{-dir.y, dir.x};
        Shapes::Polygon(rays, "Ray", {0, 0, 0}, {side * 0.12f, dir * 1.65f, -side * 0.12f},
                        p.fever.WithAlpha(i % 2 ? 0.22f : 0.4f));
    }
    auto* turn = rays.AddComponent<Pulse>();
    turn->spin = 70.0f;
    turn->speed = 5.0f;
    turn->amount = 0.1f;
    Shapes::Circle(aura, "Glow", {0, 0, 0}, 1.0f, p.fever.WithAlpha(0.35f));
    Shapes::Ring(aura, "Rim", {0, 0, -0.01f}, 1.0f, 0.08f, p.fever.WithAlpha(0.8f));
    GameObject& sparks = Shapes::Group(aura, "Sparks", {0, 0, -0.02f});
    // Six sparks stand 60 degrees apart at a radius of 1.2, just outside the rim at 1.0, with
    // larger and smaller ones in turn.
    for (int i = 0; i < 6; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 6.0f;
        Shapes::Circle(sparks, "Spark", {std::cos(a) * 1.2f, std::sin(a) * 1.2f, 0}, i % 2 ? 0.06f : 0.09f,
                       Color::White().WithAlpha(0.85f));
    }
    auto* circle = sparks.AddComponent<Pulse>();
    circle->spin = -150.0f;
    circle->speed = 9.0f;
    circle->amount = 0.08f;
    // This pulse acts on the whole aura, on top of the ones that the rays and the sparks have for
    // themselves.
    aura.AddComponent<Pulse>()->speed = 14.0f;
    // The aura starts hidden and is handed to the miner, which holds the one pointer given out
    // here for showing it.
    aura.SetActive(false);
    miner->feverEffect = &aura;

    // The model faces its ore: the left miner looks right, the right one is mirrored.
    GameObject* model = scene.CreateObject("Model", minerObject);
    // For the left miner -sf is +1 and the model stays as drawn; for the right one it is -1 and
    // flips it. All parts below are therefore drawn facing right.
    model->GetTransform()->SetLocalScale({-sf, 1.0f, 1.0f});
    auto* fm = model->AddComponent<FarmerModel>();
    auto* anim = model->AddComponent<Animator>();
    anim->SetController(minerController);
    // The clip event is found by its name, so the string must equal the one in MinerController;
    // otherwise the pick swings without its strike reaching the model.
    anim->ClipEvent("AnimEvent_OnRockHit").Subscribe(fm, &FarmerModel::AnimEvent_OnRockHit);
    // The pose is given the same strike time as the clip, so the drawn blow and the hit fall
    // together. Its phase keeps the fraction of a sum: the left miner in layer 3 gets 1.146, so
    // 0.146, and the right one 0.716.
    auto* pose = model->AddComponent<MinerPose>();
    pose->strikeTime = design.workers.strikeTime;
    // Every miner his own style: neighbours and the layers above and below differ.
    pose->phase = std::fmod(0.382f * static_cast<float>(layerIndex) + (s < 0 ? 0.0f : 0.57f), 1.0f);
    fm->gearPerLevel = lib.gearTable;

    GameObject& body = Shapes::Group(*model, "Body", {0, 0, 0});
    // The head comes first: it is the body renderer that wears the roster's skin.
    Shapes::Circle(body, "Head", {0.02f, 1.42f, -0.02f}, 0.24f, Color::White(), 5);
    Shapes::Circle(body, "Eye", {0.13f, 1.45f, -0.03f}, 0.035f, Color::FromHex("#2b2118"), 6);
    Shapes::Rect(body, "Beard", {0.05f, 1.27f, -0.025f}, {0.3f, 0.09f}, Color::FromHex("#6b4423"), 6);
    // The cap is drawn from the anchor's origin upwards, so anything else hung on this anchor
    // should have its lower edge at zero to sit on the head in the same way.
    GameObject& headAnchor = Shapes::Group(body, "Head Anchor", {0.0f, 1.55f, -0.04f});
    Shapes::Polygon(headAnchor, "Cap", {0, 0, 0}, {{-0.24f, 0}, {0.24f, 0}, {0.18f, 0.14f}, {-0.18f, 0.14f}},
                    Color::FromHex("#b23a48"), 7);
    Shapes::Rounded(body, "Torso", {0, 0.85f, -0.01f}, {0.5f, 0.72f}, 0.14f, Color::FromHex("#3a6ea5"), 4);
    Shapes::Rect(body, "Strap", {0, 0.95f, -0.015f}, {0.5f, 0.1f}, Color::FromHex("#284b73"), 5);
    Shapes::Rect(body, "Belt", {0, 0.55f, -0.015f}, {0.52f, 0.09f}, Color::FromHex("#4a3320"), 5);
    Shapes::Rect(body, "Leg Back", {-0.12f, 0.25f, 0.01f}, {0.17f, 0.5f}, Color::FromHex("#2d3142"), 3);
    Shapes::Rect(body, "Leg Front", {0.12f, 0.25f, 0.0f}, {0.17f, 0.5f}, Color::FromHex("#3d4257"), 3);
    Shapes::Rect(body, "Boot", {0.17f, 0.04f, -0.01f}, {0.28f, 0.1f}, Color::FromHex("#2b2118"), 4);
    // The group's origin is the shoulder and its parts extend along x from there. Turning this one
    // object swings the sleeve, the glove and the pick together.
    GameObject& arm = Shapes::Group(body, "Arm", {0.05f, 1.05f, -0.06f});
    Shapes::Rect(arm, "Sleeve", {0.22f, 0, 0}, {0.44f, 0.15f}, Color::FromHex("#2f5d8c"), 8);
    Shapes::Circle(arm, "Glove", {0.45f, 0, -0.01f}, 0.1f, Color::FromHex("#e8b04f"), 9);
    // At the same spot as the glove, so a tool hung here starts in the fist. The starter pick's
    // handle runs from -0.05 to 0.65, with its head near the far end.
    GameObject& handAnchor = Shapes::Group(arm, "Hand Anchor", {0.45f, 0, -0.02f});
    GameObject& starter = Shapes::Group(handAnchor, "Starter Pick", {0, 0, 0});
    Shapes::Rect(starter, "Handle", {0.3f, 0, 0}, {0.7f, 0.07f}, Color::FromHex("#8b5a2b"), 10);
    Shapes::Polygon(starter, "Head", {0.62f, 0, -0.01f},
                    {{-0.05f, 0.02f}, {0.02f, 0.3f}, {0.06f, 0.0f}, {0.02f, -0.3f}, {-0.05f, -0.02f}},
                    Color::FromHex("#8d99ae"), 11);
    // The model gets the two anchors, while the pose gets the arm and the body: gear and movement
    // act on different objects and do not get in each other's way.
    fm->headTransform = &headAnchor;
    fm->handTransform = &handAnchor;
    pose->arm = arm.GetTransform();
    pose->body = body.GetTransform();

    // The ore node: a direct child of its worker, where the model's pick lands.
    GameObject* oreObject = scene.CreateObject("Ore", minerObject);
    // The position is relative to the miner, so his own x is taken off. With oreX 2 and minerX 3,
    // the left miner stands at -3, the ore is at +1 from him, and it ends up at -2.
    oreObject->GetTransform()->SetLocalPosition({sf * (design.mine.oreX - design.mine.minerX), 0.5f, 0.1f});
    auto* ore = oreObject->AddComponent<Ore>();
    ore->hitsToLoot = design.workers.hitsToLoot;
    ore->offset = {0.0f, 0.42f};
    oreObject->AddComponent<Animator>()->SetController(oreController);
    oreObject->AddComponent<OreShake>();
    // The miner learns of his ore through this list, so an ore made without this line would stand
    // there unworked.
    miner->farmables.push_back(ore);

    // The panel hangs on the ledge's face below the miner; floating texts rise from it.
    GameObject& spawn = Shapes::Group(*minerObject, "Panel Spawn", {-sf * 0.15f, -0.55f, Z_PANEL});
    // The spawn point lies 0.15 towards the shaft on both sides, since -sf is positive for the
    // left miner and negative for the right one. It is 0.55 below his feet, which is lower than
    // the ledge's 0.4 thickness.
    panel->farmerWorldCanvasSpawn = spawn.GetTransform();
}

// Builds the cavern in which loot is gathered: scenery, solid floor and walls, then two trigger
// areas, one for the finger and one for the pieces. It starts at the height of layer 3, and all
// its parts are local to it, so whoever moves the section moves the colliders along with the
// picture.
GameObject& MineBuilder::BuildCollectSection(GameObject& underground) {
    const auto& p = design.palette;
    const float h = design.mine.layerHeight;
    GameObject* section = scene.CreateObject("Collect Section", &underground);
    section->GetTransform()->SetLocalPosition({0, LayerY(3), 0});
    // Two layers tall: the one it stands at and the one above.
    Shapes::Rect(*section, "Cavern", {0, h * 0.5f, Z_DECOR - 0.5f}, {WORLD_HALF_WIDTH * 2, h * 2},
                 Shapes::Shade(p.earthDark, 0.75f));
    // Covers the same height as the cavern, from half a layer below the section's origin to one
    // and a half above, but just the width between the walls.
    Shapes::Rect(*section, "Back Wall", {0, h * 0.5f, Z_DECOR - 0.55f}, {WALL_X * 2, h * 2},
                 Shapes::Shade(p.earthDark, 0.55f));
    for (int k = 0; k < 6; ++k) {
        float x = -3.6f + 1.45f * static_cast<float>(k);
        // The lengths run 0.35, 0.71, 0.53 and then repeat, because (k * 5) % 3 gives 0, 2, 1.
        float len = 0.35f + 0.18f * static_cast<float>((k * 5) % 3);
        Shapes::Polygon(*section, "Stalactite", {x, h * 1.5f - 0.02f, Z_DECOR - 0.6f},
                        {{-0.18f, 0}, {0.18f, 0}, {0, -len}}, Shapes::Shade(p.earthDark, 0.9f));
    }
    Shapes::Circle(*section, "Lantern Glow", {0, h - 0.6f, Z_DECOR - 0.65f}, 0.45f,
                   p.accent.WithAlpha(0.18f));
    Shapes::Circle(*section, "Lantern", {0, h - 0.6f, Z_DECOR - 0.7f}, 0.14f, Color::FromHex("#ffe8a3"));
    // Reaches from h - 0.7, inside the lantern, up to 1.5 * h + 0.1, just past the cavern's top,
    // so neither end shows a gap.
    Shapes::Rect(*section, "Lantern Cord", {0, h * 1.25f - 0.3f, Z_DECOR - 0.68f}, {0.03f, h * 0.5f + 0.8f},
                 Color::FromHex("#3a2a1f"));
    Color wood = Color::FromHex("#a0662e");
    // The tray's upper surface. The tray, its collider and both trigger areas are placed from this
    // value, so changing it moves them together.
    float floorTop = -Half() + 0.7f;
    Shapes::Rect(*section, "Tray", {0, floorTop - 0.25f, Z_LEDGE}, {WALL_X * 2, 0.5f}, wood);
    Shapes::Rect(*section, "Tray Edge", {0, floorTop - 0.03f, Z_LEDGE - 0.1f}, {WALL_X * 2, 0.06f},
                 Shapes::Shade(wood, 1.3f));
    Shapes::Rect(*section, "Tray Left", {-WALL_X + 0.05f, floorTop + 0.2f, Z_LEDGE - 0.2f}, {0.14f, 0.9f},
                 Shapes::Shade(wood, 0.8f));
    Shapes::Rect(*section, "Tray Right", {WALL_X - 0.05f, floorTop + 0.2f, Z_LEDGE - 0.2f}, {0.14f, 0.9f},
                 Shapes::Shade(wood, 0.8f));
    Shapes::Rect(*section, "Bedrock", {0, -Half() + 0.2f, Z_LEDGE + 0.1f}, {WORLD_HALF_WIDTH * 2, 0.45f},
                 Shapes::Shade(p.earthDark, 0.8f));
    auto* hint =
        Shapes::Group(*section, "Hint", {0, floorTop + 1.6f, Z_DECOR - 1.0f}).AddComponent<TextRenderer>();
    hint->text = "SWIPE HERE TO COLLECT";
    hint->fontSize = 0.32f;
    hint->style.bold = true;
    hint->color = Color::White().WithAlpha(0.4f);

    // The same centre and size as the drawn tray, so pieces rest on the visible wood.
    StaticBox(*section, "Tray Floor", {0, floorTop - 0.25f, 0}, {WALL_X * 2, 0.5f});
    // The side walls span both layers of the cavern, so a heap cannot spill sideways below the
    // cavern's top.
    StaticBox(*section, "Tray Wall L", {-WALL_X, h * 0.5f, 0}, {0.2f, h * 2});
    StaticBox(*section, "Tray Wall R", {WALL_X, h * 0.5f, 0}, {0.2f, h * 2});

    // Where a finger must go down to loot: the lower part of the section.
    GameObject& floor = Shapes::Group(*section, "Collect Floor", {0, floorTop + 0.6f, 0});
    // The layer sets this pad apart from other colliders, so a touch can be tested against it
    // alone.
    floor.layer = Layers::NameToLayer(COLLECT_FLOOR_LAYER);
    auto* pad = floor.AddComponent<BoxCollider>();
    // A trigger, because a solid box here would hold falling pieces above the tray.
    pad->isTrigger = true;
    // Centred 0.6 above the tray's surface, the pad covers 0.7 below it to 1.9 above, so a finger
    // on the tray's front counts as well.
    pad->size = {WALL_X * 2, 2.6f};

    // The trigger volume that makes pieces collectable.
    // Tall enough for a good heap: pieces pushed out over its top leave the area and go.
    GameObject& area = Shapes::Group(*section, "Collect Area", {0, floorTop + 1.25f, 0});
    auto* vol = area.AddComponent<BoxCollider>();
    vol->isTrigger = true;
    // The walls are 0.2 thick and centred on WALL_X, so taking off 0.2 makes the volume end at
    // their inner faces. Its lower edge lies on the tray's surface and its top 2.5 above.
    vol->size = {WALL_X * 2 - 0.2f, 2.5f};
    auto* swapper = area.AddComponent<PoolAreaLayerSwapper>();
    // The mask is built from the name that LootableOre declares, so the swapper and the loot agree
    // on the layer.
    swapper->lootable = Layers::GetMask(LootableOre::LOOTABLE_LAYER);
    // What lies in the tray when the game closes is there again at the next start.
    area.AddComponent<LootTray>();
    return *section;
}

// Puts the three managers on one object and fills them from the design data and the library. It
// needs the section returned by BuildUnderground, and the library must stay alive because
// DigManager keeps pointers into it.
void MineBuilder::AddManagers(GameObject& managers, GameObject& collect) {
    auto* farm = managers.AddComponent<FarmManager>();
    farm->farmerMaterials = lib.skins;
    farm->maxFarmerLevel = design.workers.maxFarmerLevel;
    farm->xpToLevelUpEquation = design.workers.xpToLevelUp;
    farm->costToBuyEquation = design.workers.costToBuy;
    farm->speedEquation = design.workers.speed;
    auto* dig = managers.AddComponent<DigManager>();
    dig->lootableWrapper = &lib.lootWrapper;
    dig->digEffect = &lib.digEffect;
    dig->digEffectOffset = {design.mine.digEffectOffset[0], design.mine.digEffectOffset[1],
                            design.mine.digEffectOffset[2]};
    dig->digCostEquation = design.mine.digCost;
    // The loop variable is a reference, so the stored addresses point at the library's own bands
    // and not at copies that end with the loop. The list of bands must not grow or shrink
    // afterwards, or the pointers would dangle.
    for (const auto& b : lib.bands) dig->worldDigLayerData.push_back(&b.range);
    // DigManager gets the section's transform, through which it can reach the tray and its trigger
    // areas as one piece.
    dig->collectSection = collect.GetTransform();
    auto* fever = managers.AddComponent<FeverManager>();
    fever->feverBuffer = design.fever.feverBuffer;
    fever->speedMultiplier = design.fever.speedMultiplier;
    fever->feverDuration = design.fever.feverDuration;
}
