// Window, renderer and event pump of the desktop build.
#include "engine/render/sdl/SdlWindowBackend.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "engine/render/DrawList.h"
#include "engine/render/WindowEventListener.h"
#include "engine/render/sdl/NoDisplayError.h"
#include "engine/render/sdl/SdlPainter.h"

// Opens an SDL window with a renderer and a painter, turns SDL's event queue into listener calls,
// and brackets each frame. PumpEvents drains the queue through HandleEvent, which keeps the quit
// flag, the mouse button state and the finger table; WaitForEvent reads that same button state to
// decide what is worth waking for. A frame runs BeginFrame, Draw, EndFrame in that order, since
// BeginFrame sets the scale and records the visibility the other two obey. Pointer positions are
// in window points, while resize and frame sizes are in output pixels.
SdlWindowBackend::SdlWindowBackend(const WindowOptions& options) {
    // Touches arrive as finger events; SDL's copies of them as mouse events would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
#if defined(__linux__)
    // Without a session there is nothing to open a window on; asking SDL anyway only makes its
    // drivers complain on stderr before they fail.
    const char* videoDriver = std::getenv("SDL_VIDEODRIVER");
    // An empty SDL_VIDEODRIVER counts as unset; a non-empty one lets SDL try that driver even
    // without a session.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !(videoDriver && *videoDriver))
        throw NoDisplayError("neither DISPLAY nor WAYLAND_DISPLAY is set");
#endif
    // Stays outside the try block: a failed init has nothing to undo, while every failure after it
    // must be paired with SDL_QuitSubSystem.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw NoDisplayError(SDL_GetError());
    try {
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) {
            // These drivers accept a window and show nothing: as good as no display.
            throw NoDisplayError(std::string("video driver \"") + driver + "\" has no screen");
        }
        Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
        if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
        window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
        if (!window) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
        Uint32 rendererFlags = SDL_RENDERER_ACCELERATED;
        if (options.vsync) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
        renderer = SDL_CreateRenderer(window, -1, rendererFlags);
        // The software request leaves out the vsync flag, so a caller that asked for vsync has to
        // check HasVsync before relying on it for pacing.
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);  // no GPU driver
        if (!renderer) throw std::runtime_error(std::string("cannot create a renderer: ") + SDL_GetError());
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        painter = std::make_unique<SdlPainter>(renderer, FontLocator(options.fontPath));
    } catch (...) {
        // The destructor does not run when a constructor throws, so the handles are released here.
        // Both start as null in the class, which tells how far the setup got.
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw;
    }
}

// The painter goes first because it draws through the renderer, which must outlive it; left to
// member destruction, it would go after the renderer was destroyed.
SdlWindowBackend::~SdlWindowBackend() {
    painter.reset();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Asks the renderer itself instead of remembering the option, so the answer also holds after the
// software fallback.
bool SdlWindowBackend::HasVsync() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

int SdlWindowBackend::DisplayRate() const {
    SDL_DisplayMode mode;
    return SDL_GetWindowDisplayMode(window, &mode) == 0 ? std::max(mode.refresh_rate, 0) : 0;
}

glm::ivec2 SdlWindowBackend::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return {w, h};
}

glm::ivec2 SdlWindowBackend::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {w, h};
}

// Compares widths alone: 1080 output pixels over 540 points gives 2. A window of zero width gives
// 1 instead of dividing by zero.
float SdlWindowBackend::PixelScale() const {
    const glm::ivec2 points = WindowSize();
    return points.x > 0 ? static_cast<float>(OutputSize().x) / static_cast<float>(points.x) : 1.0f;
}

bool SdlWindowBackend::IsVisible() const {
    const Uint32 flags = SDL_GetWindowFlags(window);
    return (flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

TextMetrics& SdlWindowBackend::Metrics() { return *painter; }

bool SdlWindowBackend::PumpEvents(WindowEventListener* listener) {
    SDL_Event e;
    // The wait takes its event off the queue, so it must be handled here, before the loop drains
    // the rest.
    if (!IsVisible() && SDL_WaitEventTimeout(&e, HIDDEN_WAIT_MS)) HandleEvent(e, listener);
    while (SDL_PollEvent(&e)) HandleEvent(e, listener);
    return !quit;
}

// A deadline already past returns false without looking at the queue.
bool SdlWindowBackend::WaitForEvent(std::chrono::steady_clock::time_point until) {
    using Clock = std::chrono::steady_clock;
    for (;;) {
        // Recomputed on each pass, since a wait may time out or end on a dropped hover. With 250
        // ms left and nothing coming in, the waits are about 100, 100 and 50 ms.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) break;
        // A null event only looks: whatever came in stays queued.
        if (SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<long long>(left, HIDDEN_WAIT_MS))) != 1)
            continue;
        SDL_Event e;
        if (SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1) continue;
        // Must match what HandleEvent ignores for mouse motion; a wider test here would throw away
        // moves that belong to a drag.
        const bool hover = e.type == SDL_MOUSEMOTION && (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown);
        if (!hover) return true;
        // The peeked event is the head of the queue and a motion, so the first motion removed is
        // that same one.
        SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION);
    }
    // What is left is under a millisecond, finer than SDL waits.
    std::this_thread::sleep_until(until);
    return false;
}

// Numbers start at 1 because 0 is the mouse. Without allocate, an unknown finger gives -1 and the
// caller drops the event.
int SdlWindowBackend::TouchFinger(SDL_FingerID id, bool allocate) {
    if (const auto it = fingers.find(id); it != fingers.end()) return it->second;
    if (!allocate) return -1;
    // Lowest free number, so ids stay small and a lifted finger's number is reused.
    int next = 1;
    // With 1 and 3 taken, 1 is rejected and 2 is returned; the break leaves before the increment.
    for (bool taken = true; taken; ++next) {
        taken = false;
        for (const auto& f : fingers) taken = taken || f.second == next;
        if (!taken) break;
    }
    fingers.emplace(id, next);
    return next;
}

void SdlWindowBackend::HandleEvent(const SDL_Event& e, WindowEventListener* listener) {
    auto send = [&](PointerEvent::Kind kind, int finger, float x, float y) {
        if (listener) listener->OnPointer(PointerEvent{kind, finger, x, y});
    };
    auto requestQuit = [&] {
        // Closing the last window makes SDL send both a close event and SDL_QUIT; the listener
        // hears of it once.
        if (quit) return;
        quit = true;
        if (listener) listener->OnQuit();
    };
    switch (e.type) {
        case SDL_QUIT:
            requestQuit();
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) requestQuit();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) requestQuit();
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && listener) {
                const glm::ivec2 size = OutputSize();
                listener->OnResize(size.x, size.y);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // mouseDown makes presses and releases alternate, so a second press before the release
            // is ignored.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseDown) break;
            mouseDown = true;
            send(PointerEvent::Kind::Down, 0, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            break;
        case SDL_MOUSEMOTION:
            // A mouse is a finger only while pressed; hovering touches nothing.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) break;
            send(PointerEvent::Kind::Move, 0, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown)
                break;
            mouseDown = false;
            send(PointerEvent::Kind::Up, 0, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID || !listener) break;
            float notches = static_cast<float>(e.wheel.y);
            // Flipped (natural) scrolling reports the opposite sign; negating it gives listeners
            // one direction. Purely horizontal scrolling has y at 0 and is not passed on.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            if (notches != 0.0f) listener->OnWheel(notches);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touch positions come normalised to the window.
            const glm::ivec2 size = WindowSize();
            // Scales to points, the unit of mouse positions: 0.5 across a 540-point window is 270.
            const float x = e.tfinger.x * static_cast<float>(size.x);
            const float y = e.tfinger.y * static_cast<float>(size.y);
            const int id = TouchFinger(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            if (e.type == SDL_FINGERDOWN) send(PointerEvent::Kind::Down, id, x, y);
            if (e.type == SDL_FINGERMOTION) send(PointerEvent::Kind::Move, id, x, y);
            if (e.type == SDL_FINGERUP) {
                send(PointerEvent::Kind::Up, id, x, y);
                // Frees the number after the Up is sent, so the next finger down can take it.
                fingers.erase(e.tfinger.fingerId);
            }
            break;
        }
        default:
            break;
    }
}

void SdlWindowBackend::BeginFrame(int width, int height) {
    // Recorded once, so Draw and EndFrame agree for the whole frame.
    frameVisible = IsVisible();
    const glm::ivec2 out = OutputSize();
    // A frame laid out for another size (the caller's choice) is stretched to the window.
    if (width > 0 && height > 0 && (width != out.x || height != out.y)) {
        // A 540x960 frame on a 1080x1920 output is scaled by 2 on both axes; the axes scale
        // separately, so another aspect ratio is distorted.
        SDL_RenderSetScale(renderer, static_cast<float>(out.x) / static_cast<float>(width),
                           static_cast<float>(out.y) / static_cast<float>(height));
    } else {
        SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    }
    // Takes the frame's own size, not the output's, because culling happens in draw-list pixels
    // before the scale applies.
    painter->SetViewSize(width, height);
    const Color c = ClearColor();
    SDL_SetRenderDrawColor(renderer, Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b),
                           Color::ToByte(c.a));
    SDL_RenderClear(renderer);
}

void SdlWindowBackend::Draw(const DrawList& list) {
    if (frameVisible) painter->Draw(list);
}

void SdlWindowBackend::EndFrame() {
    if (frameVisible) SDL_RenderPresent(renderer);
}
