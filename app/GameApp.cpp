#include "app/GameApp.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/prefs/SavePath.h"

GameApp::GameApp(AppOptions o) : options(std::move(o)) {}

void GameApp::OpenSave() {
    if (options.noSave) {
        Preferences::UseMemory();
        return;
    }
    std::string path = options.savePath.empty() ? SavePath::Default() : options.savePath;
    Preferences::Use(SqlitePrefsStore::Open(path));
}

int GameApp::Run() {
    OpenSave();
    int code = RunHeadless();
    Preferences::Flush();
    return code;
}

int GameApp::RunHeadless() {
    Engine engine;
    const float dt = static_cast<float>(options.dt);
    const long long frames = static_cast<long long>(options.seconds / options.dt + 0.5);
    for (long long i = 0; i < frames && !engine.QuitRequested(); ++i) {
        engine.Step(dt);
        Preferences::Flush();
    }
    return 0;
}
