// The built deepdig's headless runs read a simulated calendar: --clock (or 2026-01-01) at the
// first frame, then the simulated time. So a run leaves the same clock in its save on every
// machine, and the time away between two runs is what their --clock values make it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "app/AppOptions.h"
#include "game/player/AwayStamp.h"
#include "tests/engine/prefs/SqlitePeer.h"
#include "tests/engine/prefs/TempDir.h"

namespace {

// Runs the game headless on the save for `seconds`; the exit status.
int RunHeadless(const std::filesystem::path& save, double seconds, const std::string& more = "") {
    const std::filesystem::path binary = std::filesystem::path(DEEPDIG_BINARY_DIR) / "deepdig";
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY '" + binary.string() +
                                "' --headless --seed 3 --seconds " + std::to_string(seconds) + " --save '" +
                                save.string() + "' " + more + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::map<std::string, std::string> Rows(const std::filesystem::path& save) { return SqlitePeer(save).Rows(); }

// The stored "type/storage class/value" of the stamp, as whole seconds since 1970.
long long StampOf(const std::filesystem::path& save) {
    const std::string row = Rows(save).at(AwayStamp::KEY);
    return std::stoll(row.substr(row.rfind('/') + 1)) + static_cast<long long>(AwayStamp::EPOCH);
}

}  // namespace

TEST(SimulatedClock, AHeadlessRunEndsAtItsStartPlusTheSimulatedTime) {
    TempDir dir;
    const std::filesystem::path save = dir / "save.db";
    ASSERT_EQ(RunHeadless(save, 5.0), 0);
    EXPECT_EQ(StampOf(save), static_cast<long long>(AppOptions::DEFAULT_CLOCK) + 5);
    ASSERT_EQ(RunHeadless(save, 5.0, "--clock 1800000000"), 0);
    EXPECT_EQ(StampOf(save), 1800000005LL);
}

TEST(SimulatedClock, TwoRunsAnHourApartEarnTheSameTimeAwayEveryTime) {
    TempDir dir;
    const std::filesystem::path first = dir / "first.db";
    ASSERT_EQ(RunHeadless(first, 5.0), 0);
    const std::string hourLater =
        "--clock " + std::to_string(static_cast<long long>(AppOptions::DEFAULT_CLOCK) + 5 + 3600);
    std::map<std::string, std::string> seen;
    for (const char* copy : {"a.db", "b.db"}) {
        std::filesystem::copy_file(first, dir / copy);
        ASSERT_EQ(RunHeadless(dir / copy, 2.0, hourLater), 0);
        const std::map<std::string, std::string> rows = Rows(dir / copy);
        ASSERT_TRUE(rows.count("AWAY_PENDING_MAG")) << copy << ": the panel waits with the hour's earnings";
        if (seen.empty()) {
            seen = rows;
            continue;
        }
        EXPECT_EQ(rows.at("AWAY_PENDING_MAG"), seen.at("AWAY_PENDING_MAG"));
        EXPECT_EQ(rows.at("AWAY_PENDING_COEFF"), seen.at("AWAY_PENDING_COEFF"));
        EXPECT_EQ(rows.at(AwayStamp::KEY), seen.at(AwayStamp::KEY));
    }
}
