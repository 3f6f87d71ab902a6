// Sets up the platform services for one run of the game and drives the engine in the mode the
// command line asks for.
#pragma once
#include "app/AppOptions.h"

class GameApp {
public:
    explicit GameApp(AppOptions options);
    // The process exit code.
    int Run();

private:
    int RunHeadless();
    void OpenSave();

    AppOptions options;
};
