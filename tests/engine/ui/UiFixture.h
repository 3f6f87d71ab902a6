// A scene with touch, the UI and a headless renderer on a 540 x 960 screen (half the canvas
// reference, so one canvas unit is half a pixel), and helpers to build widgets and touch them.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"

class UiFixture : public ::testing::Test {
protected:
    static constexpr float DT = 1.0f / 60.0f;

    void SetUp() override {
        Time::Reset();
        Touch::Reset();
        Touch::SetScreen({540, 960});
        render.SetScreenSize({540, 960});
        render.AddLayer(&ui);
        engine.AddSystem(&touch);
        engine.AddSystem(&render);
    }
    // The scene goes first, while the test's members that its listeners write to still exist.
    void TearDown() override {
        engine.LoadScene(std::make_unique<Scene>());
        Touch::Reset();
    }

    Scene& GetScene() { return engine.GetScene(); }

    Canvas* MakeCanvas(const char* name, int sortOrder = 0) {
        auto* c = GetScene().CreateObject(name)->AddComponent<Canvas>();
        c->sortOrder = sortOrder;
        return c;
    }
    // An image with a button, centred at offset (canvas units) under parent.
    Button* MakeButton(Component* parent, const char* name, glm::vec2 offset, glm::vec2 size = {200, 100}) {
        GameObject* o = GetScene().CreateObject(name, parent->GetGameObject());
        auto* image = o->AddComponent<Image>();
        image->offset = offset;
        image->size = size;
        auto* b = o->AddComponent<Button>();
        clicks[b] = 0;
        b->OnClick.Subscribe([this, b] { ++clicks[b]; });
        return b;
    }

    // A canvas-space point of an overlay canvas on this 540 x 960 screen.
    static glm::vec2 Screen(glm::vec2 canvasPoint) {
        return {270 + canvasPoint.x * 0.5f, 480 - canvasPoint.y * 0.5f};
    }

    void Tap(glm::vec2 at) {
        Touch::Inject(0, at, true);
        Touch::Inject(0, at, false);
        Step();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(DT);
    }

    // Systems first: the engine still talks to them while it shuts down.
    TouchSystem touch;
    RenderSystem render;
    UiSystem ui;
    Engine engine;
    std::map<Button*, int> clicks;
};
