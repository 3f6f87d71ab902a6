// Offscreen backend: draws into an SDL software renderer on a plain surface, so it needs no
// display or GPU, and writes the frame as a PNG. Tests and --screenshot use it.
//
// Implements: BeginFrame (resizes the surface to the frame size, clears), Draw (SdlPainter),
// EndFrame (flush), OutputSize, TextMetrics (the painter's real fonts), Capture, WritePng.
#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/render/RenderBackend.h"
#include "engine/render/png/PngImage.h"
#include "engine/render/sdl/FontLocator.h"

class SdlPainter;

class PngBackend final : public RenderBackend {
public:
    // Throws FontNotFoundError when the font is missing, std::runtime_error when SDL fails.
    explicit PngBackend(int width = 540, int height = 960, const FontLocator& fonts = FontLocator{});
    ~PngBackend() override;
    PngBackend(const PngBackend&) = delete;
    PngBackend& operator=(const PngBackend&) = delete;

    void BeginFrame(int width, int height) override;
    void Draw(const DrawList& list) override;
    void EndFrame() override;

    [[nodiscard]] glm::ivec2 OutputSize() const override {
        return surface ? glm::ivec2(surface->w, surface->h) : glm::ivec2(0);
    }
    [[nodiscard]] TextMetrics& Metrics() override;

    // The current frame as RGBA pixels.
    [[nodiscard]] PngImage Capture() const;
    void WritePng(const std::string& path) const { Capture().Write(path); }

    [[nodiscard]] SdlPainter& Painter() { return *painter; }

private:
    void CreateTarget(int width, int height);
    void ReleaseTarget();

    FontLocator fontLocator;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlPainter> painter;
};
