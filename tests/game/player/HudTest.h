// Fixture for the wallet, experience and HUD tests: an engine, a journaling preferences store
// and, once Build() is called, the HUD rig. Probes describe the wallet and the counters, or the
// experience and the level bar, for the journal entries.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "engine/prefs/Preferences.h"
#include "game/foundations/SceneInstance.h"
#include "game/player/HudRig.h"
#include "game/player/RecordingPrefsStore.h"

class HudTest : public testing::Test {
protected:
    // A quarter second: exact in binary, so timers land on whole frames.
    static constexpr float DT = 0.25f;

    void SetUp() override {
        Time::Reset();
        Haptics::ResetCounts();
        auto s = std::make_unique<RecordingPrefsStore>(journal);
        store = s.get();
        Preferences::Use(std::move(s));
    }
    void TearDown() override {
        store = nullptr;
        Preferences::UseMemory();
    }

    // Builds the rig and runs its first frame (every Start); the journal then starts empty.
    void Build(double startingMoneh = 5.0, HudRig::Curve xpRequired = HudRig::TenPerLevel()) {
        rig.emplace(engine.GetScene(), startingMoneh, xpRequired);
        rig->money->OnPlayerBalanceChanged.Subscribe([this] { Note("event OnPlayerBalanceChanged"); });
        engine.Step(DT);
        journal.clear();
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) engine.Step(DT);
    }

    // The wallet and both counters as the player would see them.
    [[nodiscard]] std::string MoneyProbe() const {
        return "[bal=" + rig->money->Balance().ToString("F1") + " shown=" + rig->balanceLabel->text +
               " combo=" + rig->comboLabel->text + "]";
    }
    // The experience and the level bar.
    [[nodiscard]] std::string XPProbe() const {
        char bar[16];
        std::snprintf(bar, sizeof bar, "%.2f", static_cast<double>(rig->xpBar->fillAmount));
        return "[xp=" + std::to_string(rig->xp->CurrentXP()) + " bar=" + bar +
               " button=" + (rig->levelUpButton->ActiveSelf() ? "on" : "off") +
               " label=" + rig->levelLabel->text +
               " haptics=" + std::to_string(Haptics::Count(Haptics::Kind::SoftImpact)) + "]";
    }
    void ProbeMoney() {
        probe = [this] { return MoneyProbe(); };
        store->probe = probe;
    }
    void ProbeXP() {
        probe = [this] { return XPProbe(); };
        store->probe = probe;
    }
    void Note(const std::string& entry) {
        journal.push_back(entry + (probe ? " " + probe() : std::string()));
    }

    std::vector<std::string> journal;
    RecordingPrefsStore* store = nullptr;
    std::function<std::string()> probe;
    Engine engine;
    std::optional<HudRig> rig;
};
