// The desktop window: an SDL window with a vsynced accelerated renderer, drawn at the
// drawable size so high-DPI screens stay sharp, and an event pump that turns mouse and touch
// into PointerEvents.
//
// Implements: BeginFrame/Draw/EndFrame (SdlPainter, present), OutputSize (drawable pixels),
// TextMetrics, PumpEvents (pointer, resize, quit on Esc or close), idle throttling while hidden,
// WaitForEvent for a loop that paces itself.
#pragma once
#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/RenderBackend.h"
#include "engine/render/sdl/FontLocator.h"

class SdlPainter;
class WindowEventListener;

struct WindowOptions {
    std::string title = "Deepdig";
    int width = 540;  // points; portrait like the phones the game is made for
    int height = 960;
    bool resizable = true;
    bool vsync = true;
    std::string fontPath;  // folder or .ttf tried before the system folders
};

class SdlWindowBackend final : public RenderBackend {
public:
    // While hidden or minimised, PumpEvents waits this long for an event, so an idle loop
    // runs at about 10 frames a second instead of spinning.
    static constexpr int HIDDEN_WAIT_MS = 100;

    // Throws NoDisplayError when there is nothing to open a window on, FontNotFoundError when
    // the font is missing, std::runtime_error for other SDL failures.
    explicit SdlWindowBackend(const WindowOptions& options = {});
    ~SdlWindowBackend() override;
    SdlWindowBackend(const SdlWindowBackend&) = delete;
    SdlWindowBackend& operator=(const SdlWindowBackend&) = delete;

    // Handles every pending event, handing pointer, resize and quit events to listener (may
    // be null). Returns false once the user has asked to quit.
    bool PumpEvents(WindowEventListener* listener);
    // Sleeps until `until` or until an event comes in, whichever is first, and tells which;
    // the event stays queued for PumpEvents. A loop drawing at a low rate answers a touch at
    // once this way. A mouse moving with no button down is not worth waking for (PumpEvents
    // would ignore it): it is dropped.
    bool WaitForEvent(std::chrono::steady_clock::time_point until);
    [[nodiscard]] bool QuitRequested() const { return quit; }
    // False while the window is hidden or minimised; frames are then not presented.
    [[nodiscard]] bool IsVisible() const;
    // Whether presenting waits for the display (the software fallback renderer never does).
    [[nodiscard]] bool HasVsync() const;
    // The refresh rate of the window's display in frames per second, 0 when unknown.
    [[nodiscard]] int DisplayRate() const;

    void BeginFrame(int width, int height) override;
    void Draw(const DrawList& list) override;
    void EndFrame() override;

    // Drawable size in pixels.
    [[nodiscard]] glm::ivec2 OutputSize() const override;
    // Window size in points (what pointer positions are in).
    [[nodiscard]] glm::ivec2 WindowSize() const;
    // Pixels per point (2 on a typical high-DPI screen).
    [[nodiscard]] float PixelScale() const;
    [[nodiscard]] TextMetrics& Metrics() override;

    [[nodiscard]] SDL_Window* Window() const { return window; }
    [[nodiscard]] SDL_Renderer* Renderer() const { return renderer; }

private:
    void HandleEvent(const SDL_Event& e, WindowEventListener* listener);
    int TouchFinger(SDL_FingerID id, bool allocate);

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlPainter> painter;
    bool quit = false;
    bool mouseDown = false;
    bool frameVisible = true;
    std::unordered_map<SDL_FingerID, int> fingers;  // SDL finger id -> our id (1, 2, ...)
};
