// Gathering the scene's renderers into the frame's draw list.
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/PortraitColumn.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderLayer.h"
#include "engine/render/Renderer.h"

RenderSystem::RenderSystem(RenderBackend* b) : backend(b) {}

glm::ivec2 RenderSystem::OutputSize() const { return backend ? backend->OutputSize() : screenSize; }

void RenderSystem::SetPortraitColumn(float maxAspect, Color color) {
    columnAspect = maxAspect;
    backdrop = color;
}

Rect RenderSystem::Viewport() const { return PortraitColumn::Fit(OutputSize(), columnAspect); }

glm::ivec2 RenderSystem::ScreenSize() const {
    const Rect v = Viewport();
    return {static_cast<int>(v.width), static_cast<int>(v.height)};
}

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
    if (!ListWanted()) {
        for (RenderLayer* layer : layers) layer->Upkeep(ctx);
        return;
    }
    if (camera) {
        renderers.clear();
        for (Renderer* r : Renderer::AllEnabled())
            if (&r->GetScene() == &scene && camera->SeesLayer(r->GetGameObject()->layer))
                renderers.push_back(r);
        // Depth sorts first in the list; this only orders renderers that share a depth.
        SortBySortingOrder();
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
    const Rect viewport = Viewport();
    if (viewport.x <= 0.0f) return;
    out.Translate(viewport.Position());
    // In front of everything: the world drawn past the column's edges is hidden.
    const glm::ivec2 output = OutputSize();
    out.SetPass(DrawPass::Overlay);
    out.SetDepth(-BACKDROP_FRONT);
    out.ClearClip();
    out.AddRect(PortraitColumn::LeftSide(output, viewport), backdrop);
    out.AddRect(PortraitColumn::RightSide(output, viewport), backdrop);
}

bool RenderSystem::BySortingOrder(const Renderer* a, const Renderer* b) {
    return a->sortingOrder < b->sortingOrder;
}

void RenderSystem::SortBySortingOrder() {
    if (renderers.empty()) return;
    // A stable counting sort: a frame has thousands of renderers but orders from a narrow
    // range, and the enable order they arrive in changes whenever a pooled effect comes or
    // goes, so a comparison sort would run (and allocate its buffer) nearly every frame.
    bool sorted = true;
    int lowest = renderers.front()->sortingOrder, highest = lowest;
    for (size_t i = 1; i < renderers.size(); ++i) {
        const int o = renderers[i]->sortingOrder;
        if (o < renderers[i - 1]->sortingOrder) sorted = false;
        lowest = std::min(lowest, o);
        highest = std::max(highest, o);
    }
    if (sorted) return;
    const int64_t span = static_cast<int64_t>(highest) - lowest + 1;
    if (span > static_cast<int64_t>(MAX_COUNTING_SPAN)) {
        std::stable_sort(renderers.begin(), renderers.end(), BySortingOrder);
        return;
    }
    // starts[k]: where the renderers of order lowest + k begin in the sorted list.
    starts.assign(static_cast<size_t>(span) + 1, 0);
    const auto slot = [lowest](const Renderer* r) { return static_cast<size_t>(r->sortingOrder - lowest); };
    for (const Renderer* r : renderers) ++starts[slot(r) + 1];
    for (size_t k = 1; k < starts.size(); ++k) starts[k] += starts[k - 1];
    scratch.resize(renderers.size());
    for (Renderer* r : renderers) scratch[starts[slot(r)]++] = r;
    renderers.swap(scratch);
}

void RenderSystem::Render(Scene& scene) {
    Build(scene, list);
    if (!backend) return;
    if (const Camera* camera = Camera::Main(scene)) backend->SetClearColor(camera->backgroundColor);
    const glm::ivec2 size = OutputSize();
    backend->BeginFrame(size.x, size.y);
    backend->Draw(list);
    backend->EndFrame();
}
