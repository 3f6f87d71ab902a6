// Sets up the platform services for one run of the game and drives the engine in the mode the
// command line asks for: a window, a headless run of N simulated seconds, or an offscreen
// screenshot.
#pragma once
#include <memory>

#include "app/AppOptions.h"

class Engine;
class RenderSystem;
class SdlWindowBackend;
struct Design;

class GameApp {
public:
    explicit GameApp(AppOptions options);
    ~GameApp();
    // The process exit code.
    int Run();

private:
    int RunHeadless(Engine& engine);
    int RunScreenshot(Engine& engine, RenderSystem& render);
    int RunWindow(Engine& engine, RenderSystem& render, SdlWindowBackend& window);
    void OpenSave();
    void LoadFirstScene(Engine& engine);
    void WriteReport(double wallSeconds, long long frames);

    AppOptions options;
    std::unique_ptr<Design> design;
};
