// Base of everything the world pass draws: a material (or a plain colour) and a sorting order.
// Subclasses turn their shape, placed by the object's world transform, into draw-list
// commands through the main camera.
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"

struct RenderContext;

class Renderer : public Component {
public:
    // Among renderers at the same depth, lower orders are drawn first (depth decides before it:
    // farther is always drawn first).
    int sortingOrder = 0;
    // Multiplied with the material's colour; the whole colour when there is no material.
    Color color = Color::White();

    // The material as shared with other renderers; null for none.
    [[nodiscard]] const std::shared_ptr<Material>& GetSharedMaterial() const { return sharedMaterial; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: the first call copies the shared one (or makes a white
    // one), so changing it leaves the other renderers alone.
    [[nodiscard]] Material& GetMaterial();
    // Same as SetSharedMaterial: the renderer now uses exactly this material.
    void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }

    [[nodiscard]] Color EffectiveColor() const {
        return sharedMaterial ? sharedMaterial->color * color : color;
    }

    // Adds this renderer's commands to ctx.list (pass and clip already set). Called only
    // while active and enabled, on a layer the camera sees.
    virtual void Draw(RenderContext& ctx) = 0;

    // Every active and enabled renderer of every scene, in the order they were enabled: the
    // world pass walks this instead of searching the scene's components each frame.
    [[nodiscard]] static const std::vector<Renderer*>& AllEnabled();

    ~Renderer() override;
    // Subclasses that override these must call them: they keep AllEnabled() up to date.
    void OnEnable() override;
    void OnDisable() override;

protected:
    // Sets the list's depth to the object's and tells whether it is within the clip planes.
    [[nodiscard]] bool BeginDraw(RenderContext& ctx) const { return BeginDraw(ctx, -1.0f); }
    // The same, and false as well when everything the renderer draws lies within `reach`
    // pixels of its object's origin on screen and that disc is wholly off the screen (a
    // negative reach never culls). Skipping the shapes nobody sees saves projecting them.
    [[nodiscard]] bool BeginDraw(RenderContext& ctx, float reach) const;
    // How far on screen, in pixels, a point localRadius from the object's origin in its x-y
    // plane can land from where the origin lands, at most.
    [[nodiscard]] static float Reach(const RenderContext& ctx, const glm::mat4& localToWorld,
                                     float localRadius);
    // A local point of this object on screen.
    [[nodiscard]] static glm::vec2 ToScreen(const RenderContext& ctx, const glm::mat4& localToWorld,
                                            glm::vec2 local);
    // A projected quad (corners in order around it): a rect, rounded when cornerRadius > 0,
    // rotated as needed; skewed by the transform it becomes a polygon.
    static void AddQuad(RenderContext& ctx, const glm::vec2 (&corners)[4], float cornerRadius, Color color);

private:
    static constexpr size_t NOT_ENABLED = static_cast<size_t>(-1);
    // Closes the holes disabled renderers left in the enabled list.
    static void CloseHoles();

    std::shared_ptr<Material> sharedMaterial;
    bool ownsMaterial = false;
    // Where this renderer stands in the enabled list; NOT_ENABLED while not in it.
    size_t enabledSlot = NOT_ENABLED;
};
