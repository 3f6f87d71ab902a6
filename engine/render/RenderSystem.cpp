// Gathering the scene's renderers into the frame's draw list.
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderLayer.h"
#include "engine/render/Renderer.h"

RenderSystem::RenderSystem(RenderBackend* b) : backend(b) {}

glm::ivec2 RenderSystem::ScreenSize() const { return backend ? backend->OutputSize() : screenSize; }

TextMetrics& RenderSystem::Metrics() { return backend ? backend->Metrics() : fallbackMetrics; }

void RenderSystem::AddLayer(RenderLayer* layer) {
    layers.push_back(layer);
    std::stable_sort(layers.begin(), layers.end(),
                     [](const RenderLayer* a, const RenderLayer* b) { return a->order < b->order; });
}

void RenderSystem::RemoveLayer(RenderLayer* layer) { std::erase(layers, layer); }

void RenderSystem::Build(Scene& scene, DrawList& out) {
    out.Clear();
    const glm::vec2 screen(ScreenSize());
    for (Camera* c : Camera::AllEnabled())
        if (&c->GetScene() == &scene) c->SetScreenSize(screen);
    const Camera* camera = Camera::Main(scene);

    RenderContext ctx{scene, out, Metrics(), screen, camera, camera ? camera->View() : CameraView{}, {}, {}};
    if (camera) {
        renderers.clear();
        for (Renderer* r : Renderer::AllEnabled())
            if (&r->GetScene() == &scene && camera->SeesLayer(r->GetGameObject()->layer))
                renderers.push_back(r);
        // Depth sorts first in the list; this only orders renderers that share a depth.
        const auto bySortingOrder = [](const Renderer* a, const Renderer* b) {
            return a->sortingOrder < b->sortingOrder;
        };
        if (!std::is_sorted(renderers.begin(), renderers.end(), bySortingOrder))
            std::stable_sort(renderers.begin(), renderers.end(), bySortingOrder);
        out.SetPass(DrawPass::World);
        for (Renderer* r : renderers) r->Draw(ctx);
    }
    for (RenderLayer* layer : layers) {
        out.SetPass(DrawPass::World);
        out.SetDepth(0.0f);
        out.ClearClip();
        layer->DrawWorld(ctx);
    }
    for (RenderLayer* layer : layers) {
        out.SetPass(DrawPass::Overlay);
        out.SetDepth(0.0f);
        out.ClearClip();
        layer->DrawOverlay(ctx);
    }
}

void RenderSystem::Render(Scene& scene) {
    Build(scene, list);
    if (!backend) return;
    if (const Camera* camera = Camera::Main(scene)) backend->SetClearColor(camera->backgroundColor);
    const glm::ivec2 size = ScreenSize();
    backend->BeginFrame(size.x, size.y);
    backend->Draw(list);
    backend->EndFrame();
}
