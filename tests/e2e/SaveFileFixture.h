// The real play scene on a save file of its own in a fresh temporary folder, committed at the end
// of every frame as the app does; Restart() quits the game and starts it again on that file.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "e2e/PlayFixture.h"
#include "engine/prefs/PreferencesSystem.h"
#include "engine/prefs/SqlitePrefsStore.h"

class SaveFileFixture : public PlayFixture {
protected:
    SaveFileFixture() = default;
    explicit SaveFileFixture(const Design& data) : PlayFixture(data) {}

    void SetUp() override {
        PlayFixture::SetUp();
        folder = TempPath("e2e");
        std::filesystem::remove_all(folder);
        OpenSave();
    }
    void TearDown() override {
        PlayFixture::TearDown();
        std::filesystem::remove_all(folder);
    }
    void OpenSave() {
        Preferences::UseMemory();  // closes the file first
        Preferences::Use(SqlitePrefsStore::Open(folder / "save.db"));
        engine->AddSystem(&commit);
    }
    // Closes the game as quitting does and starts it again on the same save file.
    void Restart() {
        engine->RemoveSystem(&commit);
        Reopen();
        OpenSave();
        LoadPlay();
    }

    std::filesystem::path folder;
    PreferencesSystem commit;
};
