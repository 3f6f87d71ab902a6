// The player bot: what it looks at, how it ranks purchases, and its gestures frame by frame.
#include "tools/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Touch.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"
#include "game/feedback/CameraScroll.h"
#include "game/feedback/FeverManager.h"
#include "game/foundations/SceneInstance.h"
#include "game/loot/CameraLooter.h"
#include "game/loot/LootableOre.h"
#include "game/player/Player.h"
#include "game/player/PlayerMoney.h"
#include "game/ui/BuildButton.h"
#include "game/ui/DigButton.h"
#include "game/ui/FarmerUI.h"
#include "game/ui/LevelUI.h"
#include "game/ui/UpgradeButton.h"
#include "game/ui/WelcomeBackPanel.h"
#include "game/workers/FarmManager.h"
#include "game/workers/Farmer.h"
#include "game/world/DigManager.h"
#include "game/world/Shopkeeper.h"
#include "game/world/SurfaceManager.h"

namespace {
// Object names inside a miner's panel. They must match the panel exactly, or FindButton returns
// null and that miner is never offered for purchase.
constexpr const char* BUY_BUTTON = "0_Buy Button";
constexpr const char* UPGRADE_BUTTON = "1_Upgrade Button";
constexpr float PIECE_SCAN_SECONDS = 1.0f;
// How long sweeping is left alone after a sweep that collected none of the pieces it set out for.
constexpr float SWEEP_BACKOFF_SECONDS = 5.0f;
// A scroll drag is at least this long (in whole frames), so it is never taken for a tap.
constexpr float MIN_SCROLL_SECONDS = 4.0f / 60.0f;
// Least finger travel per frame of a scroll, in pixels. Near the target a 40 pixel step would
// shrink to a quarter, 10, and is raised to 15 so the drag keeps moving.
constexpr float MIN_SCROLL_STEP = 15.0f;
// How close (world units) the camera must get to where a scroll wants it.
constexpr float SCROLL_TOLERANCE = 0.4f;

// Searches depth first below the root, which is not itself tested. An object with the right name
// but no Button does not end the search; its children and later siblings are still tried.
Button* FindButton(const Transform& root, const std::string& name) {
    for (Transform* child : root.Children()) {
        if (child->GetGameObject()->name == name)
            if (Button* b = child->GetGameObject()->GetComponent<Button>()) return b;
        if (Button* b = FindButton(*child, name)) return b;
    }
    return nullptr;
}

// Says nothing about whether a press would work: a shown button can still be disabled, so callers
// check interactable as well.
bool Shown(const Button& b) { return b.IsActiveAndEnabled() && b.GetGameObject()->ActiveInHierarchy(); }

// Prefers the widget that lays out the button's object and falls back to one among its children.
// The result can be null.
Widget* WidgetOf(const Button& b) {
    GameObject* o = b.GetGameObject();
    if (Widget* w = Widget::LayoutOwner(*o)) return w;
    return o->GetComponentInChildren<Widget>();
}

// A button without a widget or canvas counts as fixed to the screen, so the bot neither waits for
// the camera nor scrolls for it.
bool IsWorldSpace(const Button& b) {
    const Widget* w = WidgetOf(b);
    const Canvas* c = w ? w->GetCanvas() : nullptr;
    return c && c->IsWorldSpace();
}
}  // namespace

AutoPlayer::AutoPlayer() : AutoPlayer(Settings{}) {}

AutoPlayer::AutoPlayer(Settings s) : settings(s) { order = ORDER; }

AutoPlayer::~AutoPlayer() = default;

const char* AutoPlayer::Activity() const {
    switch (mode) {
        case Mode::Idle:
            return "idle";
        case Mode::Script:
            // Single and double taps both run as scripts and share this word.
            return "tap";
        case Mode::Hold:
            return "hold";
        case Mode::Sweep:
            return "sweep";
        case Mode::Scroll:
            return "scroll";
        case Mode::Settle:
            return "settle";
    }
    return "idle";
}

glm::vec2 AutoPlayer::Screen() const { return Touch::ScreenSize(); }

// The margin is kept on all four sides, with the far edges excluded: on a screen 1000 wide, a
// margin of 8 accepts 8 up to but not including 992.
bool AutoPlayer::OnScreen(glm::vec2 p, float margin) const {
    const glm::vec2 s = Screen();
    return p.x >= margin && p.y >= margin && p.x < s.x - margin && p.y < s.y - margin;
}

// Clearing the pointer makes the next Bind start afresh even if a new scene happens to get the
// same address.
void AutoPlayer::SceneUnloading(Scene& /*scene*/) {
    Forget();
    boundScene = nullptr;
}

void AutoPlayer::Forget() {
    // Must come first: the touch would otherwise stay down in the input system after the bot has
    // lost track of its gesture.
    if (fingerDown) Release();
    mode = Mode::Idle;
    script.clear();
    holdFarmer.Reset();
    holdButton.Reset();
    miners.clear();
    shopLooked = false;
    surface.Reset();
    shopUpgrade.Reset();
    shopBuild.Reset();
    pieces.clear();
    sweepPieces.clear();
    // Large enough that the first look for pieces scans at once instead of waiting out the
    // interval.
    sincePieceScan = 1e9f;
    piecesAtTakes = 0;
    floor.clear();
    floorForLayer = -1;
    pendingExpansion.reset();
    // A new scene is a new game for the bot: its clocks start again.
    thinkTimer = 0.0f;
    sinceFever = 0.0f;
    sweepBackoff = 0.0f;
    settleFrames = 0;
    gestureSeconds = 0.0f;
    camera = nullptr;
    ui = nullptr;
}

// Runs every frame and returns true only when everything the bot reads is there. The rest of the
// code relies on that and uses the camera, the UI and the mine's managers without testing them
// again.
bool AutoPlayer::Bind(Scene& scene) {
    if (&scene != boundScene) {
        Forget();
        boundScene = &scene;
    }
    // Cleared before the early returns, so a failed bind leaves no camera from an earlier frame
    // behind.
    camera = nullptr;
    ui = UiSystem::Current();
    const DigManager* dig = SceneInstance<DigManager>::Find();
    // Until the mine has started, there is nothing to play.
    if (!ui || !dig || dig->DigLayers().empty()) return false;
    if (!SceneInstance<Player>::Find() || !SceneInstance<FarmManager>::Find() ||
        !SceneInstance<CameraLooter>::Find())
        return false;
    camera = Camera::Main(scene);
    if (!camera) return false;
    if (!shopLooked) {
        // A scene without the building is played as a mine alone.
        shopLooked = true;
        // Looked up once per scene and kept. Any of the three may stay empty; Choices then leaves
        // out the offers that depend on it.
        surface = scene.FindFirst<SurfaceManager>(true);
        shopUpgrade = scene.FindFirst<UpgradeButton>(true);
        shopBuild = scene.FindFirst<BuildButton>(true);
    }
    lootableLayer = Layers::NameToLayer(LootableOre::LOOTABLE_LAYER);
    return true;
}

// One frame of the bot. A running gesture takes the whole frame, and only an idle bot counts down
// to its next decision, so two gestures never overlap.
void AutoPlayer::Input(Scene& scene) {
    const float dt = Time::UnscaledDeltaTime();
    if (!Bind(scene)) {
        // If the scene stops being playable in the middle of a gesture, the finger is lifted and
        // the state dropped instead of being resumed later.
        if (fingerDown || mode != Mode::Idle) Forget();
        return;
    }
    // These clocks also run during gestures, so a long hold or sweep counts towards the fever
    // interval and the piece scan.
    sinceFever += dt;
    sincePieceScan += dt;
    sweepBackoff -= dt;
    if (mode != Mode::Idle) {
        StepGesture();
        return;
    }
    // EndGesture sets the timer to zero, so after a gesture the first idle frame decides at once.
    // The think interval only spaces out decisions that led to nothing.
    thinkTimer -= dt;
    if (thinkTimer > 0.0f) return;
    thinkTimer = settings.thinkInterval;
    Decide();
}

// ---- deciding ----------------------------------------------------------------

void AutoPlayer::Decide() {
    RefreshPieces();

    if (const WelcomeBackPanel* welcome = SceneInstance<WelcomeBackPanel>::Find();
        welcome && welcome->PanelOpen())
        if (Button* b = welcome->closeButton.Get(); b && b->interactable)
            if (auto p = PressPoint(*b)) {
                // The panel is dealt with before anything else, since it can lie over the other
                // buttons.
                StartTap(*p);
                return;
            }

    // With this setting the bot restarts fever whenever it is off, ahead of any purchase. Without
    // a free point it falls through to the next concern.
    if (settings.keepFever)
        if (const FeverManager* fever = SceneInstance<FeverManager>::Find(); fever && !fever->FeverOn())
            if (auto p = FreePoint(0.5f, 0.2f)) {
                StartDoubleTap(*p);
                return;
            }

    if (const LevelUI* level = SceneInstance<LevelUI>::Find()) {
        const GameObject* object = level->levelUpButton.Get();
        if (object && object->ActiveInHierarchy()) {
            Button* b = object->GetComponent<Button>();
            // The button may sit on the level-up object itself or on one of its children.
            if (!b) b = object->GetComponentInChildren<Button>();
            if (b && b->interactable)
                if (auto p = PressPoint(*b)) {
                    StartTap(*p);
                    return;
                }
        }
    }

    const std::vector<Choice> choices = Choices();
    const bool still = CameraStill();
    bool waitForView = false;
    // An upgrade is held down once the balance covers several at today's price: with
    // holdFromPurchases at 5 and a price of 100, from 500 on. Expansions are tapped, as each is a
    // single purchase.
    auto press = [&](const Choice& c, glm::vec2 p) {
        const BigAmount balance = Player::Instance().Money().Balance();
        if (!IsExpansion(c.kind) && balance >= c.cost * static_cast<double>(settings.holdFromPurchases))
            StartHold(p, c);
        else
            StartTap(p);
    };
    if (!choices.empty()) {
        const Choice& best = choices.front();
        if (auto p = PressPoint(*best.button)) {
            // A world-space button slides across the screen while the camera moves, so a point
            // computed now could miss it on release. Buttons fixed to the screen need no such
            // wait.
            if (still || !IsWorldSpace(*best.button)) {
                press(best, *p);
                return;
            }
            // The best purchase is in view but still moving. A sweep may fill the time, but no
            // lesser purchase is made in its place.
            waitForView = true;
        }
    }

    int lyingOffScreen = 0;
    const std::vector<Lying> lying = LyingOnScreen(&lyingOffScreen);
    // Sweeping comes after a purchase that can be pressed now and before any scroll, so pieces in
    // view are collected before the camera leaves them.
    if (settings.sweep && !lying.empty() && sweepBackoff <= 0.0f)
        if (auto floorPoint = FloorPointNear(lying.front().screen)) {
            StartSweep(*floorPoint, lying);
            return;
        }
    if (waitForView) return;

    // Reached when the best choice has no pressable point. The list is walked in rank order: the
    // first choice that can be pressed is pressed, and a world-space one out of reach is scrolled
    // to. If that scroll cannot start, the next choice gets its turn.
    for (const Choice& c : choices) {
        if (auto p = PressPoint(*c.button)) {
            // Waits for the view to settle instead of moving on to a lower-ranked button.
            if (!still && IsWorldSpace(*c.button)) return;
            press(c, *p);
            return;
        }
        if (IsWorldSpace(*c.button) && StartScroll(WorldYOf(*c.button))) return;
    }

    // With nothing to buy or sweep in view, enough pieces lying out of sight are reason to move
    // the camera to the tray.
    if (settings.sweep && lyingOffScreen >= settings.scrollForPieces) {
        const DigManager& dig = DigManager::Instance();
        if (const Transform* tray = dig.collectSection.Get())
            if (StartScroll(tray->GetPosition().y)) return;
    }

    // The occasional fever for when keepFever is off. The clock is reset in StartDoubleTap, so
    // without a free point this is tried again at the next decision.
    if (settings.feverInterval > 0.0f && sinceFever >= settings.feverInterval) {
        const FeverManager* fever = SceneInstance<FeverManager>::Find();
        if (fever && !fever->FeverOn())
            if (auto p = FreePoint(0.5f, 0.2f)) StartDoubleTap(*p);
    }
}

// Buying a miner, digging and building a floor open something new. A kind added later counts as an
// expansion unless it is named here.
bool AutoPlayer::IsExpansion(ChoiceKind kind) {
    return kind != ChoiceKind::Upgrade && kind != ChoiceKind::ShopUpgrade;
}

// Returns what can be bought now, best first, and as a side effect records in pendingExpansion the
// cheapest expansion that cannot be. Both are worked out afresh on each call.
std::vector<AutoPlayer::Choice> AutoPlayer::Choices() {
    std::vector<Choice> out;
    pendingExpansion.reset();
    const PlayerMoney& money = Player::Instance().Money();
    const FarmManager& roster = FarmManager::Instance();
    const auto& farmers = roster.Farmers();
    // A changed number of miners rebuilds the list with empty button references, which the loop
    // below then fills in.
    if (miners.size() != farmers.size()) {
        miners.clear();
        for (const Ref<Farmer>& f : farmers) miners.push_back({f, {}, {}});
    }
    const double weight = settings.expansionWeight;

    // An expansion's cost is scaled by the weight to get its score: at 0.5, one costing 1000
    // scores 500 and ranks ahead of an upgrade at 600. Upgrades score their plain cost.
    auto offer = [&](ChoiceKind kind, Farmer* farmer, Button* button, BigAmount cost) {
        const bool expansion = IsExpansion(kind);
        if (money.HasMoney(cost) && button->interactable) {
            out.push_back({kind, farmer, button, cost, expansion ? cost * weight : cost});
        } else if (expansion && (!pendingExpansion || cost < pendingExpansion->cost)) {
            // Also taken when the money is there but the button is disabled. Only the cheapest
            // such expansion is kept.
            pendingExpansion = Choice{kind, farmer, button, cost, cost * weight};
        }
    };

    for (MinerButtons& m : miners) {
        Farmer* f = m.farmer.Get();
        if (!f) continue;
        // Searched again on each call until both buttons are found.
        if (!m.buy || !m.upgrade) {
            const FarmerUI* panelOwner = f->GetComponent<FarmerUI>();
            // The panel is made when the miner is first shown.
            if (const Transform* panel = panelOwner ? panelOwner->MyFarmerCanvas() : nullptr) {
                m.buy = FindButton(*panel, BUY_BUTTON);
                m.upgrade = FindButton(*panel, UPGRADE_BUTTON);
            }
        }
        // GetCost is read in both branches: it prices the purchase while the miner is locked and
        // the next upgrade after that.
        if (!f->IsUnlocked()) {
            if (Button* b = m.buy.Get(); b && Shown(*b)) offer(ChoiceKind::Buy, f, b, f->GetCost());
        } else if (f->CurrentLevel() < roster.MaxFarmerLevel()) {
            if (Button* b = m.upgrade.Get(); b && Shown(*b)) offer(ChoiceKind::Upgrade, f, b, f->GetCost());
        }
    }

    const DigManager& dig = DigManager::Instance();
    if (DigButton* digButton = SceneInstance<DigButton>::Find(); digButton && !dig.ReachedMax()) {
        Button* b = digButton->GetComponent<Button>();
        if (!b) b = digButton->GetGameObject()->GetComponentInChildren<Button>();
        if (b && Shown(*b)) offer(ChoiceKind::Dig, nullptr, b, dig.GetCurrentDigCost());
    }

    // The shop: one of its two buttons is on screen at a time, none once the building is done.
    if (const SurfaceManager* shop = surface.Get()) {
        // Null while nothing is built, which rules out the upgrade and leaves only the build
        // offer.
        const Shopkeeper* keeper = shop->LastUnlockedShopkeeper();
        if (UpgradeButton* up = shopUpgrade.Get(); up && keeper && !keeper->IsMaxed())
            if (Button* b = up->GetComponent<Button>(); b && Shown(*b))
                offer(ChoiceKind::ShopUpgrade, nullptr, b, shop->GetCurrentUpgradeCost());
        if (BuildButton* build = shopBuild.Get(); build && !build->InMaxState() && !shop->ReachedMax())
            if (Button* b = build->GetComponent<Button>(); b && Shown(*b))
                offer(ChoiceKind::Build, nullptr, b, shop->GetCurrentBuildCost());
    }

    // Saving for what is on offer: upgrades dearer than its share wait until it is bought.
    if (pendingExpansion) {
        // The limit is the weighted score, not the price: saving for an expansion of 1000 at a
        // weight of 0.5 drops upgrades above 500 and keeps the cheaper ones. Affordable expansions
        // stay in the list.
        const BigAmount limit = pendingExpansion->score;
        std::erase_if(out, [&](const Choice& c) { return !IsExpansion(c.kind) && c.cost > limit; });
    }
    // The sort has to be stable, because choices that tie on score and kind keep the order in
    // which they were offered.
    std::stable_sort(out.begin(), out.end(), [](const Choice& a, const Choice& b) {
        if (a.score < b.score) return true;
        if (b.score < a.score) return false;
        // Level scores: new things first, then the list's order (miners by number, then the dig,
        // then the shop).
        return IsExpansion(a.kind) && !IsExpansion(b.kind);
    });
    return out;
}

// Asked on every frame of a hold. It goes on only while the button is still there, enabled and
// under the finger, the next step is affordable, and this is still the purchase the bot would
// pick.
bool AutoPlayer::KeepHolding() {
    Button* b = holdButton.Get();
    if (!b || !Shown(*b) || !b->interactable) return false;
    BigAmount price;
    if (holdKind == ChoiceKind::ShopUpgrade) {
        const SurfaceManager* shop = surface.Get();
        const Shopkeeper* keeper = shop ? shop->LastUnlockedShopkeeper() : nullptr;
        if (!keeper || keeper->IsMaxed()) return false;
        price = shop->GetCurrentUpgradeCost();
    } else {
        // Expansions are never held, so whatever is not the shop's upgrade is a miner's.
        const Farmer* f = holdFarmer.Get();
        if (!f || !f->IsUnlocked()) return false;
        if (f->CurrentLevel() >= FarmManager::Instance().MaxFarmerLevel()) return false;
        price = f->GetCost();
    }
    // The release clicks once more: stop while that last purchase is still affordable.
    if (!Player::Instance().Money().HasMoney(price * 2.0)) return false;
    // Catches a panel opening over the button or the view sliding it away from the finger.
    if (ui->HitTest(fingerPos).button != b) return false;
    const std::vector<Choice> choices = Choices();
    // The miner is compared as well as the kind, since several miners can offer an upgrade. For
    // the shop both sides are empty.
    return !choices.empty() && choices.front().kind == holdKind && choices.front().farmer == holdFarmer.Get();
}

// Tries the centre and then eight spots around it, so a partly covered button can still be
// pressed. A spot counts only if the UI's own hit test gives this very button.
std::optional<glm::vec2> AutoPlayer::PressPoint(Button& button) const {
    Widget* w = WidgetOf(button);
    if (!w) return std::nullopt;
    const Rect r = w->ScreenRect();
    if (r.IsEmpty()) return std::nullopt;
    static constexpr float SPOTS[][2] = {{0.5f, 0.5f}, {0.3f, 0.5f}, {0.7f, 0.5f}, {0.5f, 0.3f}, {0.5f, 0.7f},
                                         {0.3f, 0.3f}, {0.7f, 0.3f}, {0.3f, 0.7f}, {0.7f, 0.7f}};
    for (const auto& spot : SPOTS) {
        // For a button starting at x = 100 and 200 wide, the 0.3 spot lies at 160.
        const glm::vec2 p{r.x + r.width * spot[0], r.y + r.height * spot[1]};
        if (!OnScreen(p, 4.0f)) continue;
        if (ui->HitTest(p).button == &button) return p;
    }
    return std::nullopt;
}

float AutoPlayer::WorldYOf(const Button& button) const { return button.GetTransform()->GetPosition().y; }

// Only vertical speed matters, and a camera without a scroll component always counts as still.
bool AutoPlayer::CameraStill() const {
    const CameraScroll* scroll = camera->GetComponent<CameraScroll>();
    return !scroll || std::fabs(scroll->CamVelocity().y) < settings.stillCameraSpeed;
}

// ---- the tray ----------------------------------------------------------------

void AutoPlayer::RefreshPieces() {
    // Pieces are pooled: new ones appear now and then, and stay once made.
    if (sincePieceScan < PIECE_SCAN_SECONDS) return;
    sincePieceScan = 0.0f;
    // No copy handed out for the first time since the last look: no new piece either.
    const uint64_t takes = ObjectPool::FirstTakes();
    // An empty list is scanned again each interval even when the counter has not moved.
    if (takes == piecesAtTakes && !pieces.empty()) return;
    piecesAtTakes = takes;
    pieces.clear();
    for (LootableOre* ore : boundScene->FindAll<LootableOre>(true)) pieces.emplace_back(ore);
}

// Splits the pieces waiting to be collected into those in view, which are returned, and the rest,
// which are counted. The count is added to the caller's number, so it has to start at zero; null
// skips counting.
std::vector<AutoPlayer::Lying> AutoPlayer::LyingOnScreen(int* offScreen) const {
    std::vector<Lying> out;
    for (const Ref<LootableOre>& ref : pieces) {
        LootableOre* ore = ref.Get();
        if (!ore) continue;
        const GameObject* o = ore->GetGameObject();
        // Inactive copies are idle in the pool; those on another layer or already looted are not
        // there for the finger to take.
        if (!o->ActiveInHierarchy() || o->layer != lootableLayer || ore->IsLooted()) continue;
        const glm::vec2 p(camera->WorldToScreen(ore->GetTransform()->GetPosition()));
        if (OnScreen(p, 8.0f)) {
            out.push_back({ref, p});
        } else if (offScreen) {
            ++*offScreen;
        }
    }
    return out;
}

void AutoPlayer::RefreshFloor() {
    // The floor's colliders are cached until another layer is dug or one of them is destroyed. An
    // empty cache is always filled again.
    const int layer = DigManager::Instance().LastDugLayer();
    bool alive = !floor.empty();
    for (const Ref<Collider>& c : floor) alive = alive && c.Get();
    if (alive && layer == floorForLayer) return;
    floor.clear();
    floorForLayer = layer;
    const LayerMask bottom = CameraLooter::Instance().bottomLayer;
    for (Collider* c : boundScene->FindAll<Collider>())
        if (bottom.Contains(c->GetGameObject()->layer)) floor.emplace_back(c);
}

bool AutoPlayer::OnFloor(glm::vec2 screenPoint) const {
    // The camera looks along +z and physics lives in x-y: the looter's ray through a point is a
    // point test against the floor's shapes.
    const glm::vec3 world = camera->ScreenToWorld(glm::vec3(screenPoint, 0.0f));
    for (const Ref<Collider>& ref : floor) {
        const Collider* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        const Transform* t = c->GetTransform();
        const ColliderShape shape = c->WantedShape(t->GetLossyScale());
        // Undoes the collider's position and rotation so that upright bounds can be compared.
        // Scale is left alone because the wanted shape was computed with it.
        const glm::vec3 local = glm::inverse(t->GetRotation()) * (world - t->GetPosition());
        const glm::vec2 q = glm::vec2(local) - shape.center;
        const bool inside = shape.kind == ColliderShape::Kind::Box ? std::fabs(q.x) <= shape.halfExtents.x &&
                                                                         std::fabs(q.y) <= shape.halfExtents.y
                                                                   : glm::length(q) <= shape.radius;
        if (inside) return true;
    }
    return false;
}

// Finds where to put the finger down for a sweep: the point on the floor nearest to the given one
// that is on screen and not covered by the UI.
std::optional<glm::vec2> AutoPlayer::FloorPointNear(glm::vec2 screenPoint) {
    RefreshFloor();
    struct Candidate {
        glm::vec2 point;
        float distance;
    };
    std::vector<Candidate> candidates;
    for (const Ref<Collider>& ref : floor) {
        const Collider* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        const Transform* t = c->GetTransform();
        const ColliderShape shape = c->WantedShape(t->GetLossyScale());
        // For a round shape the box is cut to 0.7 of the radius. The outermost grid point is then
        // at (0.56, 0.42) of the radius, a distance of 0.7, so still inside.
        const glm::vec2 half =
            shape.kind == ColliderShape::Kind::Box ? shape.halfExtents : glm::vec2(shape.radius * 0.7f);
        // A grid over the shape, kept inside its edges.
        for (int i = 0; i <= 8; ++i)
            for (int j = 0; j <= 2; ++j) {
                // Nine columns from -0.8 to 0.8 and three rows at -0.6, 0 and 0.6 of the half size
                // give 27 points per shape.
                const glm::vec2 local = shape.center + half * glm::vec2(-0.8f + 0.2f * static_cast<float>(i),
                                                                        -0.6f + 0.6f * static_cast<float>(j));
                const glm::vec3 world = t->GetPosition() + t->GetRotation() * glm::vec3(local, 0.0f);
                const glm::vec2 p(camera->WorldToScreen(world));
                if (OnScreen(p, 8.0f)) candidates.push_back({p, glm::length(p - screenPoint)});
            }
    }
    // Nearest first (ties in grid order); the UI is laid out once for all of them.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    std::vector<glm::vec2> onFloor;
    for (const Candidate& c : candidates)
        if (OnFloor(c.point)) onFloor.push_back(c.point);
    // The answers come back in the order of the points, so the first uncovered index is also the
    // nearest point.
    const std::vector<bool> over = ui->AreOverGui(onFloor);
    for (size_t i = 0; i < onFloor.size(); ++i)
        if (!over[i]) return onFloor[i];
    return std::nullopt;
}

// Looks for a spot that is neither UI nor floor, walking from startRow to endRow in steps of 5% of
// the screen height. The start row is the preferred end, and the middle column is used up before
// the side ones.
std::optional<glm::vec2> AutoPlayer::FreePoint(float startRow, float endRow) {
    RefreshFloor();
    const glm::vec2 s = Screen();
    static constexpr float COLUMNS[] = {0.5f, 0.35f, 0.65f};
    const float step = endRow > startRow ? 0.05f : -0.05f;
    // From 0.85 to 0.5 makes 8 rows, both ends included. Rounding keeps a quotient such as 6.9999
    // from losing the last one.
    const int rows = static_cast<int>(std::lround(std::fabs(endRow - startRow) / 0.05f)) + 1;
    std::vector<glm::vec2> points;
    for (const float column : COLUMNS)
        for (int i = 0; i < rows; ++i) {
            const glm::vec2 p{s.x * column, s.y * (startRow + step * static_cast<float>(i))};
            if (OnScreen(p, 8.0f)) points.push_back(p);
        }
    const std::vector<bool> over = ui->AreOverGui(points);
    // Floor points are refused because a press there starts collecting pieces, not a scroll or a
    // double tap.
    for (size_t i = 0; i < points.size(); ++i)
        if (!over[i] && !OnFloor(points[i])) return points[i];
    return std::nullopt;
}

// ---- gestures ------------------------------------------------------------------

void AutoPlayer::Press(glm::vec2 p) {
    Touch::Inject(settings.fingerId, p, true);
    fingerDown = true;
    fingerPos = p;
}

// Reports the finger as still down at the new place, so it may only be used between Press and
// Release.
void AutoPlayer::Move(glm::vec2 p) {
    Touch::Inject(settings.fingerId, p, true);
    fingerPos = p;
}

// Lifts the finger where it last was, so fingerPos has to be current before the call.
void AutoPlayer::Release() {
    Touch::Inject(settings.fingerId, fingerPos, false);
    fingerDown = false;
}

void AutoPlayer::StartTap(glm::vec2 p) {
    ++counts.taps;
    script = {{StepKind::Press, p}, {StepKind::Release, p}};
    mode = Mode::Script;
    // Plays the first step now: the press lands in the frame of the decision and the release in
    // the next one.
    StepGesture();
}

void AutoPlayer::StartDoubleTap(glm::vec2 p) {
    ++counts.doubleTaps;
    // Counted from the attempt, whether or not fever follows, so the interval also spaces out
    // failed tries.
    sinceFever = 0.0f;
    script = {{StepKind::Press, p}, {StepKind::Release, p}};
    // One wait per frame of the gap: 0.1 seconds at 60 frames a second is 6 waits between the
    // first release and the second press.
    for (int i = FramesFor(settings.doubleTapGapSeconds); i > 0; --i) script.push_back({StepKind::Wait, p});
    script.push_back({StepKind::Press, p});
    script.push_back({StepKind::Release, p});
    mode = Mode::Script;
    StepGesture();
}

void AutoPlayer::StartHold(glm::vec2 p, const Choice& choice) {
    ++counts.holds;
    // Remembered so that KeepHolding can price the same purchase again and see whether it still
    // ranks first.
    holdKind = choice.kind;
    holdFarmer = choice.farmer;
    holdButton = choice.button;
    gestureSeconds = 0.0f;
    Press(p);
    mode = Mode::Hold;
}

void AutoPlayer::StartSweep(glm::vec2 floorPoint, const std::vector<Lying>& lying) {
    ++counts.sweeps;
    sweepPieces.clear();
    // The pieces in view at the start are kept, so the end of the sweep can tell whether it took
    // any of them.
    for (const Lying& l : lying) sweepPieces.push_back(l.ore);
    gestureSeconds = 0.0f;
    Press(floorPoint);
    mode = Mode::Sweep;
}

// Starts a drag that brings the given height into view. False means no gesture was begun (no
// scroll component, already near enough, or nowhere to put the finger), and the caller can try
// something else.
bool AutoPlayer::StartScroll(float worldY) {
    const CameraScroll* scroll = camera->GetComponent<CameraScroll>();
    if (!scroll) return false;
    // The scroll's own bounds; the lower one wins when they cross.
    const float lower = scroll->LowerBound();
    const float upper = scroll->UpperBound();
    float target = worldY;
    if (target > upper) target = upper;
    if (target < lower) target = lower;
    const float cameraY = camera->GetTransform()->GetPosition().y;
    // The dead zone, 0.8 units, is twice the tolerance a scroll ends with, so a scroll that
    // stopped a little short is not started over.
    if (std::fabs(cameraY - target) < SCROLL_TOLERANCE * 2.0f) return false;
    // The world follows the finger: to look further down, the finger goes up the screen.
    scrollDirection = cameraY > target ? -1.0f : 1.0f;
    // The finger starts near the edge it moves away from, which leaves most of the screen's height
    // for the drag.
    const auto start = scrollDirection < 0.0f ? FreePoint(0.85f, 0.5f) : FreePoint(0.15f, 0.5f);
    if (!start) return false;
    ++counts.scrolls;
    scrollTargetY = target;
    gestureSeconds = 0.0f;
    scrollFrames = 0;
    Press(*start);
    mode = Mode::Scroll;
    return true;
}

void AutoPlayer::StepGesture() {
    const float dt = Time::UnscaledDeltaTime();
    switch (mode) {
        case Mode::Idle:
            return;
        case Mode::Script: {
            // One step per frame. The queue cannot be empty here, because taking the last step
            // ends the gesture and leaves this mode.
            const Step step = script.front();
            script.pop_front();
            if (step.kind == StepKind::Press) Press(step.position);
            if (step.kind == StepKind::Release) {
                fingerPos = step.position;
                Release();
            }
            if (script.empty()) EndGesture(1);
            return;
        }
        case Mode::Hold:
            gestureSeconds += dt;
            // The time limit ends even a hold that could go on, so the other concerns in Decide
            // get a turn.
            if (gestureSeconds > settings.maxHoldSeconds || !KeepHolding()) {
                Release();
                EndGesture(1);
            }
            return;
        case Mode::Sweep:
            StepSweep();
            return;
        case Mode::Scroll:
            StepScroll();
            return;
        case Mode::Settle:
            // A settle of one frame ends on the frame after the gesture, and the bot decides again
            // on the one after that.
            if (--settleFrames <= 0) mode = Mode::Idle;
            return;
    }
}

void AutoPlayer::StepSweep() {
    gestureSeconds += Time::UnscaledDeltaTime();
    const std::vector<Lying> lying = LyingOnScreen(nullptr);
    if (lying.empty() || gestureSeconds > settings.maxSweepSeconds) {
        Release();
        // Pieces the finger cannot take (out of the sweep's reach) would hold the bot forever.
        bool tookAny = false;
        // Only pieces seen at the start are asked; ones that dropped during the sweep do not count
        // as a success.
        for (const Ref<LootableOre>& ref : sweepPieces)
            if (const LootableOre* ore = ref.Get(); ore && ore->IsLooted()) tookAny = true;
        if (!tookAny) sweepBackoff = SWEEP_BACKOFF_SECONDS;
        sweepPieces.clear();
        EndGesture(1);
        return;
    }
    // The target is chosen anew each frame from where the finger is, so pieces that vanish or move
    // never leave it chasing an old position.
    const Lying* nearest = &lying.front();
    for (const Lying& l : lying)
        if (glm::length(l.screen - fingerPos) < glm::length(nearest->screen - fingerPos)) nearest = &l;
    glm::vec2 delta = nearest->screen - fingerPos;
    const float length = glm::length(delta);
    const float step = settings.sweepSpeed * Time::UnscaledDeltaTime();
    // Caps the finger's speed: at 1200 pixels a second and 60 frames the step is 20, so a piece 50
    // away is approached by 20. Within one step the finger lands on it exactly.
    if (length > step) delta *= step / length;
    Move(fingerPos + delta);
}

void AutoPlayer::StepScroll() {
    gestureSeconds += Time::UnscaledDeltaTime();
    ++scrollFrames;
    const float cameraY = camera->GetTransform()->GetPosition().y;
    const float remaining = cameraY - scrollTargetY;  // > 0: the camera is still above
    // Lifted now, the view glides on: the finger comes off once the glide would carry the view
    // to the target (a flick), so neither the frame time nor the drag's speed overshoots it.
    const CameraScroll* scroll = camera->GetComponent<CameraScroll>();
    const float landing = remaining + (scroll ? scroll->GlideDistance() : 0.0f);
    // The test is one-sided, so a view already past the target also counts as arrived.
    const bool arrived = scrollDirection < 0.0f ? landing <= SCROLL_TOLERANCE : landing >= -SCROLL_TOLERANCE;
    // Slower near the end, so the glide after release carries the view little past the target.
    const float step = std::max(
        MIN_SCROLL_STEP, settings.scrollStepPixels * std::clamp(std::fabs(remaining) / 2.0f, 0.25f, 1.0f));
    const glm::vec2 next = fingerPos + glm::vec2(0.0f, scrollDirection * step);
    const float h = Screen().y;
    // The finger is kept out of the outer 8% at the top and bottom. A longer way takes a further
    // scroll, decided after this one has settled.
    const bool atEdge = next.y < h * 0.08f || next.y > h * 0.92f;
    // At 60 frames a second the minimum is 4 frames, so the finger can come off on the fifth at
    // the earliest, even if the view has already arrived.
    if (scrollFrames > FramesFor(MIN_SCROLL_SECONDS) &&
        (arrived || atEdge || gestureSeconds > settings.maxScrollSeconds)) {
        Release();
        // The longer settle gives the glide time to run out before the next decision looks at the
        // view.
        EndGesture(FramesFor(settings.settleSecondsAfterScroll));
        return;
    }
    // At the edge but too early to lift, the finger waits where it is.
    if (!atEdge) Move(next);
}

int AutoPlayer::FramesFor(float seconds) {
    const float dt = Time::UnscaledDeltaTime();
    // With no time passing, as in a pause, there is nothing to divide by, and one frame is the
    // least any wait lasts.
    if (dt <= 0.0f) return 1;
    return std::max(1, static_cast<int>(std::lround(seconds / dt)));
}

// Does not lift the finger: each caller has released it by now. The hold's references are dropped
// so that they cannot be taken for a later gesture's.
void AutoPlayer::EndGesture(int frames) {
    holdFarmer.Reset();
    holdButton.Reset();
    script.clear();
    settleFrames = frames;
    mode = Mode::Settle;
    thinkTimer = 0.0f;
}
