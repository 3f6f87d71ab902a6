// Draws a DrawList with an SDL_Renderer; shared by the window and the PNG backends.
//
// Implements: every DrawKind (shapes as feathered SDL_RenderGeometry batches, pixel-aligned
// rects as plain fills, text through SDL_ttf with an LRU texture cache, the <sprite=N> coin
// drawn once per size into that cache), clip rects, and TextMetrics with the same fonts.
#pragma once
#include <SDL.h>

#include <string>
#include <string_view>

#include "engine/render/TextLayout.h"
#include "engine/render/TextMetrics.h"
#include "engine/render/sdl/FontCache.h"
#include "engine/render/sdl/FontLocator.h"
#include "engine/render/sdl/ShapeTessellator.h"
#include "engine/render/sdl/TextTextureCache.h"
#include "engine/render/sdl/TextWidthCache.h"

class DrawList;
struct DrawCommand;

class SdlPainter final : public TextMetrics {
public:
    // renderer must outlive the painter. Throws FontNotFoundError when the font is missing.
    explicit SdlPainter(SDL_Renderer* renderer, const FontLocator& fonts = FontLocator{});
    ~SdlPainter() override;
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    // Size of the target in draw-list pixels; shapes entirely outside it are skipped.
    void SetViewSize(int width, int height);
    void Draw(const DrawList& list);

    [[nodiscard]] float RunWidth(std::string_view plain, float pixelSize, bool bold) override;
    [[nodiscard]] float LineHeight(float pixelSize, bool bold) override;

    [[nodiscard]] TextTextureCache& TextCache() { return textCache; }
    [[nodiscard]] FontCache& Fonts() { return fonts; }
    [[nodiscard]] TextWidthCache& Widths() { return widths; }
    // SDL draw calls (geometry batches and text quads) issued by the last Draw.
    [[nodiscard]] int LastDrawCalls() const { return drawCalls; }

private:
    // Pairs TTF_Init/TTF_Quit around the painter's fonts; declared first so it outlives them.
    struct TtfSession {
        TtfSession();
        ~TtfSession();
        TtfSession(const TtfSession&) = delete;
        TtfSession& operator=(const TtfSession&) = delete;
    };

    void Flush();
    void ApplyClip(const Rect* clip);
    void FillAlignedRect(const Rect& rect, Color color);
    // An opaque unrotated rect with a solid interior: the interior as a plain fill, the
    // feathered edge as triangles. False (nothing drawn) for a rect that does not qualify or a
    // renderer that gains nothing by it.
    bool AddSolidRect(const Rect& rect, Color color);
    [[nodiscard]] bool Culled(const Rect& bounds) const;
    void DrawText(const DrawList& list, const DrawCommand& c);
    void DrawCoin(glm::vec2 center, float diameter, Uint8 alpha, int outline, Color outlineColor);
    [[nodiscard]] const TextTextureCache::Entry* CoinTexture(int diameter, int outline, Color outlineColor);
    [[nodiscard]] const TextTextureCache::Entry* TextTexture(std::string_view run, const DrawCommand& c);

    TtfSession ttf;
    SDL_Renderer* renderer;
    FontCache fonts;
    TextTextureCache textCache;
    TextWidthCache widths;
    ShapeTessellator shapes;
    TextLayout layout;
    std::string key;      // reused cache key
    std::string cString;  // reused NUL-terminated copy for SDL_ttf
    int viewWidth = 0;
    int viewHeight = 0;
    int drawCalls = 0;
    // Opaque rects as a plain fill plus a feathered edge. It halves the software renderer's
    // time (its triangles blend through a scratch surface, its fills are memsets); on OpenGL
    // (Mesa's software rasteriser, measured) the extra draw calls and blend switches cost more
    // than the blending they save, so it stays off there.
    bool solidInteriors = false;
};
