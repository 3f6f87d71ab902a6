// Software rendering to a surface.
#include "engine/render/png/PngBackend.h"

#include <stdexcept>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/sdl/SdlPainter.h"

// Renders frames in software into an ARGB surface, which Capture copies out as RGBA. CreateTarget
// builds surface, renderer and painter in that order because each needs the one before, and
// ReleaseTarget undoes them in reverse. BeginFrame rebuilds all three when the frame size changes,
// so a reference taken from Metrics or Painter does not survive a resize.
PngBackend::PngBackend(int width, int height, const FontLocator& fonts) : fontLocator(fonts) {
    CreateTarget(width, height);
}

PngBackend::~PngBackend() { ReleaseTarget(); }

void PngBackend::CreateTarget(int width, int height) {
    // Checked before ReleaseTarget, so a bad size leaves the current target in place.
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("PNG frame size must be positive, got " + std::to_string(width) + "x" +
                                    std::to_string(height));
    }
    // Text textures are tied to the renderer, so a new target means a new painter.
    ReleaseTarget();
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) throw std::runtime_error(std::string("cannot create a frame surface: ") + SDL_GetError());
    try {
        renderer = SDL_CreateSoftwareRenderer(surface);
        if (!renderer) {
            throw std::runtime_error(std::string("cannot create the software renderer: ") + SDL_GetError());
        }
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        painter = std::make_unique<SdlPainter>(renderer, fontLocator);
        painter->SetViewSize(width, height);
    } catch (...) {
        ReleaseTarget();  // a throwing constructor runs no destructor
        throw;
    }
}

void PngBackend::ReleaseTarget() {
    painter.reset();  // its textures belong to the renderer
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    // Nulling both lets the destructor or the next CreateTarget run this again without a double
    // free.
    renderer = nullptr;
    surface = nullptr;
}

TextMetrics& PngBackend::Metrics() { return *painter; }

void PngBackend::BeginFrame(int width, int height) {
    if (width != surface->w || height != surface->h) CreateTarget(width, height);
    const Color c = ClearColor();
    SDL_SetRenderDrawColor(renderer, Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b),
                           Color::ToByte(c.a));
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

void PngBackend::Draw(const DrawList& list) { painter->Draw(list); }

void PngBackend::EndFrame() { SDL_RenderFlush(renderer); }

PngImage PngBackend::Capture() const {
    // SDL may still hold queued commands, which must reach the surface before its pixels are read.
    SDL_RenderFlush(renderer);
    PngImage image(surface->w, surface->h);
    // Source rows advance by the surface's pitch, destination rows are packed: 540 pixels take 540
    // * 4 = 2160 bytes.
    if (SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                          SDL_PIXELFORMAT_RGBA32, image.Pixels().data(), surface->w * 4) != 0) {
        throw std::runtime_error(std::string("cannot read the frame back: ") + SDL_GetError());
    }
    return image;
}
