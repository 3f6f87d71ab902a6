// The built-in design meets its pacing goals under the active profile: four hours of the game at
// 60 frames a second through `deepdig simulate`, in each form of the shop, on an optimised build
// of the same sources, ended once nothing is left to buy (every goal is decided by then). A
// design change that breaks a goal fails here, naming the goal and what it measured.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/JsonValue.h"
#include "tools/PacingGoals.h"
#include "tools/SimReport.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct PacingCase {
    const char* scene;
    bool diner;
};

class PacingTest : public testing::TestWithParam<PacingCase> {};

TEST_P(PacingTest, TheBuiltInDesignMeetsThePacingGoals) {
    const PacingCase& c = GetParam();
    const fs::path binary = fs::path(DEEPDIG_BINARY_DIR) / "optimised" / "deepdig";
    ASSERT_TRUE(fs::exists(binary)) << binary << " is not built";
    const fs::path folder =
        fs::temp_directory_path() / ("deepdig-pacing-" + std::to_string(::getpid()) + "-" + c.scene);
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string command = "cd '" + folder.string() + "' && '" + binary.string() +
                                "' simulate --hours 4 --seeds 1 --profiles active --jobs 1 --stop-when-done "
                                "--dt 0.016666666666666666 --scene " +
                                c.scene + " --out out >stdout 2>stderr";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(folder / "stderr");

    const JsonValue data = JsonValue::Parse(ReadFile(folder / "out" / "simulate.json"));
    ASSERT_EQ(data["runs"].Items().size(), 1u);
    const JsonValue& report = data["runs"].Items().front()["report"];
    for (const PacingGoals::Goal& goal : PacingGoals::For(c.diner)) {
        const double measured = PacingGoals::Measure(goal, report, c.diner);
        EXPECT_TRUE(PacingGoals::Met(goal, measured))
            << goal.text << ": " << (measured < 0.0 ? "not reached" : SimReport::Duration(measured));
    }
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Forms, PacingTest,
                         testing::Values(PacingCase{"diner", true}, PacingCase{"crowd", false}),
                         [](const testing::TestParamInfo<PacingCase>& info) {
                             return std::string(info.param.scene);
                         });

}  // namespace
