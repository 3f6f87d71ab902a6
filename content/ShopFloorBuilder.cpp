// Shop floors drawn from shapes, their colours and names from the design's floor entries.
#include "content/ShopFloorBuilder.h"

#include <string>

#include "content/ContentLibrary.h"
#include "content/Design.h"
#include "content/Shapes.h"
#include "content/ShopPayoutEffect.h"
#include "content/ShopkeeperPose.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/workers/CashRegister.h"
#include "game/workers/FarmerModel.h"
#include "game/world/Shopkeeper.h"
#include "game/world/SurfaceLayer.h"

namespace {
// Depths of a floor's parts, back to front (the camera looks along +z).
constexpr float Z_WALL = 8.6f;
// Many parts shift their own pieces by a few hundredths, less than the gap to the next depth: the
// window's mullion lands at 8.42, still behind the shelves at 8.3. Keep that margin when adding a
// depth.
constexpr float Z_WINDOW = 8.45f;
constexpr float Z_SHELF = 8.3f;
constexpr float Z_FRAME = 8.2f;
constexpr float Z_TUBE = 7.8f;
constexpr float Z_LAMP = 7.5f;
constexpr float Z_KEEPER = 7.0f;
constexpr float Z_COUNTER = 6.6f;
constexpr float Z_REGISTER = 6.4f;
constexpr float Z_PLANT = 6.2f;
// Far in front of the floor's other parts, so the pay-out texts are not covered by them.
constexpr float Z_TEXT = -1.0f;
// Keeper and register stand 1.0 apart, both within the counter, which spans x -3.45 to -0.95.
constexpr float KEEPER_X = -2.35f;
constexpr float REGISTER_X = -1.35f;
// The centre of the top board, not its surface: the board is 0.12 thick, so things stand on it at
// COUNTER_TOP + 0.06 = 1.18.
constexpr float COUNTER_TOP = 1.12f;
const Color WOOD = Color::FromHex("#9c6b3c");
const Color GLASS = Color::FromHex("#bfe6f5");

// The clips carry just a length and a loop flag. The visible motion comes from ShopkeeperPose,
// which compares the current state's hash with that of "Celebrate" and reads the normalized time,
// so renaming that state here alone would stop the hop.
std::shared_ptr<const AnimatorController> KeeperController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger(Shopkeeper::CELEBRATE_TRIGGER);
    c->AddState({.name = "Idle", .clip = {.length = 2.0f, .loop = true}});
    c->AddState({.name = "Celebrate", .clip = {.length = 0.7f, .loop = false}});
    c->AddTransition(
        {.to = "Celebrate", .conditions = {{AnimatorConditionMode::If, Shopkeeper::CELEBRATE_TRIGGER}}});
    // No condition, just an exit time: the celebration plays out its clip and then falls back to
    // idle by itself.
    c->AddTransition({.from = "Celebrate", .to = "Idle", .hasExitTime = true});
    return c;
}

// Goods on the shelves: the mine's gems in the band colours, a few to a board.
void Goods(GameObject& parent, float y, const Design& d, int seed) {
    // The seed shifts where the colours start: with three bands and seed 1 the five gems take
    // bands 1, 2, 0, 1, 2. The design needs at least one band, as the remainder is taken by their
    // count.
    for (int k = 0; k < 5; ++k) {
        const auto& band =
            d.mine.bands[static_cast<size_t>((k + seed) % static_cast<int>(d.mine.bands.size()))];
        const float x = -1.0f + 0.5f * static_cast<float>(k);
        // The gem's lowest points lie 0.1 under its centre, at y + 0.04, which is the upper edge
        // of the 0.08 thick board centred on y, so it rests on the board.
        Shapes::Polygon(parent, "Gem", {x, y + 0.14f, -0.02f},
                        {{0, 0.14f}, {0.11f, 0.04f}, {0.07f, -0.1f}, {-0.07f, -0.1f}, {-0.11f, 0.04f}},
                        band.loot, 3);
        Shapes::Circle(parent, "Glint", {x - 0.03f, y + 0.19f, -0.03f}, 0.025f, band.oreHighlight, 4);
    }
}
}  // namespace

// Scene, design and library are kept by reference and must outlive the builder. The controller is
// made once here and shared by the keepers of all floors built.
ShopFloorBuilder::ShopFloorBuilder(Scene& s, const Design& d, const ContentLibrary& l)
    : scene(s), design(d), lib(l), keeperController(KeeperController()) {}

// Index picks the floor's design entry unchecked, so it must be below the number of floors. The
// register is made before the shopkeeper, who needs it as a workplace, and the layer is handed on
// to the later steps, which fill in its decorations and roof.
ShopFloorBuilder::Built ShopFloorBuilder::Build(GameObject& building, int index, const LootableData* shop) {
    const Design::Floor& f = design.surface.floors[static_cast<size_t>(index)];
    const float h = design.surface.floorHeight;
    const float w = design.surface.buildingHalfWidth;
    GameObject* floor = scene.CreateObject("Floor " + std::to_string(index), &building);
    // Floors stack by index: floor 2 starts at twice the floor height, and everything below is
    // placed relative to that base.
    floor->GetTransform()->SetLocalPosition({0, h * static_cast<float>(index), 0});
    auto* layer = floor->AddComponent<SurfaceLayer>();
    Built built;
    built.floor = layer;

    // Shell: wall, wainscot, pillars, floor slab and ceiling beam.
    Shapes::Rect(*floor, "Wall", {0, h * 0.5f, Z_WALL}, {w * 2, h}, f.wall);
    Shapes::Rect(*floor, "Wainscot", {0, 0.5f, Z_WALL - 0.02f}, {w * 2, 0.8f}, Shapes::Shade(f.wall, 0.9f));
    Shapes::Rect(*floor, "Chair Rail", {0, 0.92f, Z_WALL - 0.03f}, {w * 2, 0.06f},
                 Shapes::Shade(f.trim, 1.1f));
    // One pillar at each end; its centre sits half its width inside the wall's edge, so its outer
    // side is flush with it.
    for (int s = -1; s <= 1; s += 2)
        Shapes::Rect(*floor, "Pillar", {static_cast<float>(s) * (w - 0.12f), h * 0.5f, Z_FRAME}, {0.24f, h},
                     f.trim);
    // The slab reaches from 0 to 0.16, and its upper edge is the ground the shopkeeper and the
    // plant pots stand on.
    Shapes::Rect(*floor, "Floor Slab", {0, 0.08f, Z_FRAME}, {w * 2 + 0.2f, 0.16f},
                 Shapes::Shade(f.trim, 0.6f));
    // The beam's upper edge is exactly at h, where the next floor's slab or this floor's roof
    // begins.
    Shapes::Rect(*floor, "Ceiling Beam", {0, h - 0.09f, Z_FRAME}, {w * 2 + 0.2f, 0.18f},
                 Shapes::Shade(f.trim, 0.75f));

    // The shop window on the right.
    Shapes::Rect(*floor, "Window Frame", {2.25f, 1.95f, Z_WINDOW}, {2.6f, 1.5f}, Shapes::Shade(f.trim, 0.9f));
    // The glass is 0.2 smaller than the frame both ways and slightly nearer, which leaves a 0.1
    // rim of frame visible around it.
    Shapes::Rect(*floor, "Window Glass", {2.25f, 1.95f, Z_WINDOW - 0.01f}, {2.4f, 1.3f}, GLASS);
    Shapes::Polygon(*floor, "Window Shine", {2.25f, 1.95f, Z_WINDOW - 0.02f},
                    {{-1.1f, -0.45f}, {-0.75f, -0.45f}, {-0.15f, 0.6f}, {-0.5f, 0.6f}},
                    Color::White().WithAlpha(0.4f));
    Shapes::Rect(*floor, "Mullion", {2.25f, 1.95f, Z_WINDOW - 0.03f}, {0.06f, 1.3f},
                 Shapes::Shade(f.trim, 0.9f));

    // The counter with the cash register on it.
    Shapes::Rect(*floor, "Counter", {-2.2f, 0.64f, Z_COUNTER}, {2.5f, 0.96f}, WOOD);
    Shapes::Rect(*floor, "Counter Panel", {-2.2f, 0.6f, Z_COUNTER - 0.01f}, {2.2f, 0.6f},
                 Shapes::Shade(WOOD, 0.85f));
    Shapes::Rect(*floor, "Counter Top", {-2.2f, COUNTER_TOP, Z_COUNTER - 0.02f}, {2.7f, 0.12f},
                 Shapes::Shade(WOOD, 1.25f));
    GameObject* till = scene.CreateObject("Cash Register", floor);
    // The register's origin is its base on the counter's surface, so its pieces are placed upwards
    // from there.
    till->GetTransform()->SetLocalPosition({REGISTER_X, COUNTER_TOP + 0.06f, Z_REGISTER});
    auto* cashRegister = till->AddComponent<CashRegister>();
    cashRegister->hitsToLoot = design.surface.registerHitsToLoot;
    Shapes::Rounded(*till, "Register Body", {0, 0.2f, 0}, {0.56f, 0.38f}, 0.06f, Color::FromHex("#4a4e69"),
                    1);
    Shapes::Rect(*till, "Register Display", {0.02f, 0.46f, -0.01f}, {0.32f, 0.14f}, Color::FromHex("#80ed99"),
                 2);
    Shapes::Rect(*till, "Register Drawer", {0, 0.03f, -0.01f}, {0.6f, 0.08f}, Color::FromHex("#22223b"), 2);
    for (int k = 0; k < 3; ++k)
        Shapes::Circle(*till, "Key", {-0.14f + 0.14f * static_cast<float>(k), 0.24f, -0.02f}, 0.035f,
                       Color::FromHex("#f2e9e4"), 3);
    auto* payout = till->AddComponent<ShopPayoutEffect>();
    // The effect listens to this register. Its burst points into the library, so the library has
    // to stay alive as long as the floor does.
    payout->cashRegister = cashRegister;
    payout->burst = &lib.payoutBurst;
    // The burst is handed back to the pool 0.2 seconds after the design's effect time: a design
    // value of 1.2 gives 1.4.
    payout->lifetime = design.surface.payoutEffectLifetime + 0.2f;

    // The register must already carry its CashRegister here, since BuildShopkeeper looks that
    // component up.
    layer->myShopkeeper = BuildShopkeeper(*floor, index, *till, shop).GetComponent<Shopkeeper>();
    BuildDecorations(*floor, *layer, index);
    BuildRoof(*floor, *layer, index);
    // On upper floors the tube pointers in the result stay null, so callers must check them.
    if (index == 0) BuildTube(*floor, built);

    GameObject* canvas = scene.CreateObject("Shop Canvas", floor);
    canvas->GetTransform()->SetLocalPosition({REGISTER_X, COUNTER_TOP + 0.9f, Z_TEXT});
    // Scaled by 0.01, the 400 by 200 canvas covers 4 by 2 units of the floor, centred above the
    // register.
    canvas->GetTransform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    auto* c = canvas->AddComponent<Canvas>();
    c->renderMode = CanvasRenderMode::WorldSpace;
    c->size = {400, 200};
    built.textCanvas = canvas->GetTransform();
    return built;
}

// The object gets the behaviour (Shopkeeper, Animator, pose) and a child "Model" gets the looks,
// so the figure can be scaled and moved without shifting the shopkeeper itself.
GameObject& ShopFloorBuilder::BuildShopkeeper(GameObject& floor, int index, GameObject& cashRegister,
                                              const LootableData* shop) {
    const Design::Floor& f = design.surface.floors[static_cast<size_t>(index)];
    GameObject* o = scene.CreateObject("Shopkeeper " + std::to_string(index), &floor);
    // The feet stand on the slab's upper edge, and the depth is behind the counter, which hides
    // the legs.
    o->GetTransform()->SetLocalPosition({KEEPER_X, 0.16f, Z_KEEPER});
    auto* keeper = o->AddComponent<Shopkeeper>();
    keeper->maxLevel = f.shopkeeper.maxLevel;
    keeper->startUnlocked = f.shopkeeper.startUnlocked;
    // A null shop falls back to the library's entry for the same index, which must then exist.
    // Either way a pointer is stored, so the data must outlive the keeper.
    keeper->lootableData = shop ? shop : &lib.shopData[static_cast<size_t>(index)];
    keeper->farmables.push_back(cashRegister.GetComponent<CashRegister>());
    // The pose added next looks this Animator up on the same object when it starts.
    o->AddComponent<Animator>()->SetController(keeperController);
    auto* pose = o->AddComponent<ShopkeeperPose>();

    GameObject* model = scene.CreateObject("Model", o);
    // A little larger than a miner: seen from farther off, over a counter.
    model->GetTransform()->SetLocalScale({1.2f, 1.2f, 1.0f});
    model->AddComponent<FarmerModel>();
    // The pose overwrites the body's local y every frame, so the body must rest at 0 here; any
    // height offset belongs on the model.
    GameObject& body = Shapes::Group(*model, "Body", {0, 0, 0});
    // The head comes first: it is the body renderer that wears the roster's skin.
    Shapes::Circle(body, "Head", {0, 1.52f, -0.02f}, 0.23f, Color::White(), 5);
    Shapes::Circle(body, "Eye L", {0.07f, 1.55f, -0.03f}, 0.03f, Color::FromHex("#2b2118"), 6);
    Shapes::Circle(body, "Eye R", {-0.07f, 1.55f, -0.03f}, 0.03f, Color::FromHex("#2b2118"), 6);
    Shapes::Polygon(body, "Smile", {0, 1.44f, -0.03f}, {{-0.07f, 0.02f}, {0.07f, 0.02f}, {0, -0.03f}},
                    Color::FromHex("#8c2f39"), 6);
    Shapes::Polygon(body, "Hair", {0, 1.62f, -0.025f},
                    {{-0.24f, 0}, {0.24f, 0}, {0.16f, 0.14f}, {-0.16f, 0.14f}}, Color::FromHex("#4a2c1a"), 7);
    Shapes::Rounded(body, "Shirt", {0, 1.0f, 0}, {0.56f, 0.72f}, 0.16f, Color::FromHex("#f8f9fa"), 3);
    Shapes::Rounded(body, "Apron", {0, 0.92f, -0.01f}, {0.44f, 0.6f}, 0.08f, f.shopkeeper.apron, 4);
    Shapes::Rect(body, "Bow Tie", {0, 1.3f, -0.015f}, {0.16f, 0.07f}, Shapes::Shade(f.trim, 1.0f), 5);
    Shapes::Rect(body, "Legs", {0, 0.35f, 0.01f}, {0.36f, 0.7f}, Color::FromHex("#2d3142"), 2);
    // Index 0 is the left arm (s = -1) and index 1 the right, matching the pose's fields below.
    Transform* arms[2] = {nullptr, nullptr};
    for (int s = -1; s <= 1; s += 2) {
        const float sf = static_cast<float>(s);
        // The group's origin is the shoulder, and sleeve and hand hang below it. Turning the group
        // therefore swings the whole arm about the shoulder.
        GameObject& arm = Shapes::Group(body, s < 0 ? "Arm L" : "Arm R", {sf * 0.26f, 1.26f, -0.02f});
        Shapes::Rect(arm, "Sleeve", {0, -0.2f, 0}, {0.13f, 0.42f}, Color::FromHex("#e9ecef"), 6);
        Shapes::Circle(arm, "Hand", {0, -0.42f, -0.005f}, 0.07f, Color::FromHex("#f1c27d"), 7);
        arms[s < 0 ? 0 : 1] = arm.GetTransform();
    }
    pose->body = body.GetTransform();
    pose->leftArm = arms[0];
    pose->rightArm = arms[1];
    return *o;
}

// Makes one group per decoration and hands the five to the layer, so that a single object stands
// for all shapes of a decoration.
void ShopFloorBuilder::BuildDecorations(GameObject& floor, SurfaceLayer& layer, int index) {
    const Design::Floor& f = design.surface.floors[static_cast<size_t>(index)];
    const float h = design.surface.floorHeight;

    // 1: shelves of gems behind the counter.
    GameObject& shelves = Shapes::Group(floor, "Shelves", {-2.3f, 0, Z_SHELF});
    // The boards sit at heights 1.55 and 2.17. Adding k and index into the seed shifts the gem
    // colours by one from board to board and from floor to floor.
    for (int k = 0; k < 2; ++k) {
        const float y = 1.55f + 0.62f * static_cast<float>(k);
        Shapes::Rect(shelves, "Board", {0, y, 0}, {2.5f, 0.08f}, Shapes::Shade(WOOD, 0.9f), 2);
        Goods(shelves, y, design, k + index);
    }
    // 2: the sign with the shop's name.
    GameObject& sign = Shapes::Group(floor, "Sign", {-2.2f, h - 0.5f, Z_FRAME - 0.1f});
    Shapes::Rounded(sign, "Board", {0, 0, 0}, {2.6f, 0.46f}, 0.08f, f.trim, 1);
    Shapes::Rounded(sign, "Inlay", {0, 0, -0.01f}, {2.44f, 0.32f}, 0.06f, Shapes::Shade(f.trim, 0.8f), 2);
    auto* name = Shapes::Group(sign, "Name", {0, 0, -0.02f}).AddComponent<TextRenderer>();
    name->text = f.name;
    name->fontSize = 0.26f;
    name->color = Color::FromHex("#fff3c4");
    name->style.bold = true;
    // 3: two pendant lamps.
    GameObject& lamps = Shapes::Group(floor, "Lamps", {0, 0, Z_LAMP});
    for (float x : {-0.45f, 1.5f}) {
        // The cord runs from h - 0.65 to h - 0.15: its upper end overlaps the ceiling beam by 0.03
        // and its lower end is covered by the shade, so no gap shows.
        Shapes::Rect(lamps, "Cord", {x, h - 0.4f, 0}, {0.03f, 0.5f}, Color::FromHex("#333333"), 1);
        Shapes::Polygon(lamps, "Shade", {x, h - 0.7f, -0.01f},
                        {{-0.2f, 0}, {0.2f, 0}, {0.08f, 0.16f}, {-0.08f, 0.16f}}, Shapes::Shade(f.trim, 1.1f),
                        2);
        // Order 0 and the larger depth keep the halo behind the cord, shade and bulb.
        Shapes::Circle(lamps, "Glow", {x, h - 0.76f, 0.01f}, 0.32f,
                       Color::FromHex("#fff3b0").WithAlpha(0.35f), 0);
        Shapes::Circle(lamps, "Bulb", {x, h - 0.73f, -0.02f}, 0.07f, Color::FromHex("#fff3b0"), 3);
    }
    // 4: a striped awning over the window.
    GameObject& awning = Shapes::Group(floor, "Awning", {2.25f, 2.84f, Z_FRAME - 0.15f});
    for (int k = 0; k < 6; ++k) {
        // Six stripes of 0.4667 cover about 2.8, from -1.4 to 1.4 around the window's centre, a
        // little wider than its 2.6 frame.
        const float x0 = -1.4f + 0.4667f * static_cast<float>(k), x1 = x0 + 0.4667f;
        Shapes::Polygon(awning, "Stripe", {0, 0, 0},
                        {{x0, 0.22f}, {x1, 0.22f}, {x1 + 0.05f, -0.18f}, {x0 + 0.05f, -0.18f}},
                        k % 2 == 0 ? f.awning : Color::FromHex("#fdfcdc"), 1);
        // Uses the same parity of k as the stripe, so the rounded end matches the stripe it hangs
        // from.
        Shapes::Circle(awning, "Scallop", {(x0 + x1) * 0.5f + 0.05f, -0.18f, -0.01f}, 0.12f,
                       k % 2 == 0 ? f.awning : Color::FromHex("#fdfcdc"), 2);
    }
    // 5: potted plants at both ends.
    GameObject& plants = Shapes::Group(floor, "Plants", {0, 0, Z_PLANT});
    for (float x : {-3.7f, 3.65f}) {
        // The pot's outline starts at its base, which puts it on the slab's upper edge at 0.16.
        Shapes::Polygon(plants, "Pot", {x, 0.16f, 0},
                        {{-0.2f, 0.36f}, {0.2f, 0.36f}, {0.14f, 0}, {-0.14f, 0}}, Color::FromHex("#c8553d"),
                        2);
        Shapes::Circle(plants, "Leaf A", {x, 0.75f, 0.01f}, 0.24f, Color::FromHex("#52b788"), 1);
        Shapes::Circle(plants, "Leaf B", {x - 0.16f, 0.62f, 0.005f}, 0.17f, Color::FromHex("#40916c"), 1);
        Shapes::Circle(plants, "Leaf C", {x + 0.16f, 0.64f, 0.005f}, 0.18f, Color::FromHex("#2d6a4f"), 1);
    }
    // The order follows the numbering above; a new decoration needs its place in this list, not
    // just its shapes.
    layer.levelUnlocks = {&shelves, &sign, &lamps, &awning, &plants};
}

// The roof starts at height h, in the space the next floor would occupy, so it is kept in one
// group that the layer can treat as a whole.
void ShopFloorBuilder::BuildRoof(GameObject& floor, SurfaceLayer& layer, int index) {
    const Design::Floor& f = design.surface.floors[static_cast<size_t>(index)];
    const float h = design.surface.floorHeight;
    const float w = design.surface.buildingHalfWidth;
    GameObject& roof = Shapes::Group(floor, "Roof", {0, h, Z_FRAME});
    Shapes::Rect(roof, "Parapet", {0, 0.14f, 0}, {w * 2 + 0.3f, 0.28f}, f.trim, 1);
    Shapes::Rect(roof, "Coping", {0, 0.3f, -0.01f}, {w * 2 + 0.45f, 0.07f}, Shapes::Shade(f.trim, 1.25f), 2);
    // A water tank on stilts and an aerial.
    for (float x : {-3.25f, -2.55f})
        Shapes::Rect(roof, "Stilt", {x, 0.55f, 0.02f}, {0.07f, 0.5f}, Color::FromHex("#5c4033"), 0);
    // The tank's lower edge is at 0.74 while the stilts reach 0.8 behind it, so they join without
    // a gap.
    Shapes::Rounded(roof, "Tank", {-2.9f, 1.05f, 0}, {0.95f, 0.62f}, 0.12f, Color::FromHex("#8d6e63"), 1);
    Shapes::Rect(roof, "Tank Band", {-2.9f, 1.05f, -0.01f}, {0.95f, 0.06f}, Color::FromHex("#5c4033"), 2);
    Shapes::Rect(roof, "Aerial", {3.1f, 0.8f, 0.01f}, {0.05f, 0.95f}, Color::FromHex("#6c757d"), 0);
    Shapes::Rect(roof, "Aerial Bar", {3.1f, 1.1f, 0.0f}, {0.5f, 0.04f}, Color::FromHex("#6c757d"), 1);
    Shapes::Circle(roof, "Aerial Light", {3.1f, 1.3f, -0.01f}, 0.06f, Color::FromHex("#ff595e"), 2);
    layer.ceilingProps = &roof;
}

// The glass and rings scale with the floor height, the glass covering 0.22 h to 0.88 h. The funnel
// hangs a fixed distance from the ceiling and the pot stands on the slab.
void ShopFloorBuilder::BuildTube(GameObject& floor, Built& built) {
    const float h = design.surface.floorHeight;
    GameObject& tube = Shapes::Group(floor, "Coin Tube", {0, 0, Z_TUBE});
    Shapes::Rect(tube, "Glass", {0, h * 0.55f, 0}, {0.36f, h * 0.66f}, GLASS.WithAlpha(0.55f), 1);
    Shapes::Rect(tube, "Shine", {-0.08f, h * 0.55f, -0.01f}, {0.05f, h * 0.62f},
                 Color::White().WithAlpha(0.6f), 2);
    for (float y : {h * 0.25f, h * 0.55f, h * 0.85f})
        Shapes::Rect(tube, "Ring", {0, y, -0.02f}, {0.44f, 0.07f}, Color::FromHex("#d4a017"), 3);
    Shapes::Polygon(tube, "Funnel", {0, h - 0.42f, -0.02f},
                    {{-0.45f, 0.24f}, {0.45f, 0.24f}, {0.18f, 0}, {-0.18f, 0}}, Color::FromHex("#d4a017"), 3);
    Shapes::Polygon(tube, "Pot", {0, 0.16f, -0.03f}, {{-0.5f, 0.62f}, {0.5f, 0.62f}, {0.38f, 0}, {-0.38f, 0}},
                    Color::FromHex("#b08968"), 4);
    Shapes::Rect(tube, "Pot Rim", {0, 0.8f, -0.04f}, {1.1f, 0.1f}, Color::FromHex("#7f5539"), 5);
    // The coins lie between the pot and its rim in depth, so the rim covers their lower part and
    // they seem to fill the pot. Every second coin is 0.04 higher, for an uneven heap.
    for (int k = 0; k < 5; ++k)
        Shapes::Circle(
            tube, "Coin",
            {-0.3f + 0.15f * static_cast<float>(k), 0.86f + 0.04f * static_cast<float>(k % 2), -0.035f},
            0.09f, design.palette.accent, 4);
    // Three empty markers for the way down the tube: in the funnel, halfway, and just under the
    // pot's rim. At -0.05 they are nearer than the tube's own shapes.
    built.tubeMouth = Shapes::Group(tube, "Mouth", {0, h - 0.2f, -0.05f}).GetTransform();
    built.tubeMidway = Shapes::Group(tube, "Midway", {0, h * 0.5f, -0.05f}).GetTransform();
    built.tubePot = Shapes::Group(tube, "Pot Point", {0, 0.75f, -0.05f}).GetTransform();
}
