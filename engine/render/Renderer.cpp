// Material sharing and the depth every renderer draws at.
#include "engine/render/Renderer.h"

#include <cmath>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderContext.h"

namespace {

constexpr float CULL_MARGIN_PIXELS = 2.0f;

// The enabled renderers in the order they were enabled. A disabled one leaves a hole where it
// was (pooled objects come and go by the dozen a frame, and each erase would shift the
// thousands behind it); the holes are closed, in order, before the list is next read, or once
// they are half of it.
struct EnabledList {
    std::vector<Renderer*> renderers;
    size_t holes = 0;
};

EnabledList& Enabled() {
    static EnabledList list;
    return list;
}

}  // namespace

void Renderer::CloseHoles() {
    EnabledList& list = Enabled();
    if (list.holes == 0) return;
    size_t kept = 0;
    for (Renderer* r : list.renderers) {
        if (!r) continue;
        r->enabledSlot = kept;
        list.renderers[kept++] = r;
    }
    list.renderers.resize(kept);
    list.holes = 0;
}

const std::vector<Renderer*>& Renderer::AllEnabled() {
    CloseHoles();
    return Enabled().renderers;
}

void Renderer::OnEnable() {
    EnabledList& list = Enabled();
    if (enabledSlot != NOT_ENABLED) return;
    if (list.holes > list.renderers.size() / 2) CloseHoles();
    enabledSlot = list.renderers.size();
    list.renderers.push_back(this);
}

void Renderer::OnDisable() {
    if (enabledSlot == NOT_ENABLED) return;
    EnabledList& list = Enabled();
    list.renderers[enabledSlot] = nullptr;
    ++list.holes;
    enabledSlot = NOT_ENABLED;
}

Renderer::~Renderer() { Renderer::OnDisable(); }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    sharedMaterial = std::move(material);
    ownsMaterial = false;
}

// Later calls return the same copy until SetSharedMaterial clears ownsMaterial; the next call then
// copies the newly shared material.
Material& Renderer::GetMaterial() {
    if (!ownsMaterial) {
        sharedMaterial = sharedMaterial ? std::make_shared<Material>(sharedMaterial->name + " (Instance)",
                                                                     sharedMaterial->color)
                                        : std::make_shared<Material>();
        ownsMaterial = true;
    }
    return *sharedMaterial;
}

bool Renderer::BeginDraw(RenderContext& ctx, float reach) const {
    const glm::vec3 origin = ctx.view.WorldToScreen(GetTransform()->GetPosition());
    if (!ctx.view.InDepthRange(origin.z)) return false;
    if (reach >= 0.0f) {
        // The margin covers rounding between the projected origin and the projected shape.
        const float r = reach + CULL_MARGIN_PIXELS;
        // This tests the square around the disc against the screen, so a disc just off a corner
        // may still be drawn. With a reach of 10, r is 12: an origin at x = -13 is culled, one at
        // x = -11 is kept.
        if (origin.x + r < 0.0f || origin.y + r < 0.0f || origin.x - r > ctx.screenSize.x ||
            origin.y - r > ctx.screenSize.y)
            return false;
    }
    ctx.list.SetDepth(origin.z);
    return true;
}

float Renderer::Reach(const RenderContext& ctx, const glm::mat4& localToWorld, float localRadius) {
    // |M (x, y)| <= sqrt(|M0|^2 + |M1|^2) |(x, y)|, and the view only rotates and drops depth.
    const glm::vec3 ax(localToWorld[0]), ay(localToWorld[1]);
    // The bound errs on the large side, so culling by it never drops a visible shape: a uniform
    // scale of 2 gives sqrt(4 + 4), about 2.83, where 2 would do.
    return localRadius * std::sqrt(glm::dot(ax, ax) + glm::dot(ay, ay)) * ctx.view.pixelsPerUnit;
}

glm::vec2 Renderer::ToScreen(const RenderContext& ctx, const glm::mat4& localToWorld, glm::vec2 local) {
    // localToWorld * (x, y, 0, 1) without the terms that only add zeros.
    const glm::vec3 world =
        glm::vec3(localToWorld[0] * local.x + localToWorld[1] * local.y) + glm::vec3(localToWorld[3]);
    return glm::vec2(ctx.view.WorldToScreen(world));
}

void Renderer::AddQuad(RenderContext& ctx, const glm::vec2 (&p)[4], float cornerRadius, Color color) {
    const glm::vec2 across = p[1] - p[0], down = p[3] - p[0];
    const float w = glm::length(across), h = glm::length(down);
    if (w <= 0.0f || h <= 0.0f) return;
    // Dividing the dot product by w * h would give the cosine of the corner angle, so the
    // tolerance is the same for quads of any size: about 0.06 degrees off square.
    if (std::fabs(glm::dot(across, down)) > 1e-3f * w * h) {
        ctx.list.AddPolygon(p, color);  // sheared by a rotated, non-uniformly scaled parent
        return;
    }
    const Rect r = Rect::FromCenter((p[0] + p[2]) * 0.5f, {w, h});
    const float rotation = std::atan2(across.y, across.x);
    if (cornerRadius > 0.0f) {
        ctx.list.AddRoundedRect(r, cornerRadius, color, rotation);
    } else {
        ctx.list.AddRect(r, color, std::fabs(rotation) < 1e-6f ? 0.0f : rotation);
    }
}
