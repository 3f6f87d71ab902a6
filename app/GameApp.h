// Sets up the platform services for one run of the game and drives the engine in the mode the
// command line asks for: a window, a headless run of N simulated seconds, or an offscreen
// screenshot.
#pragma once
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "tools/RunRecord.h"

class AudioBackend;
class Engine;
class Mixer;
class RenderSystem;
class SdlWindowBackend;
struct Design;

class GameApp {
public:
    explicit GameApp(AppOptions options);
    ~GameApp();
    // The process exit code.
    int Run();

    // The exit status of a run whose last changes could not be written to the save.
    static constexpr int UNSAVED_EXIT = 74;

private:
    // The music plays this far under the effects.
    static constexpr float MUSIC_VOLUME = 0.6f;
    // The window's frame cap when the display does not tell its rate.
    static constexpr int DEFAULT_FPS = 60;

    // Synthesises the sounds and opens the audio device; without one, one warning and silence.
    std::unique_ptr<AudioBackend> StartSound(Mixer& mixer);
    int RunHeadless(Engine& engine);
    // A profile's closed stretch: commits the save, tears the play scene down and closes the
    // file, as quitting does; Reopen opens it and starts the game again, as launching does.
    void CloseGame(Engine& engine, double runSeconds);
    void ReopenGame(Engine& engine);
    int RunScreenshot(Engine& engine, RenderSystem& render);
    int RunWindow(Engine& engine, RenderSystem& render, SdlWindowBackend& window);
    void OpenSave();
    // Commits the last changes and closes the save; `code`, or UNSAVED_EXIT (with a message on
    // stderr and in the log) when changes are left unsaved.
    int CloseSave(int code);
    // --export-save and --import-save.
    int TransferSave();
    [[nodiscard]] std::string SaveFile() const;
    void LoadFirstScene(Engine& engine);
    void WriteReport(double wallSeconds, long long frames);

    // A headless run's calendar time and its closed part.
    double runSeconds = -1.0;
    double closedSeconds = 0.0;
    RunRecord carriedRun;

    AppOptions options;
    std::unique_ptr<Design> design;
};
