// Cost of the UI's touch side: hit tests against a HUD-sized overlay and a dozen world-space
// panels, with nothing changed in between, with one widget moved before each, and the layout
// an unseen frame keeps.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Touch.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

namespace {

constexpr int ROWS = 12;          // HUD rows, each a panel with a button, an icon and a bar
constexpr int WORLD_PANELS = 12;  // world-space panels, each with a label and a bar

// Shared fixture: one screen-space canvas with twelve rows and twelve world-space canvases in one
// scene. The raw pointers in camera and bars refer to components made through scene, so they are
// good only while the Hud lives. Members are destroyed in reverse order, so ui goes before scene.
struct Hud {
    std::unique_ptr<Scene> scene = std::make_unique<Scene>("ui bench");
    UiSystem ui;
    Camera* camera = nullptr;
    std::vector<Image*> bars;

    Hud() {
        // The same 540 by 960 that Point wraps its coordinates to, so the probes stay on the
        // screen.
        Touch::SetScreen({540, 960});
        GameObject* cam = scene->CreateObject("Main Camera");
        cam->tag = Camera::MAIN_CAMERA_TAG;
        camera = cam->AddComponent<Camera>();
        cam->GetTransform()->SetLocalPosition({0, 0, -10});
        Canvas* hud = scene->CreateObject("hud")->AddComponent<Canvas>();
        for (int r = 0; r < ROWS; ++r) {
            auto* row = scene->CreateObject("row", hud->GetGameObject())->AddComponent<Image>();
            row->anchorMin = {0, 1};
            row->anchorMax = {1, 1};
            row->size = {-40, 120};
            // A pitch of 140 against a height of 120 leaves a gap of 20 between rows: the offsets
            // run -80, -220, -360 and so on down to -1620.
            row->offset = {0, -80.0f - 140.0f * static_cast<float>(r)};
            GameObject* buttonObject = scene->CreateObject("button", row->GetGameObject());
            buttonObject->AddComponent<Image>()->size = {200, 90};
            buttonObject->AddComponent<Button>();
            auto* icon = scene->CreateObject("icon", row->GetGameObject())->AddComponent<Image>();
            icon->SetAnchor({0, 0.5f});
            icon->offset = {60, 0};
            auto* bar = scene->CreateObject("bar", row->GetGameObject())->AddComponent<Image>();
            bar->raycastTarget = false;
            bar->size = {300, 20};
            bars.push_back(bar);
        }
        for (int p = 0; p < WORLD_PANELS; ++p) {
            GameObject* owner = scene->CreateObject("worker");
            // Four columns by three rows: p = 7 lands at x = 3 - 1.5 = 1.5 and y = 7 / 4 = 1.
            owner->GetTransform()->SetLocalPosition(
                {static_cast<float>(p % 4) - 1.5f, static_cast<float>(p / 4), 0});
            GameObject* panel = scene->CreateObject("panel", owner);
            auto* canvas = panel->AddComponent<Canvas>();
            canvas->renderMode = CanvasRenderMode::WorldSpace;
            // Brings canvas units down to world size: a label 80 wide becomes 0.8, narrower than
            // the spacing of 1 between owners.
            panel->GetTransform()->SetLocalScale(glm::vec3(0.01f));
            auto* label = scene->CreateObject("label", panel)->AddComponent<Image>();
            label->size = {80, 30};
            auto* bar = scene->CreateObject("bar", panel)->AddComponent<Image>();
            bar->raycastTarget = false;
            bar->offset = {0, -30};
        }
    }
};

// Spreads the probes without a random generator, so runs are comparable. 37 shares no factor with
// 540, nor 71 with 960, so the pairs repeat only after 8640 steps; i = 15 gives (15, 105).
glm::vec2 Point(int i) { return {static_cast<float>((i * 37) % 540), static_cast<float>((i * 71) % 960)}; }

void BM_HitTestStill(benchmark::State& state) {
    Hud hud;
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(hud.ui.HitTest(Point(i++)).widget);
}
BENCHMARK(BM_HitTestStill)->Unit(benchmark::kMicrosecond);

void BM_HitTestAfterAMove(benchmark::State& state) {
    Hud hud;
    int i = 0;
    for (auto _ : state) {
        // A bar comes round again after 12 steps with a value 12 further on modulo 50, so it never
        // gets the value it already has: bar 0 receives 0, 12, 24, 36, 48, 10.
        hud.bars[static_cast<size_t>(i) % hud.bars.size()]->offset.x = static_cast<float>(i % 50);
        benchmark::DoNotOptimize(hud.ui.HitTest(Point(i++)).widget);
    }
}
BENCHMARK(BM_HitTestAfterAMove)->Unit(benchmark::kMicrosecond);

// An unseen frame (the layout it keeps) while the camera scrolls, and one hit test after it.
void BM_UnseenFrame(benchmark::State& state) {
    Hud hud;
    RenderSystem render;
    render.SetScreenSize({540, 960});
    render.SetListWanted(false);
    render.AddLayer(&hud.ui);
    DrawList list;
    int i = 0;
    for (auto _ : state) {
        // The height climbs from 0 to 0.99 and then drops back to 0, so two frames in a row never
        // share a camera position.
        hud.camera->GetTransform()->SetLocalPosition({0, static_cast<float>(i % 100) * 0.01f, -10});
        render.Build(*hud.scene, list);
        benchmark::DoNotOptimize(hud.ui.HitTest(Point(i++)).widget);
    }
}
BENCHMARK(BM_UnseenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
