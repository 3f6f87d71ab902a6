// deepdig in the browser: starts the game once the page has its fonts and the save read, and
// runs it on the browser's frame clock.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

#include "app/web/WebGame.h"
#include "app/web/WebIcon.h"
#include "content/Design.h"
#include "engine/render/web/CanvasBackend.h"
#include "tools/RunReport.h"

// The page shows what stopped the game.
// clang-format off
EM_JS(void, dd_report_error, (const char* text), {
    if (Module['onGameError']) Module['onGameError'](UTF8ToString(text));
});
// clang-format on

namespace {
std::unique_ptr<WebGame> game;

void ReportError(const char* text) {
    std::fprintf(stderr, "deepdig: %s\n", text);
    dd_report_error(text);
}

void Frame() {
    try {
        game->Frame();
    } catch (const std::exception& e) {
        emscripten_cancel_main_loop();
        ReportError(e.what());
    }
}

EM_BOOL VisibilityChanged(int /*type*/, const EmscriptenVisibilityChangeEvent* e, void* /*user*/) {
    if (game) game->SetHidden(e->hidden != 0);
    return EM_FALSE;
}
}  // namespace

extern "C" {
// The page's measurements: 0 frames, 1 mean engine ms, 2 last engine ms, 3 mean commit ms,
// 4 last commit ms, 5 page time (ms) the first frame ended, 6 mean and 7 last ms of the
// browser's painting of the canvas.
EMSCRIPTEN_KEEPALIVE double dd_stat(int which) {
    if (!game) return 0.0;
    const WebGame::Stats& s = game->GetStats();
    switch (which) {
        case 0:
            return s.frames;
        case 1:
            return s.engineMs;
        case 2:
            return s.lastEngineMs;
        case 3:
            return s.commitMs;
        case 4:
            return s.lastCommitMs;
        case 5:
            return s.firstFrameAt;
        case 6:
            return s.paintMs;
        case 7:
            return s.lastPaintMs;
        default:
            return 0.0;
    }
}

// The run's JSON summary, the one the desktop's --report writes; malloc'ed, the caller frees it.
EMSCRIPTEN_KEEPALIVE char* dd_report() {
    if (!game) return nullptr;
    const WebGame::Stats& s = game->GetStats();
    return strdup(RunReport::Json(s.wallSeconds, static_cast<long long>(s.frames)).c_str());
}

// Draws the home-screen icon at size x size into the page's #icon canvas.
EMSCRIPTEN_KEEPALIVE void dd_draw_icon(int size) {
    CanvasBackend icon("#icon");
    WebIcon::Draw(icon, size, Design::Defaults());
}
}

int main() {
    try {
        game = std::make_unique<WebGame>();
    } catch (const std::exception& e) {
        ReportError(e.what());
        return 1;
    }
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, VisibilityChanged);
    // The browser's animation frames; main returns and the game lives on in `game`.
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}
