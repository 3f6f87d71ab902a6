// A hook into the frame's drawing for modules that draw without renderers, the UI first of
// all: world-space canvases join the world pass, screen canvases draw the overlay.
#pragma once

struct RenderContext;

class RenderLayer {
public:
    virtual ~RenderLayer() = default;
    // After the scene's renderers, in the world pass (the list's depth is the layer's to set).
    virtual void DrawWorld(RenderContext& /*ctx*/) {}
    // The overlay pass, drawn over the whole world.
    virtual void DrawOverlay(RenderContext& /*ctx*/) {}
    // In place of both passes when the frame is not drawn at all (a run nobody watches): what
    // the layer keeps up to date while drawing, and the game may read, kept up to date anyway.
    virtual void Upkeep(RenderContext& /*ctx*/) {}
    // Layers run in ascending order, then in the order they were added.
    int order = 0;
};
