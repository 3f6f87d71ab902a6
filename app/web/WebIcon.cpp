#include "app/web/WebIcon.h"

#include <glm/glm.hpp>

#include "content/Design.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"

void WebIcon::Draw(RenderBackend& backend, int size, const Design& design) {
    const float s = static_cast<float>(size);
    const Design::Palette& p = design.palette;
    DrawList list;
    // Full bleed: launchers cut their own mask (the manifest marks it maskable).
    list.AddRect({0.0f, 0.0f, s, s}, p.earthDark);
    list.AddRect({0.0f, 0.0f, s, s * 0.22f}, p.sky);
    list.AddRect({0.0f, s * 0.22f, s, s * 0.05f}, p.grass);
    list.AddRect({s * 0.36f, s * 0.27f, s * 0.28f, s * 0.73f}, p.shaft);
    // The pick: a handle and a curved head of two wedges.
    const glm::vec2 c(s * 0.5f, s * 0.58f);
    list.AddLine(c + glm::vec2(-0.26f, 0.26f) * s, c + glm::vec2(0.2f, -0.2f) * s, s * 0.06f,
                 Color::FromBytes(150, 98, 52));
    const glm::vec2 head[] = {c + glm::vec2(-0.02f, -0.36f) * s, c + glm::vec2(0.16f, -0.3f) * s,
                              c + glm::vec2(0.3f, -0.16f) * s, c + glm::vec2(0.36f, 0.02f) * s,
                              c + glm::vec2(0.2f, -0.2f) * s};
    list.AddPolygon(head, Color::FromBytes(200, 206, 214));
    // The coin, as the rich text's coin icon draws it.
    list.SetPass(DrawPass::Overlay);
    TextStyle style;
    style.hAlign = HAlign::Center;
    style.vAlign = VAlign::Middle;
    style.outlineWidth = s * 0.02f;
    style.outlineColor = p.shaft;
    list.AddText("<sprite=0>", {s * 0.05f, s * 0.42f, s * 0.6f, s * 0.5f}, s * 0.42f, Color::White(), style);
    backend.SetClearColor(p.earthDark);
    backend.BeginFrame(size, size);
    backend.Draw(list);
    backend.EndFrame();
}
