// Step 8 of the frame: fills the draw list from the scene (every active renderer through the
// main camera, then the render layers' world and overlay passes) and hands it to the backend.
//
//     PngBackend png(540, 960);
//     RenderSystem render(&png);
//     engine.AddSystem(&render);   // each Engine::Step now ends with a drawn frame
//
// A portrait game on a wide output (a desktop window, a tablet on its side) is laid out and
// drawn in a centred column (SetPortraitColumn): cameras, canvases and touch see the column's
// size, the finished list is moved into place and the sides are covered by the backdrop.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/Rect.h"
#include "engine/render/null/NullBackend.h"

class RenderBackend;
class RenderLayer;
class Renderer;
class TextMetrics;

class RenderSystem final : public EngineSystem {
public:
    // The backend is not owned and may be null: the list is then built but not drawn, at
    // ScreenSize(), measuring text with the null backend's metrics.
    explicit RenderSystem(RenderBackend* backend = nullptr);

    void SetBackend(RenderBackend* backend) { this->backend = backend; }
    [[nodiscard]] RenderBackend* Backend() const { return backend; }
    // The output size without a backend (with one, its OutputSize() wins).
    void SetScreenSize(glm::ivec2 pixels) { screenSize = pixels; }
    [[nodiscard]] glm::ivec2 OutputSize() const;
    // Outputs wider than maxAspect (width over height) show the frame in a centred column of
    // that aspect with backdrop at the sides; 0 uses the whole output.
    void SetPortraitColumn(float maxAspect, Color backdrop);
    // Where the frame lands in the output, in output pixels.
    [[nodiscard]] Rect Viewport() const;
    // The size the frame is laid out for: the viewport's.
    [[nodiscard]] glm::ivec2 ScreenSize() const;
    [[nodiscard]] TextMetrics& Metrics();
    // Whether frames fill the draw list (the default). A run nobody watches, headless with no
    // backend, turns it off: Build then only tells the cameras the screen size and runs the
    // layers' Upkeep (the UI still lays itself out), so the game plays exactly as when drawn
    // without the cost of drawing. Ignored while there is a backend.
    void SetListWanted(bool wanted) { listWanted = wanted; }
    [[nodiscard]] bool ListWanted() const { return listWanted || backend != nullptr; }

    // Layers are not owned; remove them before they go.
    void AddLayer(RenderLayer* layer);
    void RemoveLayer(RenderLayer* layer);

    // Fills list for scene at the current screen size (cleared first). Also tells every camera
    // the screen size, so their screen and world conversions match the frame.
    void Build(Scene& scene, DrawList& list);
    // EngineSystem step 8: Build into List(), then draw it with the backend.
    void Render(Scene& scene) override;

    // The list of the last frame.
    [[nodiscard]] const DrawList& List() const { return list; }

private:
    // Sorting orders spread wider than this in one frame fall back to a comparison sort.
    static constexpr size_t MAX_COUNTING_SPAN = 4096;
    // The side backdrop's depth, nearer than any canvas.
    static constexpr float BACKDROP_FRONT = 1e30f;
    static bool BySortingOrder(const Renderer* a, const Renderer* b);
    // Stable: renderers of equal order keep the order they were enabled in.
    void SortBySortingOrder();

    RenderBackend* backend;
    NullBackend fallbackMetrics;
    glm::ivec2 screenSize{540, 960};
    float columnAspect = 0.0f;
    bool listWanted = true;
    Color backdrop = Color::Black();
    std::vector<RenderLayer*> layers;
    std::vector<Renderer*> renderers;  // reused between frames, as are the sort's buffers
    std::vector<Renderer*> scratch;
    std::vector<size_t> starts;
    DrawList list;
};
