// Walks a sorted draw list and issues SDL render calls, batching shapes between state changes.
#include "engine/render/sdl/SdlPainter.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "engine/render/DrawList.h"

namespace {

// Halves go up on both sides of zero (2.5 gives 3, -2.5 gives -2), unlike std::round, which takes
// -2.5 to -3.
float Snap(float v) { return std::floor(v + 0.5f); }

bool IsBlank(std::string_view s) { return s.find_first_not_of(" \t") == std::string_view::npos; }

// Alpha is left out on purpose: textures are rendered opaque and faded at draw time, so text that
// fades in or out keeps hitting the same cache entry.
void AppendColor(std::string& key, Color c) {
    key.push_back(static_cast<char>(Color::ToByte(c.r)));
    key.push_back(static_cast<char>(Color::ToByte(c.g)));
    key.push_back(static_cast<char>(Color::ToByte(c.b)));
}

// A positive width never rounds away: 0.3 gives 1 and 2.5 gives 3, while zero or less means no
// outline.
int OutlinePixels(const TextStyle& s) {
    return s.outlineWidth > 0.0f ? std::max(1, static_cast<int>(std::lround(s.outlineWidth))) : 0;
}

}  // namespace

// When this throws, the destructor does not run, so TTF_Quit only ever answers a TTF_Init that
// succeeded.
SdlPainter::TtfSession::TtfSession() {
    if (TTF_Init() != 0) throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
}

SdlPainter::TtfSession::~TtfSession() { TTF_Quit(); }

// The fonts load in the initialiser list, so a missing font is reported before a null renderer is.
// If the renderer's info cannot be read, both software switches keep their defaults.
SdlPainter::SdlPainter(SDL_Renderer* r, const FontLocator& locator) : renderer(r), fonts(locator) {
    if (!renderer) throw std::invalid_argument("SdlPainter needs a renderer");
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        const bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        shapes.coverSeams = software;
        solidInteriors = software;
    }
}

// The cached textures belong to the renderer, and SDL_DestroyRenderer frees a renderer's textures,
// so the painter has to be destroyed first.
SdlPainter::~SdlPainter() { textCache.Clear(); }

// A width or height of zero or less means the size is unknown, and Culled then keeps everything.
void SdlPainter::SetViewSize(int width, int height) {
    viewWidth = width;
    viewHeight = height;
}

float SdlPainter::RunWidth(std::string_view plain, float pixelSize, bool bold) {
    if (plain.empty()) return 0.0f;
    // Faces are opened per rounded size, so that is all the width depends on.
    const int px = FontCache::PixelSize(pixelSize);
    if (const std::optional<float> known = widths.Find(plain, px, bold)) return *known;
    // A string_view need not end in a NUL, which SDL_ttf requires. The member buffer keeps its
    // capacity between calls.
    cString.assign(plain);
    int w = 0, h = 0;
    // A failed measurement counts as zero width and is not cached, so the next call tries again.
    if (TTF_SizeUTF8(fonts.Get(pixelSize, bold), cString.c_str(), &w, &h) != 0) return 0.0f;
    widths.Insert(plain, px, bold, static_cast<float>(w));
    return static_cast<float>(w);
}

float SdlPainter::LineHeight(float pixelSize, bool bold) {
    return static_cast<float>(TTF_FontLineSkip(fonts.Get(pixelSize, bold)));
}

// Sends the batched shapes as one draw call. Anything that reaches the renderer directly (fills,
// texture copies, clip or target changes) must flush first, or shapes queued earlier would be
// painted over it or under the wrong state. An empty batch costs nothing and is not counted.
void SdlPainter::Flush() {
    if (shapes.Empty()) return;
    const auto& v = shapes.Vertices();
    const auto& i = shapes.Indices();
    SDL_RenderGeometry(renderer, nullptr, v.data(), static_cast<int>(v.size()), i.data(),
                       static_cast<int>(i.size()));
    shapes.Clear();
    ++drawCalls;
}

void SdlPainter::FillAlignedRect(const Rect& r, Color color) {
    // A plain fill: the software renderer does it at memset speed, many times faster than the
    // same rect as triangles (which matters for full-screen backgrounds).
    Flush();
    const Uint8 a = Color::ToByte(color.a);
    // An opaque colour replaces what is below, so it needs no blending.
    SDL_SetRenderDrawBlendMode(renderer, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b),
                           a);
    const SDL_FRect fr{r.x, r.y, r.width, r.height};
    SDL_RenderFillRectF(renderer, &fr);
    // Untextured geometry uses the renderer's draw blend mode, so blending must be back on before
    // the next batch or feathered edges would come out hard.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    ++drawCalls;
}

// Returns false with nothing drawn when the split does not apply (not a software renderer, not
// fully opaque, or no interior), and the caller must then draw the whole rect as triangles.
bool SdlPainter::AddSolidRect(const Rect& rect, Color color) {
    if (!solidInteriors || Color::ToByte(color.a) != 255) return false;
    const Rect hole = ShapeTessellator::SolidInterior(rect);
    if (hole.IsEmpty()) return false;
    // The interior as a plain fill, which the software renderer does at memset speed (its
    // triangles blend through a scratch surface) and without the seams its triangles can leave
    // along their right and bottom edges. Only the edge goes through the triangles.
    FillAlignedRect(hole, color);
    shapes.AddRectBorder(rect, hole, color);
    return true;
}

void SdlPainter::ApplyClip(const Rect* clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    // Whole pixels covering the rect; an empty clip must still clip everything, which SDL
    // only does for a non-null rect of size zero.
    const int x0 = static_cast<int>(std::floor(clip->x)), y0 = static_cast<int>(std::floor(clip->y));
    const int x1 = static_cast<int>(std::ceil(clip->x + clip->width));
    const int y1 = static_cast<int>(std::ceil(clip->y + clip->height));
    const SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(renderer, &r);
}

// Tests the bounds as given, without rotation, so it is only valid for unrotated shapes. On a view
// 540 wide, a rect starting at x = 541 is kept and one at 541.5 is dropped.
bool SdlPainter::Culled(const Rect& b) const {
    if (viewWidth <= 0 || viewHeight <= 0) return false;
    // One pixel of slack for the feather.
    return b.x > static_cast<float>(viewWidth) + 1.0f || b.y > static_cast<float>(viewHeight) + 1.0f ||
           b.x + b.width < -1.0f || b.y + b.height < -1.0f;
}

void SdlPainter::Draw(const DrawList& list) {
    drawCalls = 0;
    shapes.Clear();
    const auto& commands = list.Commands();
    // Matches the cleared clip set on the next line, so leading commands with clip -1 need no
    // state change.
    int32_t clip = -1;
    SDL_RenderSetClipRect(renderer, nullptr);
    for (const uint32_t index : list.Sorted()) {
        const DrawCommand& c = commands[index];
        if (c.clip != clip) {
            // The batched shapes belong to the old clip, so they must go out before it changes.
            Flush();
            ApplyClip(list.Clip(c));
            clip = c.clip;
        }
        switch (c.kind) {
            case DrawKind::Rect:
                // Rotated rects skip culling because their corners leave c.rect: a 100 by 100
                // square turned 45 degrees reaches about 70.7 from its centre, not 50.
                if (c.rotation != 0.0f) {
                    shapes.AddRect(c.rect, c.rotation, c.color);
                } else if (!Culled(c.rect)) {
                    if (ShapeTessellator::IsPixelAligned(c.rect)) {
                        FillAlignedRect(c.rect, c.color);
                    } else if (!AddSolidRect(c.rect, c.color)) {
                        shapes.AddRect(c.rect, 0.0f, c.color);
                    }
                }
                break;
            case DrawKind::RoundedRect:
                if (c.rotation != 0.0f || !Culled(c.rect))
                    shapes.AddRoundedRect(c.rect, c.radius, c.rotation, c.color);
                break;
            case DrawKind::Circle:
                if (Culled(c.rect)) break;
                // A positive width asks for a ring of that stroke; otherwise the circle is filled.
                if (c.width > 0.0f) {
                    shapes.AddRing(c.Center(), c.radius, c.width, c.color);
                } else {
                    shapes.AddCircle(c.Center(), c.radius, c.color);
                }
                break;
            case DrawKind::Polygon:
                shapes.AddConvex(
                    list.Points(c),
                    c.Has(DrawCommand::PER_VERTEX_COLOR) ? list.Colors(c) : std::span<const Color>{},
                    c.color);
                break;
            case DrawKind::Polyline:
                shapes.AddPolyline(
                    list.Points(c),
                    c.Has(DrawCommand::PER_VERTEX_COLOR) ? list.Colors(c) : std::span<const Color>{}, c.color,
                    c.width, c.Has(DrawCommand::CLOSED));
                break;
            case DrawKind::Text:
                DrawText(list, c);
                break;
        }
    }
    // Shapes still batched here would be lost, since the next Draw starts by clearing the batch.
    Flush();
    if (clip >= 0) SDL_RenderSetClipRect(renderer, nullptr);
}

// Finds or renders one plain run as a texture. Failures return null and are not cached, so the
// caller skips the run and a later frame tries again.
const TextTextureCache::Entry* SdlPainter::TextTexture(std::string_view run, const DrawCommand& c) {
    const int px = FontCache::PixelSize(c.width);
    const int outline = OutlinePixels(c.text);
    key.clear();
    // Two bytes hold the size: 300 is stored as 44 and 1. Everything before the run has a fixed
    // length once the outline byte is known, so two different looks cannot run together into one
    // key.
    key.push_back(static_cast<char>(px & 0xFF));
    key.push_back(static_cast<char>(px >> 8));
    key.push_back(static_cast<char>(c.text.bold ? 1 : 0));
    key.push_back(static_cast<char>(outline));
    AppendColor(key, c.color);
    if (outline > 0) AppendColor(key, c.text.outlineColor);
    key.append(run);
    if (const auto* hit = textCache.Find(key)) return hit;

    cString.assign(run);
    const SDL_Color fill{Color::ToByte(c.color.r), Color::ToByte(c.color.g), Color::ToByte(c.color.b), 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended(fonts.Get(c.width, c.text.bold), cString.c_str(), fill);
    if (!surface) return nullptr;
    if (outline > 0) {
        const Color oc = c.text.outlineColor;
        const SDL_Color stroke{Color::ToByte(oc.r), Color::ToByte(oc.g), Color::ToByte(oc.b), 255};
        SDL_Surface* back =
            TTF_RenderUTF8_Blended(fonts.Get(c.width, c.text.bold, outline), cString.c_str(), stroke);
        if (back) {
            // With blending, the stroke shows through the transparent pixels of the fill. The
            // stroked surface is larger by the outline on each side, hence the offset of the blit.
            SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
            SDL_Rect at{outline, outline, surface->w, surface->h};
            SDL_BlitSurface(surface, nullptr, back, &at);
            SDL_FreeSurface(surface);
            surface = back;
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    // Read before the surface is freed; the cache needs the size for drawing.
    const int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return &textCache.Insert(key, texture, w, h);
}

// The caller must flush first: this switches the render target, and shapes still batched would end
// up inside the coin's texture.
const TextTextureCache::Entry* SdlPainter::CoinTexture(int diameter, int outline, Color outlineColor) {
    key.assign("\x01coin");
    key.push_back(static_cast<char>(diameter & 0xFF));
    key.push_back(static_cast<char>(diameter >> 8));
    key.push_back(static_cast<char>(outline));
    if (outline > 0) AppendColor(key, outlineColor);
    if (const auto* hit = textCache.Find(key)) return hit;

    // Drawn once per size into a texture: a coin is a few hundred feathered triangles, and
    // price labels show one each.
    static constexpr Color RIM = Color::FromBytes(176, 118, 22);
    static constexpr Color FACE = Color::Gold();
    // Diameter 16 with outline 2 gives 22: the centre is at 11 and the outermost circle has radius
    // 10, which leaves one pixel all round.
    const int side = diameter + 2 * outline + 2;  // the feather's pixel on each side
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, side, side);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, texture);
    // Cleared to the outermost colour at zero alpha, so the feather does not fade through black.
    const Color edge = outline > 0 ? outlineColor : RIM;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, Color::ToByte(edge.r), Color::ToByte(edge.g), Color::ToByte(edge.b), 0);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    const glm::vec2 center(static_cast<float>(side) * 0.5f);
    const float r = static_cast<float>(diameter) * 0.5f;
    if (outline > 0) shapes.AddCircle(center, r + static_cast<float>(outline), outlineColor);
    // Painted from back to front. For diameter 20 the rim has radius 10, the face 8, and the inner
    // ring radius 5.6 with a stroke of 1.2.
    shapes.AddCircle(center, r, RIM);
    shapes.AddCircle(center, r * 0.8f, FACE);
    shapes.AddRing(center, r * 0.56f, std::max(1.0f, r * 0.12f), Color::Lerp(FACE, RIM, 0.55f));
    // Must come before the target is restored, or the coin would be drawn on the frame instead of
    // into its texture.
    Flush();
    SDL_SetRenderTarget(renderer, previous);
    return &textCache.Insert(key, texture, side, side);
}

void SdlPainter::DrawCoin(glm::vec2 center, float diameter, Uint8 alpha, int outline, Color outlineColor) {
    // Whole pixels, so nearby sizes share a texture: text at 20 pixels asks for 16.4 and gets 16.
    const int d = std::max(2, static_cast<int>(std::lround(diameter)));
    Flush();
    const TextTextureCache::Entry* coin = CoinTexture(d, outline, outlineColor);
    if (!coin) return;
    SDL_SetTextureAlphaMod(coin->texture, alpha);
    // The texture's width includes outline and feather evenly on both sides, so half of it still
    // centres the coin.
    const float half = static_cast<float>(coin->width) * 0.5f;
    const SDL_FRect dst{Snap(center.x - half), Snap(center.y - half), static_cast<float>(coin->width),
                        static_cast<float>(coin->height)};
    SDL_RenderCopyF(renderer, coin->texture, nullptr, &dst);
    ++drawCalls;
}

void SdlPainter::DrawText(const DrawList& list, const DrawCommand& c) {
    const std::string_view text = list.Text(c);
    // For text commands c.width is the pixel size, not a stroke width. Passing the painter itself
    // as the metrics makes line breaks follow the fonts being drawn.
    layout.Build(*this, text, c.width, c.text.bold, c.text.wrap ? c.rect.width : 0.0f);
    const auto& runs = layout.Runs();
    const auto& lines = layout.Lines();
    const int outline = OutlinePixels(c.text);
    const float alpha = std::clamp(c.color.a, 0.0f, 1.0f);
    const Uint8 alphaByte = Color::ToByte(alpha);
    for (size_t li = 0; li < lines.size(); ++li) {
        const glm::vec2 origin = layout.LineOrigin(li, c.rect, c.text.hAlign, c.text.vAlign);
        const float x = Snap(origin.x), y = Snap(origin.y);
        // Lines run downwards, so once one starts below the view the rest do too. With an unknown
        // height every line is drawn.
        if (y > static_cast<float>(viewHeight) && viewHeight > 0) break;
        for (uint32_t ri = lines[li].firstRun; ri < lines[li].firstRun + lines[li].runCount; ++ri) {
            const TextLayout::Run& run = runs[ri];
            if (run.sprite >= 0) {
                const glm::vec2 center(x + run.x + run.width * 0.5f, y + layout.LineHeight() * 0.5f);
                DrawCoin(center, c.width * TextLayout::SPRITE_DIAMETER_EM, alphaByte, outline,
                         c.text.outlineColor);
                continue;
            }
            const std::string_view piece = text.substr(run.offset, run.length);
            if (IsBlank(piece)) continue;
            const TextTextureCache::Entry* entry = TextTexture(piece, c);
            if (!entry) continue;
            Flush();  // shapes drawn before this text stay below it
            // The texture is shared by every command with the same look and text, so its opacity
            // has to be set before each copy.
            SDL_SetTextureAlphaMod(entry->texture, alphaByte);
            // Shifting back by the outline keeps the fill where it would be without one: at x =
            // 100 with outline 2 the copy starts at 98 and the fill at 100.
            const SDL_FRect dst{x + Snap(run.x) - static_cast<float>(outline),
                                y - static_cast<float>(outline), static_cast<float>(entry->width),
                                static_cast<float>(entry->height)};
            SDL_RenderCopyF(renderer, entry->texture, nullptr, &dst);
            ++drawCalls;
        }
    }
}
