/*
 * Turns a Design into the templates, materials and data tables that the game's objects are spawned
 * from. The constructor runs the builders once. A Template pairs a name with a function that adds
 * components and child shapes to a root object, so the models and effects described here take form
 * in a scene when that function runs, not when the library is built. The functions carry copies of
 * the design values they use, while the tables and the loot template point at the library's own
 * members. For keeps one library per Design, which gives those pointers a lasting home.
 */
#include "content/ContentLibrary.h"

#include <cmath>
#include <map>

#include "content/CrowdModels.h"
#include "content/Shapes.h"
#include "content/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/CircleRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/PolygonRenderer.h"
#include "engine/render/RectRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextLabel.h"
#include "game/loot/LootableOre.h"
#include "game/loot/ParticleAttractor.h"

namespace {
constexpr float PI = 3.14159265f;

// Settings for one burst of particles. Callers name just the fields they change, in the order
// declared here, as designated initialisers require; the rest keep these defaults, such as a full
// circle of spread, no gravity and a fade to clear white.
struct Burst {
    int count = 12;
    float speed = 3.0f;
    float spread = 360.0f;
    float lifetime = 0.5f;
    float size = 0.12f;
    float gravity = 0.0f;
    Color from = Color::White();
    Color to = Color::White().WithAlpha(0.0f);
    glm::vec3 direction{0.0f, 1.0f, 0.0f};
    float duration = 0.0f;  // seconds the system plays; 0: as long as a particle lives
    int sortingOrder = 50;
};

// Returns a template that puts one configured ParticleSystem on the root. The settings are
// captured by value, so a temporary Burst can be passed in and is still there at spawn time.
Template BurstTemplate(std::string name, Burst b) {
    return Template{std::move(name), [b](GameObject& root) {
                        auto* ps = root.AddComponent<ParticleSystem>();
                        // The loot burst sets no duration and so plays for its 0.25 s lifetime,
                        // while the level-up effect asks for 0.8 s with particles that live 0.9 s.
                        ps->duration = b.duration > 0.0f ? b.duration : b.lifetime;
                        ps->looping = false;
                        ps->playOnAwake = true;
                        ps->startLifetime = b.lifetime;
                        ps->startSpeed = b.speed;
                        ps->startSize = b.size;
                        ps->gravityModifier = b.gravity;
                        // With no steady rate, the particles come from burstCount alone.
                        ps->rateOverTime = 0.0f;
                        ps->burstCount = b.count;
                        ps->spreadAngle = b.spread;
                        ps->direction = b.direction;
                        ps->lifetimeStartColor = b.from;
                        ps->lifetimeEndColor = b.to;
                        ps->sortingOrder = b.sortingOrder;
                    }};
}

// Gives steps + 1 points on an ellipse, both ends included, with angles in radians. The helmet's
// dome asks for 0 to PI in 12 steps and gets 13 points from the right end over the top to the
// left, so the closing edge is its flat bottom. steps must be at least 1, as it is a divisor.
std::vector<glm::vec2> Arc(float rx, float ry, float from, float to, int steps, glm::vec2 c = {0, 0}) {
    std::vector<glm::vec2> pts;
    for (int i = 0; i <= steps; ++i) {
        float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        pts.push_back(c + glm::vec2(std::cos(a) * rx, std::sin(a) * ry));
    }
    return pts;
}

// Five corners, clockwise from the top tip. The outline is 1.6 r wide and 1.8 r high, so
// Gem(0.24f) is 0.384 by 0.432.
std::vector<glm::vec2> Gem(float r) {
    return {
        {0, r}, {r * 0.8f, r * 0.25f}, {r * 0.5f, -r * 0.8f}, {-r * 0.5f, -r * 0.8f}, {-r * 0.8f, r * 0.25f}};
}

// Adds a child label whose dark outline grows with the text, at 8% of the font size: 2.4 for size
// 30. It returns the label so that a caller can override a setting afterwards, as the level badge
// does with the outline.
TextLabel* Label(GameObject& parent, const std::string& name, glm::vec2 offset, glm::vec2 size,
                 float fontSize, const std::string& text, Color color, bool bold = true) {
    auto* l = Widgets::Add<TextLabel>(parent.GetScene(), name, &parent, {.offset = offset, .size = size});
    l->fontSize = fontSize;
    l->text = text;
    l->color = color;
    l->bold = bold;
    l->outlineWidth = fontSize * 0.08f;
    l->outlineColor = Color(0, 0, 0, 0.55f);
    return l;
}

// Adds a child image with rounded corners. It leaves raycastTarget at the image's default, so
// callers that want plain decoration turn it off themselves.
Image* Panel(GameObject& parent, const std::string& name, glm::vec2 offset, glm::vec2 size, Color color,
             float radius) {
    auto* img = Widgets::Add<Image>(parent.GetScene(), name, &parent, {.offset = offset, .size = size});
    img->color = color;
    img->cornerRadius = radius;
    return img;
}
}  // namespace

// Libraries are keyed by the address of the design, not its contents: the same object gets the
// same library back, and an equal copy gets one of its own. The first lookup inserts an empty
// pointer, which the next line fills.
const ContentLibrary& ContentLibrary::For(const Design& design) {
    static std::map<const Design*, std::unique_ptr<ContentLibrary>> libraries;
    auto& lib = libraries[&design];
    if (!lib) lib = std::make_unique<ContentLibrary>(design);
    return *lib;
}

// The finished library has to stay at one address, because BuildLoot captures this and the gear
// and band tables hold pointers to elements of its own containers.
ContentLibrary::ContentLibrary(const Design& d) : design(d) {
    for (size_t i = 0; i < d.workers.skins.size(); ++i)
        skins.push_back(Material::Create("Skin " + std::to_string(i), d.workers.skins[i]));
    BuildGear();
    BuildEffects();
    BuildBands();
    BuildLoot();
    BuildPanel();
    BuildShops();
}

// Adds one shopData entry per surface floor, in the order of the design's floors, so an entry and
// its floor share an index.
void ContentLibrary::BuildShops() {
    for (const Design::Floor& floor : design.surface.floors) {
        shopData.emplace_back();
        shopData.back().rewardEquation = floor.shopkeeper.reward;
    }
    // The diner's reward is optional in the design. Without one, dinerShopData keeps the equation
    // it was constructed with.
    if (design.diner.reward) dinerShopData.rewardEquation = *design.diner.reward;
    // A constant lifetime, as the tube's three timed phases need.
    const Burst coins{.count = 14,
                      .speed = 2.6f,
                      .spread = 120,
                      .lifetime = design.surface.payoutEffectLifetime,
                      .size = 0.13f,
                      .from = design.palette.accent,
                      .to = Shapes::Shade(design.palette.accent, 1.2f),
                      .sortingOrder = 55};
    // Runs the ordinary burst's build function on the root and then adds the attractor, so the
    // ParticleSystem is already on the same object when the attractor arrives.
    payoutBurst = Template{"Shop payout coins", [coins](GameObject& root) {
                               BurstTemplate("", coins).build(root);
                               root.AddComponent<ParticleAttractor>();
                           }};
    crowdModels = CrowdModels::Build(design);
    dinerModels = CrowdModels::BuildDiners(design);
    for (size_t i = 0; i < design.crowd.colors.size(); ++i)
        crowdColors.push_back(Material::Create("Crowd " + std::to_string(i), design.crowd.colors[i]));
    shoppingBag = CrowdModels::Bag();
}

// Makes a helmet and a pick for each gear entry, with the entry's index as its tier. Features add
// up as the tier rises: tier 3 has the lamp, tier 4 adds the crest, and tier 8 adds the crown and
// jewel while keeping both. The names count from 1, so tier 2 is "Helmet 3".
void ContentLibrary::BuildGear() {
    const auto& gear = design.workers.gear;
    for (size_t i = 0; i < gear.size(); ++i) {
        const Design::Gear g = gear[i];
        const int tier = static_cast<int>(i);
        // Helmets grow from a cap to a crowned helm with a lamp.
        gearHead.push_back(Template{
            "Helmet " + std::to_string(i + 1), [g, tier](GameObject& root) {
                Shapes::Polygon(root, "Dome", {0, 0.05f, -0.02f}, Arc(0.3f, 0.26f, 0.0f, PI, 12), g.color, 2);
                Shapes::Rect(root, "Brim", {0.05f, 0.03f, -0.03f}, {0.7f, 0.09f}, g.trim, 3);
                // The lamp grows with the tier as well, from 0.10 at tier 2 to 0.16 at tier 8.
                if (tier >= 2)
                    Shapes::Circle(root, "Lamp", {0.26f, 0.16f, -0.04f}, 0.08f + 0.01f * tier,
                                   Color::FromHex("#fff7c2"), 4);
                if (tier >= 4)
                    Shapes::Polygon(root, "Crest", {0, 0.3f, -0.01f}, {{-0.06f, 0}, {0.06f, 0}, {0, 0.2f}},
                                    g.trim, 1);
                if (tier >= 8) {
                    // The outline goes once round the crown: along the base, then over three peaks
                    // at 0.2, 0.24 and 0.2 with dips to 0.08 between them. The order of the points
                    // matters, since it is what forms the spikes.
                    Shapes::Polygon(root, "Crown", {0, 0.32f, -0.05f},
                                    {{-0.2f, 0},
                                     {0.2f, 0},
                                     {0.24f, 0.2f},
                                     {0.1f, 0.08f},
                                     {0, 0.24f},
                                     {-0.1f, 0.08f},
                                     {-0.24f, 0.2f}},
                                    g.color, 5);
                    Shapes::Circle(root, "Jewel", {0, 0.4f, -0.06f}, 0.05f, g.trim, 6);
                }
            }});
        // Picks: the handle runs along the arm from the hand, the head across its end.
        gearHand.push_back(
            Template{"Pick " + std::to_string(i + 1), [g, tier](GameObject& root) {
                         Shapes::Rect(root, "Handle", {0.3f, 0, -0.01f}, {0.75f, 0.08f}, g.trim, 2);
                         // Half the length of the head, measured from the handle to either tip.
                         // Tier 0 gives 0.36, so 0.72 from tip to tip, and tier 8 gives 0.56, so
                         // 1.12.
                         float w = 0.36f + 0.025f * tier;
                         Shapes::Polygon(root, "Head", {0.66f, 0, -0.02f},
                                         {{-0.06f, 0.02f},
                                          {0.02f, w},
                                          {0.08f, w * 0.85f},
                                          {0.06f, 0.0f},
                                          {0.08f, -w * 0.85f},
                                          {0.02f, -w},
                                          {-0.06f, -0.02f}},
                                         g.color, 3);
                         if (tier >= 5)
                             Shapes::Circle(root, "Gem", {0.66f, 0, -0.03f}, 0.05f, Color::White(), 4);
                     }});
        TemplateSlotPair pair;
        // These are addresses of the elements just added, so gearHead and gearHand must not move
        // their elements as they grow, or earlier pairs would be left pointing at old storage.
        pair.headGearUpgrade = &gearHead.back();
        pair.handPickUpgrade = &gearHand.back();
        // Only the exact words "Head" and "Hand" choose a single slot; anything else, a
        // misspelling included, becomes Both. The pair carries both templates whatever the slot,
        // so gearSlot alone tells which of them counts.
        pair.gearSlot = g.slot == "Head"   ? GearSlot::Head
                        : g.slot == "Hand" ? GearSlot::Hand
                                           : GearSlot::Both;
        gearTable.push_back(pair);
    }
}

// Builds the effects that do not belong to a band, coloured mostly from the palette. Fading to the
// same accent at alpha 0, as the looted burst does, makes particles vanish without a change of
// hue.
void ContentLibrary::BuildEffects() {
    const auto& p = design.palette;
    lootBurst = BurstTemplate("Loot burst", {.count = 10,
                                             .speed = 2.5f,
                                             .lifetime = 0.25f,
                                             .size = 0.14f,
                                             .from = Color::White(),
                                             .to = p.accent.WithAlpha(0.0f)});
    lootedBurst = BurstTemplate("Looted burst", {.count = 14,
                                                 .speed = 2.0f,
                                                 .lifetime = 0.6f,
                                                 .size = 0.12f,
                                                 .from = p.accent,
                                                 .to = p.accent.WithAlpha(0.0f)});
    despawnPuff = BurstTemplate("Despawn puff", {.count = 10,
                                                 .speed = 0.8f,
                                                 .lifetime = 0.8f,
                                                 .size = 0.22f,
                                                 .from = Color(0.85f, 0.85f, 0.85f, 0.8f),
                                                 .to = Color(0.6f, 0.6f, 0.6f, 0)});
    // The level-up template is rotated -90 degrees about x by the miner; the burst fans in the
    // screen plane whatever the rotation, as every effect here faces the camera.
    levelUpEffect = BurstTemplate("Level-up effect", {.count = 24,
                                                      .speed = 3.2f,
                                                      .lifetime = 0.9f,
                                                      .size = 0.16f,
                                                      .gravity = 0.3f,
                                                      .from = p.accent,
                                                      .to = Color::White().WithAlpha(0),
                                                      .duration = 0.8f,
                                                      .sortingOrder = 60});
    // The 140-degree fan lies around the default upward direction, so the earth is thrown up, and
    // the gravity of 1 then pulls it back down during its 1.2 s life.
    digEffect = BurstTemplate("Dig effect", {.count = 40,
                                             .speed = 6.0f,
                                             .spread = 140,
                                             .lifetime = 1.2f,
                                             .size = 0.35f,
                                             .gravity = 1.0f,
                                             .from = p.earth,
                                             .to = p.earthDark.WithAlpha(0),
                                             .duration = 1.0f,
                                             .sortingOrder = 60});
    floatingText = Template{"Floating text", [](GameObject& root) {
                                // A label laid out on the canvas it is spawned under (a worker panel or a
                                // shop floor's canvas), so it takes that canvas's scale.
                                auto* label = root.AddComponent<TextLabel>();
                                // The label gets its look here but no text, so the words have to
                                // be set on each spawned copy.
                                label->size = {300, 80};
                                label->fontSize = 44;
                                label->bold = true;
                                label->color = Color::White();
                                label->outlineWidth = 4;
                                label->outlineColor = Color(0.2f, 0.12f, 0.0f, 0.8f);
                            }};
}

// Builds each band's models, effects and data, then ties them together in a.range. Bands follow
// one another without gaps, starting at layer 1: last layers of 10 and 25 would give the ranges 1
// to 10 and 11 to 25. This needs the design to list its bands from the top down, with lastLayer
// rising.
void ContentLibrary::BuildBands() {
    const auto& p = design.palette;
    int first = 1;
    for (const Design::Band& b : design.mine.bands) {
        bands.emplace_back();
        // The range and data below store addresses of other members of this same element. The
        // elements of bands must therefore stay where they are as more are added, and a copied
        // BandAssets would still point into the one it was copied from.
        BandAssets& a = bands.back();
        // The function captures its own copy of the band, so the colours stay right after the loop
        // has moved on to the next one.
        a.oreModel =
            Template{b.name + " ore", [b](GameObject& root) {
                         Color rock = Shapes::Shade(b.rock, 1.25f);
                         Shapes::Polygon(root, "Rock", {0, 0, 0.05f},
                                         {{-0.55f, -0.45f},
                                          {0.55f, -0.45f},
                                          {0.62f, 0.05f},
                                          {0.3f, 0.45f},
                                          {-0.25f, 0.5f},
                                          {-0.6f, 0.1f}},
                                         rock, 1);
                         // Shares its two bottom corners with the rock above and reaches up to
                         // -0.2, darkening the rock's foot. If the rock's base changes, these
                         // points have to change with it.
                         Shapes::Polygon(root, "Shade", {0, 0, 0.04f},
                                         {{-0.55f, -0.45f}, {0.55f, -0.45f}, {0.5f, -0.2f}, {-0.52f, -0.2f}},
                                         Shapes::Shade(rock, 0.75f), 2);
                         // Three gems in one colour, at sizes 0.2, 0.15 and 0.11, so the ore reads
                         // as a cluster and not as a pattern.
                         Shapes::Polygon(root, "Crystal A", {-0.18f, 0.12f, 0.03f}, Gem(0.2f), b.ore, 3);
                         Shapes::Polygon(root, "Crystal B", {0.22f, -0.02f, 0.03f}, Gem(0.15f), b.ore, 3);
                         Shapes::Polygon(root, "Crystal C", {0.02f, 0.32f, 0.03f}, Gem(0.11f), b.ore, 3);
                         Shapes::Circle(root, "Glint", {-0.22f, 0.2f, 0.02f}, 0.05f, b.oreHighlight, 4);
                     }};
        a.lootModel =
            Template{b.name + " gem", [b](GameObject& root) {
                         Shapes::Polygon(root, "Gem", {0, 0, -0.01f}, Gem(0.24f), b.loot, 10);
                         // Raised by 0.04, the facet has its tip at 0.22, just below the gem's own
                         // tip at 0.24, and its lower corners also stay inside the outline.
                         Shapes::Polygon(root, "Facet", {0, 0.04f, -0.02f},
                                         {{0, 0.18f}, {0.12f, 0.05f}, {-0.12f, 0.05f}}, b.oreHighlight, 11);
                     }};
        // Sparks take the band's highlight colour and fade into its ore colour, so a hit shows
        // which band is being dug.
        a.hitEffect = BurstTemplate(b.name + " sparks", {.count = 8,
                                                         .speed = 3.5f,
                                                         .spread = 160,
                                                         .lifetime = 0.35f,
                                                         .size = 0.09f,
                                                         .gravity = 0.8f,
                                                         .from = b.oreHighlight,
                                                         .to = b.ore.WithAlpha(0.0f)});
        a.collectEffect = BurstTemplate(b.name + " shine", {.count = 16,
                                                            .speed = 1.6f,
                                                            .lifetime = 0.7f,
                                                            .size = 0.1f,
                                                            .from = b.oreHighlight,
                                                            .to = p.accent.WithAlpha(0.0f)});
        a.data.rewardEquation = b.rewardEquation;
        // The same reward is kept in two forms, the design's plain number and a BigAmount. Set
        // both together, or readers of one would disagree with readers of the other.
        a.data.rewardD = b.lootReward;
        a.data.reward = BigAmount(b.lootReward);
        a.data.xpToGive = b.lootXp;
        a.data.collectibleVFX = &a.collectEffect;
        // Both ends belong to the band, which is why the next one starts at lastLayer + 1.
        a.range.layerRange = {first, b.lastLayer};
        a.range.lootableTemplate = &a.lootModel;
        a.range.farmableTemplate = &a.oreModel;
        a.range.lootableVFX = &a.hitEffect;
        a.range.data = &a.data;
        a.range.currencyOnFarmD = b.currencyOnFarm;
        first = b.lastLayer + 1;
    }
}

// Describes the physical body of a loot piece: its physics, trail and behaviour. The visible gem
// is not added here but comes from a band's lootModel. The settings are copied into the function,
// while the effects are reached through the library pointer, so the library has to outlive every
// piece spawned from it.
void ContentLibrary::BuildLoot() {
    const Design::Loot l = design.loot;
    const Color trail = design.palette.accent;
    const ContentLibrary* self = this;
    lootWrapper = Template{"Loot piece", [l, trail, self](GameObject& root) {
                               root.tag = LootableOre::LOOTABLE_TAG;
                               // A new piece starts on the non-interactive layer, so something
                               // else has to change the layer before the piece can interact.
                               root.layer = Layers::NameToLayer(LootableOre::NON_INTERACTIVE_LAYER);
                               auto* rb = root.AddComponent<Rigidbody>();
                               rb->SetGravityScale(l.gravityScale);
                               rb->SetDrag(1.0f);
                               rb->SetAngularDrag(0.5f);
                               auto* col = root.AddComponent<CircleCollider>();
                               col->radius = l.radius;
                               auto* tr = root.AddComponent<TrailRenderer>();
                               // The trail is set up but switched off, so a fresh piece leaves no
                               // streak until emitting is turned on.
                               tr->emitting = false;
                               tr->time = 0.35f;
                               tr->width = 0.16f;
                               tr->startColor = trail;
                               tr->endColor = trail.WithAlpha(0.0f);
                               // One below the 10 and 11 given to the gem's shapes in BuildBands,
                               // which keeps the trail behind the gem.
                               tr->sortingOrder = 9;
                               // Added last, when the body, the collider and the trail are already
                               // on the root.
                               auto* ore = root.AddComponent<LootableOre>();
                               ore->lootParticle = &self->lootBurst;
                               ore->lootedParticle = &self->lootedBurst;
                               ore->despawnParticle = &self->despawnPuff;
                               ore->extraTimeBetweenLayers = l.extraTimeBetweenLayers;
                               ore->lowestFarmableDespawnTimer = l.lowestFarmableDespawnTimer;
                               ore->speedX = l.speedX;
                               ore->speedY = l.speedY;
                               ore->flySpeed = l.flySpeed;
                               ore->offset = {l.offset[0], l.offset[1], l.offset[2]};
                           }};
}

// Lays out one panel holding two sets of controls: the level badge, experience bar and upgrade
// button for a bought worker, and a large buy button for a locked one. The palette is captured by
// value, so the function does not depend on this call's reference.
void ContentLibrary::BuildPanel() {
    const auto& p = design.palette;
    workerPanel =
        Template{"Worker panel", [p](GameObject& root) {
                     // A world-space canvas of 240 x 96 canvas units, a hundredth of a world unit each.
                     auto* canvas = root.AddComponent<Canvas>();
                     canvas->renderMode = CanvasRenderMode::WorldSpace;
                     canvas->size = {240, 96};
                     // Scales the canvas to 2.4 by 0.96 world units, so the offsets and font sizes
                     // below can be written as comfortable whole numbers.
                     root.GetTransform()->SetLocalScale({0.01f, 0.01f, 0.01f});

                     Image* back = Panel(root, "Backdrop", {0, 0}, {236, 92}, p.panel, 20);
                     // Decoration is taken out of the raycasts here and below, so that it does not
                     // catch presses meant for the buttons.
                     back->raycastTarget = false;

                     // Bought: level badge, experience bar and upgrade button.
                     GameObject* level = root.GetScene().CreateObject("Level Badge", &root);
                     auto* badge = level->AddComponent<Image>();
                     badge->offset = {-88, 0};
                     badge->size = {56, 56};
                     // Half of the 56-unit side, which turns the square image into a disc.
                     badge->cornerRadius = 28;
                     badge->color = p.accent;
                     badge->raycastTarget = false;
                     TextLabel* levelText =
                         Label(root, "Current Level", {-88, 0}, {56, 56}, 30, "1", Color(0.2f, 0.12f, 0, 1));
                     // Removes the 2.4-unit outline that Label has just added, as the dark digits
                     // stand on the bright badge without one.
                     levelText->outlineWidth = 0;

                     Image* barBack = Panel(root, "XP Back", {22, 30}, {150, 16}, Color(0, 0, 0, 0.45f), 8);
                     barBack->raycastTarget = false;
                     // Has the same offset, size and radius as its dark backing, so the backing
                     // shows wherever the bar is not filled. It starts empty, and the two
                     // rectangles have to be changed together.
                     Image* bar = Panel(root, "0_XPBar", {22, 30}, {150, 16}, p.xpBar, 8);
                     bar->fillAmount = 0;
                     bar->raycastTarget = false;

                     Image* up = Panel(root, "1_Upgrade Button", {22, -14}, {150, 50}, p.button, 14);
                     up->GetGameObject()->AddComponent<Button>();
                     up->GetGameObject()->AddComponent<Selectable>();
                     // A child of the button, so it moves and hides with it, and its offset counts
                     // from the button's centre. The price starts blank.
                     Label(*up->GetGameObject(), "Price Text", {0, 0}, {146, 48}, 28, "", p.text);

                     // Takes exactly the place of the upgrade button and starts hidden. Code that
                     // shows one of the two has to hide the other, or they would overlap.
                     Image* max = Panel(root, "2_MAX Button", {22, -14}, {150, 50},
                                        Shapes::Shade(p.accent, 0.85f), 14);
                     max->GetGameObject()->AddComponent<Button>();
                     Label(*max->GetGameObject(), "MAX Label", {0, 0}, {146, 48}, 30, "MAX",
                           Color(0.25f, 0.15f, 0, 1));
                     max->GetGameObject()->SetActive(false);

                     // Locked: the buy button over the whole panel.
                     Image* buy = Panel(root, "0_Buy Button", {0, 0}, {228, 84}, p.button, 18);
                     buy->GetGameObject()->AddComponent<Button>();
                     Label(*buy->GetGameObject(), "Buy Label", {0, 18}, {220, 36}, 26, "HIRE MINER", p.text);
                     // Blank until a price is set, like the upgrade button's label; the offsets of
                     // 18 and -18 stack the two lines around the button's centre.
                     Label(*buy->GetGameObject(), "Buy Price Text", {0, -18}, {220, 40}, 30, "", p.text);
                 }};
}
