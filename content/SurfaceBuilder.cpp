// The surface is drawn from shapes only; its colours come from the design's palette.
#include "content/SurfaceBuilder.h"

#include "content/Design.h"
#include "content/PlaySceneLayout.h"
#include "content/Shapes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/TextRenderer.h"

using namespace PlaySceneLayout;

SurfaceBuilder::SurfaceBuilder(Scene& s, const Design& d, const ContentLibrary& /*lib*/)
    : scene(s), design(d) {}

void SurfaceBuilder::Build() {
    const auto& p = design.palette;
    GameObject* surface = scene.CreateObject("Surface");
    Shapes::Rect(*surface, "Sky", {0, 20.0f, Z_SKY}, {WORLD_HALF_WIDTH * 2, 40.0f}, p.sky);
    Shapes::Rect(*surface, "Haze", {0, 2.5f, Z_SKY - 1}, {WORLD_HALF_WIDTH * 2, 5.0f},
                 p.skyLow.WithAlpha(0.75f));
    Shapes::Circle(*surface, "Sun", {2.7f, 8.2f, Z_SKY - 2}, 0.9f, Color::FromHex("#fff1a8"));
    Shapes::Circle(*surface, "Sun Glow", {2.7f, 8.2f, Z_SKY - 1.5f}, 1.4f,
                   Color::FromHex("#fff1a8").WithAlpha(0.3f));
    for (int i = 0; i < 3; ++i) {
        float x = -3.0f + 2.6f * static_cast<float>(i), y = 6.0f + 1.3f * static_cast<float>(i % 2);
        GameObject& cloud = Shapes::Group(*surface, "Cloud", {x, y, Z_SKY - 3});
        Shapes::Circle(cloud, "Puff A", {0, 0, 0}, 0.45f, Color::White().WithAlpha(0.9f));
        Shapes::Circle(cloud, "Puff B", {0.5f, 0.1f, 0}, 0.35f, Color::White().WithAlpha(0.9f));
        Shapes::Circle(cloud, "Puff C", {-0.45f, -0.05f, 0}, 0.3f, Color::White().WithAlpha(0.9f));
    }
    // Hills, the ground strip and the head frame over the shaft.
    Shapes::Circle(*surface, "Hill A", {-3.5f, -0.5f, Z_SKY - 4}, 2.6f, Shapes::Shade(p.grass, 0.8f));
    Shapes::Circle(*surface, "Hill B", {3.8f, -0.8f, Z_SKY - 4}, 3.0f, Shapes::Shade(p.grass, 0.7f));
    Shapes::Rect(*surface, "Grass", {0, 0.15f, Z_DECOR - 1}, {WORLD_HALF_WIDTH * 2, 0.5f}, p.grass);
    Shapes::Rect(*surface, "Soil", {0, -0.15f, Z_DECOR - 1.1f}, {WORLD_HALF_WIDTH * 2, 0.2f},
                 Shapes::Shade(p.earth, 1.1f));
    Color wood = Color::FromHex("#8b5a2b");
    Shapes::Rect(*surface, "Frame Left", {-1.25f, 1.6f, Z_DECOR - 2}, {0.18f, 3.0f}, wood);
    Shapes::Rect(*surface, "Frame Right", {1.25f, 1.6f, Z_DECOR - 2}, {0.18f, 3.0f}, wood);
    Shapes::Rect(*surface, "Frame Top", {0, 3.05f, Z_DECOR - 2.1f}, {2.9f, 0.25f},
                 Shapes::Shade(wood, 0.85f));
    Shapes::Ring(*surface, "Wheel", {0, 3.35f, Z_DECOR - 2.2f}, 0.45f, 0.1f, Shapes::Shade(wood, 0.7f));
    Shapes::Rect(*surface, "Rope", {0, 1.6f, Z_DECOR - 1.9f}, {0.04f, 3.4f}, Color::FromHex("#d9c39a"));
    auto* sign = Shapes::Group(*surface, "Title", {0, 4.6f, Z_DECOR - 2.3f}).AddComponent<TextRenderer>();
    sign->text = "DEEPDIG";
    sign->fontSize = 0.9f;
    sign->color = Color::White();
    sign->style.bold = true;
    sign->style.outlineWidth = 3;
    sign->style.outlineColor = Shapes::Shade(wood, 0.6f);
}
