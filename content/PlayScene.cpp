// The play scene composed from its areas. The order of creation is the start order among
// components of equal execution order, so the areas are built in a fixed order: camera, player,
// surface, customers, mine, managers, HUD.
#include "content/PlayScene.h"

#include "content/CameraStartPosition.h"
#include "content/ContentLibrary.h"
#include "content/CustomersBuilder.h"
#include "content/Design.h"
#include "content/DinerBuilder.h"
#include "content/DinerFloors.h"
#include "content/HintsBuilder.h"
#include "content/HudBuilder.h"
#include "content/MineBuilder.h"
#include "content/PlaySceneLayout.h"
#include "content/SettingsBuilder.h"
#include "content/ShopFloorBuilder.h"
#include "content/SurfaceBuilder.h"
#include "content/WelcomeBackBuilder.h"
#include "engine/core/ExecutionOrder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/customers/CrowdManager.h"
#include "game/customers/CustomerManager.h"
#include "game/extras/DebugManager.h"
#include "game/feedback/CameraScroll.h"
#include "game/feedback/GUIManager.h"
#include "game/loot/CameraLooter.h"
#include "game/loot/LootableOre.h"
#include "game/player/Player.h"
#include "game/player/PlayerMoney.h"
#include "game/player/PlayerXP.h"
#include "game/ui/LevelUI.h"
#include "game/ui/LootComboUI.h"
#include "game/ui/WelcomeBackPanel.h"
#include "game/world/DigManager.h"
#include "game/world/SurfaceManager.h"

namespace {
void BuildCamera(Scene& scene, const Design& design) {
    GameObject* cam = scene.CreateObject("Main Camera");
    cam->tag = Camera::MAIN_CAMERA_TAG;
    cam->GetTransform()->SetPosition({0.0f, design.camera.startY, -10.0f});
    auto* c = cam->AddComponent<Camera>();
    c->orthographicSize = design.camera.orthographicSize;
    // Tall phones see the mine's whole width and more depth; wide screens no more than the rock.
    c->minHalfWidth = design.layout.viewHalfWidth;
    c->maxHalfWidth = PlaySceneLayout::WORLD_HALF_WIDTH;
    c->farClipPlane = 100.0f;
    c->backgroundColor = design.palette.skyLow;
    auto* scroll = cam->AddComponent<CameraScroll>();
    scroll->minYoffset = design.camera.minYoffset;
    scroll->maxYoffset = design.camera.maxYoffset;
    scroll->scrollSpeed = design.camera.scrollSpeed;
    scroll->scrollSmoothTime = design.camera.scrollSmoothTime;
    scroll->scrollTolerance = design.camera.scrollTolerance;
    scroll->velocitySmoothTime = design.camera.velocitySmoothTime;
    scroll->followDigs = true;
    cam->AddComponent<CameraStartPosition>()->minYoffset = design.camera.minYoffset;
    auto* looter = cam->AddComponent<CameraLooter>();
    looter->lootableLayer = Layers::GetMask(LootableOre::LOOTABLE_LAYER);
    looter->bottomLayer = Layers::GetMask(MineBuilder::COLLECT_FLOOR_LAYER);
    looter->sphereRange = design.loot.sphereRange;
}

PlayerXP& BuildPlayer(Scene& scene, const Design& design) {
    GameObject* p = scene.CreateObject("Player");
    auto* xp = p->AddComponent<PlayerXP>();
    xp->xpRequiredEq = design.player.xpRequired;
    auto* money = p->AddComponent<PlayerMoney>();
    money->startingMoneh = design.player.startingMoney;
    p->AddComponent<Player>();
    return *xp;
}

void BuildManagers(Scene& scene, const Design& design, const ContentLibrary& lib, MineBuilder& mine,
                   GameObject& collect, const SurfaceBuilder::Built& surface) {
    GameObject* m = scene.CreateObject("Managers");
    mine.AddManagers(*m, collect);
    auto* gui = m->AddComponent<GUIManager>();
    gui->floatingText = &lib.floatingText;
    gui->floatingTextLifetime = design.hud.floatingTextLifetime;
    gui->floatingTextSpeed = design.hud.floatingTextSpeed;
    for (Transform* canvas : surface.shopCanvases) gui->shopWorldCanvases.emplace_back(canvas);
    gui->floatingTextMinMaxX = {ShopFloorBuilder::TextMinX(), ShopFloorBuilder::TextMaxX()};
    // An ore text appears just under the panels that hang from the layer above; it stops short of
    // panels of the layer above, and hits in quick succession (a fever) add up in one text.
    gui->farmableTextMaxRise = 0.08f * design.mine.layerHeight;
    gui->farmableTextMergeWindow = 0.6f;
    m->AddComponent<DebugManager>();
}
}  // namespace

void PlayScene::SetExecutionOrder() {
    // DigManager's start initialises the roster, which the panels and the dig button read.
    ExecutionOrder::Set<DigManager>(-100);
    // Then the building: its floors and shopkeepers (priced from the roster's curves) and the
    // surface buttons; the crowd starts once it knows whether a floor stands.
    ExecutionOrder::Set<SurfaceManager>(-90);
    ExecutionOrder::Set<CrowdManager>(-80);
    // The diner opens the built floors' walkways before it replays its tables and seats anybody.
    ExecutionOrder::Set<DinerFloors>(-85);
    ExecutionOrder::Set<CustomerManager>(-80);
    // The combo counter places the loot flights' target after the camera has moved this frame.
    ExecutionOrder::Set<LootComboUI>(10);
    // The time away is priced from the restored workers, floors, tables and ore nodes.
    ExecutionOrder::Set<WelcomeBackPanel>(100);
}

std::unique_ptr<Scene> PlayScene::Build(const Design& design, Form form) {
    const ContentLibrary& lib = ContentLibrary::For(design);
    Layers::Add(LootableOre::LOOTABLE_LAYER);
    Layers::Add(LootableOre::NON_INTERACTIVE_LAYER);
    Layers::Add(MineBuilder::COLLECT_FLOOR_LAYER);
    // Pieces flying to the counter (kinematic, "NonInteractive") would shove the ones lying in
    // the tray; falling pieces settle among the lying ones instead of on top of them.
    Physics::IgnoreLayerCollision(Layers::NameToLayer(LootableOre::NON_INTERACTIVE_LAYER),
                                  Layers::NameToLayer(LootableOre::LOOTABLE_LAYER));
    // Falling pieces pass through each other: knocked against one another in the shaft they
    // would be thrown up onto the ledges, where they lie out of reach until they vanish.
    Physics::IgnoreLayerCollision(Layers::NameToLayer(LootableOre::NON_INTERACTIVE_LAYER),
                                  Layers::NameToLayer(LootableOre::NON_INTERACTIVE_LAYER));
    auto scene = std::make_unique<Scene>("Play");
    {
        Scene::Batch batch(*scene);
        BuildCamera(*scene, design);
        PlayerXP& xp = BuildPlayer(*scene, design);
        SurfaceBuilder::Economy economy{design.surface.buildCost, design.surface.upgradeCost};
        if (form == Form::Diner) {
            if (design.diner.buildCost) economy.build = *design.diner.buildCost;
            if (design.diner.upgradeCost) economy.upgrade = *design.diner.upgradeCost;
            economy.upgradeByFloor = design.diner.upgradeCostByFloor;
            if (design.diner.reward) economy.groundShop = &lib.dinerShopData;
        }
        const SurfaceBuilder::Built surface = SurfaceBuilder(*scene, design, lib, economy).Build();
        if (form == Form::Diner)
            DinerBuilder(*scene, design, lib).Build(surface.floors);
        else
            CustomersBuilder(*scene, design, lib).BuildCrowd();
        MineBuilder mine(*scene, design, lib);
        GameObject& collect = mine.BuildUnderground();
        BuildManagers(*scene, design, lib, mine, collect, surface);
        GameObject* tray = collect.FindChild("Collect Floor");
        HudBuilder(*scene, design, lib)
            .Build(xp, {.shop = surface.groundFloor,
                        .tray = tray ? tray->GetTransform() : collect.GetTransform()});
        const LevelUI* level = scene->FindFirst<LevelUI>(true);
        HintsBuilder(*scene, design, lib)
            .Build({.tray = tray ? tray->GetTransform() : collect.GetTransform(),
                    .levelUpButton = level ? level->levelUpButton.Get() : nullptr});
        SettingsBuilder(*scene, design, lib).Build();
        WelcomeBackBuilder(*scene, design, lib).Build();
    }
    return scene;
}
