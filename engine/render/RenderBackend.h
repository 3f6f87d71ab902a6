// What draws a DrawList: the SDL window, the PNG file, the null backend (and later the
// browser canvas). A frame is BeginFrame, any number of Draw calls, EndFrame.
#pragma once
#include <glm/glm.hpp>

#include "engine/render/Color.h"

class DrawList;
class TextMetrics;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Starts a frame whose draw lists are in a width x height pixel space, cleared to
    // ClearColor().
    virtual void BeginFrame(int width, int height) = 0;
    virtual void Draw(const DrawList& list) = 0;
    // Finishes the frame: presents it, or keeps it for reading back.
    virtual void EndFrame() = 0;

    // The pixel size the next frame should be laid out for (a window's drawable size).
    [[nodiscard]] virtual glm::ivec2 OutputSize() const = 0;
    // Measures text with the fonts this backend draws with.
    [[nodiscard]] virtual TextMetrics& Metrics() = 0;

    void SetClearColor(Color color) { clearColor = color; }
    [[nodiscard]] Color ClearColor() const { return clearColor; }

private:
    Color clearColor = Color::Black();
};
