/*
 * Exercises the SDL window backend against the real environment: construction must throw
 * NoDisplayError when no display variable is set, and under a display the window must draw a frame
 * and report input. The input is made by pushing SDL events into SDL's own queue. PumpEvents then
 * turns them into listener calls, and a Recorder keeps those calls for the assertions. The second
 * test skips itself without a display, so a plain run covers the error path alone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/WindowEventListener.h"
#include "engine/render/sdl/NoDisplayError.h"
#include "engine/render/sdl/SdlWindowBackend.h"

namespace {

// Unsets a variable for the scope of a test, putting it back afterwards.
class EnvUnset {
public:
    // Keeps the pointer and not a copy, so the name must outlive the object; the string literals
    // used below do.
    explicit EnvUnset(const char* n) : name(n) {
        // The value is copied before unsetenv, which may invalidate the pointer getenv returned. A
        // variable that was not set leaves old empty, and the destructor then sets nothing.
        if (const char* v = std::getenv(n)) old = v;
        unsetenv(n);
    }
    ~EnvUnset() {
        if (old) setenv(name, old->c_str(), 1);
    }

private:
    const char* name;
    std::optional<std::string> old;
};

struct Recorder : WindowEventListener {
    std::vector<PointerEvent> events;
    int quits = 0;
    void OnPointer(const PointerEvent& e) override { events.push_back(e); }
    void OnQuit() override { ++quits; }
};

}  // namespace

TEST(SdlWindowBackendTest, NoDisplayIsItsOwnError) {
    // The destructors put the variables back however the test ends, including the early return
    // inside FAIL.
    EnvUnset display("DISPLAY"), wayland("WAYLAND_DISPLAY"), driver("SDL_VIDEODRIVER");
    try {
        SdlWindowBackend window;
        FAIL() << "opened a window without a display";
    } catch (const NoDisplayError& e) {
        const std::string msg = e.what();
        // Searching backwards from position 0 can match at the start alone, so this is a prefix
        // check.
        EXPECT_EQ(msg.rfind("no display found", 0), 0u) << msg;
        EXPECT_EQ(msg.find('\n'), std::string::npos) << msg;
    }
}

// Runs only under a display (xvfb-run, a desktop).
TEST(SdlWindowBackendTest, OpensAPortraitWindowAndTurnsTheMouseIntoFingerZero) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    SdlWindowBackend window;
    EXPECT_STREQ(SDL_GetWindowTitle(window.Window()), "Deepdig");
    EXPECT_EQ(window.WindowSize(), glm::ivec2(540, 960));
    EXPECT_GE(window.PixelScale(), 1.0f);

    const glm::ivec2 out = window.OutputSize();
    DrawList list;
    list.AddRect({10, 10, 100, 100}, Color::Red());
    window.BeginFrame(out.x, out.y);
    window.Draw(list);
    window.EndFrame();

    Recorder rec;
    window.PumpEvents(&rec);  // drain the window's own start-up events
    // The quit count is not cleared here, so the final check for one quit covers this first pump
    // as well.
    rec.events.clear();
    auto push = [](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the member filled in has to be the one that belongs to the
        // type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    };
    push(SDL_MOUSEMOTION, 5, 5);  // hover: no finger
    push(SDL_MOUSEBUTTONDOWN, 10, 20);
    push(SDL_MOUSEMOTION, 30, 40);
    push(SDL_MOUSEBUTTONUP, 30, 41);
    EXPECT_TRUE(window.PumpEvents(&rec));
    // Four events go in and three come out, as the hover is dropped. The assertion stops the test
    // before the indexing below could run past the end.
    ASSERT_EQ(rec.events.size(), 3u);
    EXPECT_EQ(rec.events[0].kind, PointerEvent::Kind::Down);
    EXPECT_EQ(rec.events[1].kind, PointerEvent::Kind::Move);
    EXPECT_EQ(rec.events[2].kind, PointerEvent::Kind::Up);
    EXPECT_EQ(rec.events[2].fingerId, 0);
    EXPECT_EQ(rec.events[1].x, 30.0f);
    EXPECT_EQ(rec.events[1].y, 40.0f);

    SDL_Event esc{};
    esc.type = SDL_KEYDOWN;
    esc.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&esc);
    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
    // Escape and the quit event are both waiting for this one pump, which must return false and
    // tell the listener about a single quit.
    EXPECT_FALSE(window.PumpEvents(&rec));
    EXPECT_EQ(rec.quits, 1);
}
