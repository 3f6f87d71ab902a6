// Cost of the frame's drawing: filling a draw list of 2,000 mixed shapes, drawing it (and a
// scrolled world's opaque backdrop) with the PNG backend's software renderer at phone size,
// and gathering a scene of renderers into it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CircleRenderer.h"
#include "engine/render/DrawList.h"
#include "engine/render/RectRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/png/PngBackend.h"
#include "engine/render/sdl/SdlPainter.h"

namespace {

// A multiple of 8, so the i % 8 switch in MixedShapes gives each of its eight shape kinds 250
// entries per pass.
constexpr int SHAPES = 2000;
constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

// A deterministic spread over the screen (no RNG: the same list every run).
glm::vec2 Spot(int i) {
    // The float remainder wraps both axes inside the screen: i = 20 gives 746 and 1438, which
    // become the spot (206, 478).
    return {std::fmod(static_cast<float>(i) * 37.3f, static_cast<float>(WIDTH)),
            std::fmod(static_cast<float>(i) * 71.9f, static_cast<float>(HEIGHT))};
}

// Mostly small world shapes, as a busy mine shows them, a trail every so often, and labels
// that repeat (prices, counters) the way the HUD's do. The geometry is worked out once, so
// the timings are of the list and the painter, not of the trigonometry.
struct MixedShapes {
    std::vector<glm::vec2> hexagons;  // 6 points per polygon
    std::vector<glm::vec2> trails;    // 12 points per trail
    std::vector<Color> fades;
    std::vector<glm::vec2> spots;
    std::vector<Color> colors;

    MixedShapes() {
        for (int i = 0; i < SHAPES; ++i) {
            const glm::vec2 p = Spot(i);
            spots.push_back(p);
            colors.emplace_back(static_cast<float>(i % 7) / 7.0f, static_cast<float>(i % 5) / 5.0f, 0.6f,
                                0.9f);
            // The remainders 5 and 6 and the counts 6 and 12 must match cases 5 and 6 in Fill,
            // which walks these arrays with bare pointers. The 2,000 shapes leave 1,500 hexagon
            // points, 3,000 trail points and 3,000 fades.
            if (i % 8 == 5) {
                for (int k = 0; k < 6; ++k) {
                    const float a = static_cast<float>(k) * 1.0472f;
                    hexagons.push_back(p + 12.0f * glm::vec2(std::cos(a), std::sin(a)));
                }
            }
            if (i % 8 == 6) {
                for (int k = 0; k < 12; ++k) {
                    trails.push_back(
                        p + glm::vec2(static_cast<float>(k) * 6.0f, std::sin(static_cast<float>(k)) * 8.0f));
                    // Runs from alpha 0 at the first point of a trail to 1 at the twelfth, so the
                    // divisor is one less than the point count.
                    fades.push_back(Color::White().WithAlpha(static_cast<float>(k) / 11.0f));
                }
            }
        }
    }

    void Fill(DrawList& list) const {
        static const std::string LABELS[] = {"<sprite=0>12.5K", "Lv 3", "+1.5",
                                             "<sprite=0>980.0", "Dig",  "x2"};
        // These cursors start at the front on each call and move on by one shape's points each
        // time its case runs. A case that forgot to advance would draw the first shape again, and
        // one that advanced too far would read past the end.
        const glm::vec2* hexagon = hexagons.data();
        const glm::vec2* trail = trails.data();
        const Color* fade = fades.data();
        for (int i = 0; i < SHAPES; ++i) {
            const glm::vec2 p = spots[static_cast<size_t>(i)];
            const Color c = colors[static_cast<size_t>(i)];
            // Nine depths against eight shape kinds: as 8 and 9 share no factor, each kind turns
            // up at each depth over 72 shapes, and neighbours in the list differ in depth, so the
            // sort has real work to do.
            list.SetDepth(static_cast<float>(i % 9));
            switch (i % 8) {
                case 0:
                    list.AddRect({p.x, p.y, 24, 16}, c);
                    break;
                case 1:
                    list.AddRect({p.x, p.y, 20, 20}, c, 0.3f * static_cast<float>(i % 5));
                    break;
                case 2:
                    list.AddRoundedRect({p.x, p.y, 60, 28}, 8, c);
                    break;
                case 3:
                    list.AddCircle(p, 6.0f + static_cast<float>(i % 10), c);
                    break;
                case 4:
                    list.AddRing(p, 14, 3, c);
                    break;
                case 5:
                    list.AddPolygon(std::span<const glm::vec2>(hexagon, 6), c);
                    hexagon += 6;
                    break;
                case 6:
                    list.AddPolyline(std::span<const glm::vec2>(trail, 12), 4,
                                     std::span<const Color>(fade, 12));
                    trail += 12;
                    fade += 12;
                    break;
                default: {
                    TextStyle style{HAlign::Center, VAlign::Middle};
                    // Every other label gets an outline (i = 7, 23, 39 and so on), so plain and
                    // outlined text are both part of the cost.
                    style.outlineWidth = (i % 16 == 7) ? 1.0f : 0.0f;
                    list.AddText(LABELS[static_cast<size_t>(i) % 6], {p.x, p.y, 80, 24}, 18, Color::White(),
                                 style);
                    break;
                }
            }
        }
    }
};

// The geometry is made before the loop and stays out of the timing. What is timed is clearing,
// filling and fetching the sorted list.
void BM_BuildDrawList(benchmark::State& state) {
    const MixedShapes shapes;
    DrawList list;
    for (auto _ : state) {
        // The same list serves all iterations, so it has to be emptied first or each pass would
        // add another 2,000 shapes to the last.
        list.Clear();
        shapes.Fill(list);
        benchmark::DoNotOptimize(list.Sorted().data());
    }
    state.SetItemsProcessed(state.iterations() * SHAPES);
}
BENCHMARK(BM_BuildDrawList);

void BM_PngDraw(benchmark::State& state) {
    PngBackend png(WIDTH, HEIGHT);
    DrawList list;
    // Filled once, outside the loop, so the timings cover the frame's begin, draw and end but not
    // the building of the list.
    MixedShapes().Fill(list);
    for (auto _ : state) {
        png.BeginFrame(WIDTH, HEIGHT);
        png.Draw(list);
        png.EndFrame();
    }
    state.SetItemsProcessed(state.iterations() * SHAPES);
    state.counters["drawCalls"] = png.Painter().LastDrawCalls();
    // Hits over all lookups, a share from 0 to 1. The casts make it a floating-point division,
    // since a whole-number one would drop the fraction.
    state.counters["textCacheHitRate"] =
        static_cast<double>(png.Painter().TextCache().Hits()) /
        static_cast<double>(png.Painter().TextCache().Hits() + png.Painter().TextCache().Misses());
}
BENCHMARK(BM_PngDraw)->Unit(benchmark::kMillisecond);

// The world behind the play scene as a scrolled camera leaves it: opaque bands of earth, a
// shaft and a room, none on whole pixels, several screens of fill in all.
void BM_PngDrawScrolledWorld(benchmark::State& state) {
    PngBackend png(WIDTH, HEIGHT);
    DrawList list;
    const float dy = 0.37f;
    list.SetDepth(20);
    for (int row = 0; row < 5; ++row)
        list.AddRect({-103.4f, -112.0f + dy + 234.7f * static_cast<float>(row), 747.3f, 235.1f},
                     Color::FromBytes(86, 62, 45));
    list.SetDepth(19);
    for (int row = 0; row < 5; ++row)
        list.AddRect({208.6f, -112.0f + dy + 234.7f * static_cast<float>(row), 123.2f, 235.1f},
                     Color::FromBytes(52, 40, 33));
    list.SetDepth(17.5f);
    list.AddRect({-103.4f, 356.6f + dy, 747.3f, 469.4f}, Color::FromBytes(60, 44, 32));
    list.AddRect({26.7f, 356.6f + dy, 485.3f, 469.4f}, Color::FromBytes(41, 30, 22));
    list.SetDepth(12);
    list.AddRect({-103.4f, 826.2f + dy, 747.3f, 236.3f}, Color::FromBytes(110, 80, 58));
    for (auto _ : state) {
        png.BeginFrame(WIDTH, HEIGHT);
        png.Draw(list);
        png.EndFrame();
    }
    state.counters["drawCalls"] = png.Painter().LastDrawCalls();
}
BENCHMARK(BM_PngDrawScrolledWorld)->Unit(benchmark::kMillisecond);

// The world pass over 2,000 renderers on their own objects (no backend).
void BM_RenderSystemBuild(benchmark::State& state) {
    Scene scene;
    GameObject* camObject = scene.CreateObject("Main Camera");
    camObject->tag = Camera::MAIN_CAMERA_TAG;
    camObject->GetTransform()->SetPosition({0, 0, -10});
    camObject->AddComponent<Camera>();
    for (int i = 0; i < SHAPES; ++i) {
        GameObject* o = scene.CreateObject("shape");
        const glm::vec2 p = Spot(i);
        // Maps the 540 by 960 spots to world units at 96 pixels each, flipping y: x runs from -2.8
        // to about 2.8 and y from 5 down to about -5, roughly centred on the camera's x and y.
        o->GetTransform()->SetPosition({p.x / 96.0f - 2.8f, 5.0f - p.y / 96.0f, static_cast<float>(i % 9)});
        // Tested before the parity, so the labels come out of the odd numbers: 200 texts, 1,000
        // rectangles and 800 circles.
        if (i % 10 == 9) {
            o->AddComponent<TextRenderer>()->text = "<sprite=0>42";
        } else if (i % 2 == 0) {
            o->AddComponent<RectRenderer>()->size = {0.3f, 0.2f};
        } else {
            o->AddComponent<CircleRenderer>()->radius = 0.1f;
        }
    }
    RenderSystem render;
    render.SetScreenSize({WIDTH, HEIGHT});
    DrawList list;
    for (auto _ : state) {
        render.Build(scene, list);
        // Keeps the compiler from dropping the result as unused, and puts the fetch of the sorted
        // list inside the timing.
        benchmark::DoNotOptimize(list.Sorted().data());
    }
    state.SetItemsProcessed(state.iterations() * SHAPES);
}
BENCHMARK(BM_RenderSystemBuild)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
