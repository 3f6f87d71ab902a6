// The built deepdig as the balancing simulator uses it: the casual player's headless run (a real
// save, the game closed between visits, no frames while it is), and `deepdig simulate` itself
// (its JSON with every milestone and series, a self-contained HTML page, two designs on the same
// charts, a refused command line).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "tools/JsonValue.h"
#include "tools/Milestones.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

fs::path Binary() { return fs::path(DEEPDIG_BINARY_DIR) / "deepdig"; }

// A fresh folder of this process and test.
fs::path Folder(const std::string& name) {
    const fs::path p =
        fs::temp_directory_path() / ("deepdig-simulate-test-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

// Runs the game in `folder` with no display and a home of its own; the exit status.
int RunGame(const fs::path& folder, const std::string& args) {
    const std::string command = "cd '" + folder.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY HOME='" +
                                folder.string() + "' XDG_DATA_HOME='" + folder.string() + "' '" +
                                Binary().string() + "' " + args + " >stdout 2>stderr";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CasualRunTest, PlaysOnlyInItsVisitsAndRunsNoFramesWhileClosed) {
    const fs::path folder = Folder("casual");
    // Three minutes open, the game closed until the second visit at 2:00, half a minute of it.
    const double dt = 0.05;
    ASSERT_EQ(
        RunGame(folder,
                "--headless --autoplay --profile casual --seconds 7230 --dt 0.05 --seed 3 --save save.db "
                "--report report.json"),
        0)
        << ReadFile(folder / "stderr");
    const JsonValue r = JsonValue::Parse(ReadFile(folder / "report.json"));
    EXPECT_EQ(r["profile"].String(), "casual");
    EXPECT_DOUBLE_EQ(r["runSeconds"].Number(), 7230.0);
    EXPECT_NEAR(r["closedSeconds"].Number(), 7020.0, 1e-6);
    // Frames only for the open minutes.
    EXPECT_EQ(r["frames"].Number(), (180.0 + 30.0) / dt);
    const auto& sessions = r["sessions"].Items();
    ASSERT_EQ(sessions.size(), 2u);
    // Each start shows the start-up scene for a frame or two before the play scene, whose
    // sessions these are.
    const double startUp = 4 * dt;
    EXPECT_DOUBLE_EQ(sessions[0]["from"].Number(), 0.0);
    EXPECT_NEAR(sessions[0]["to"].Number(), 180.0, startUp);
    EXPECT_NEAR(sessions[1]["from"].Number(), 7200.0, startUp);
    EXPECT_NEAR(sessions[1]["to"].Number(), 7230.0, startUp);
    const double played = sessions[0]["frames"].Number() + sessions[1]["frames"].Number();
    EXPECT_LE(played, r["frames"].Number());
    EXPECT_GE(played, r["frames"].Number() - 2 * startUp / dt);

    // Everything it did lies in a visit.
    auto inAVisit = [](double s) {
        return (s >= 0.0 && s <= 180.0 + 1e-6) || (s >= 7200.0 && s <= 7230.0 + 1e-6);
    };
    for (const JsonValue& t : r["series"]["seconds"].Items()) EXPECT_TRUE(inAVisit(t.Number())) << t.Number();
    for (const char* list : {"layerSeconds", "tableSeconds"})
        for (const JsonValue& e : r[list].Items()) EXPECT_TRUE(inAVisit(e["seconds"].Number())) << list;

    // The second visit plays the game saved at the end of the first: its balance and depth come
    // back (and grow by any pay-out for the time away).
    const auto& t = r["series"]["seconds"].Items();
    const auto& balance = r["series"]["balanceLog10"].Items();
    const auto& depth = r["series"]["depth"].Items();
    size_t second = 0;
    while (second < t.size() && t[second].Number() < 7000.0) ++second;
    ASSERT_GT(second, 0u);
    ASSERT_LT(second, t.size());
    EXPECT_GE(balance[second].Number(), balance[second - 1].Number() - 1e-6);
    EXPECT_EQ(depth[second].Number(), depth[second - 1].Number());
    EXPECT_GE(depth[second].Number(), 2.0);
    // The save is a real file.
    EXPECT_TRUE(fs::exists(folder / "save.db"));
    fs::remove_all(folder);
}

// One simulation of two designs, two profiles, one seed, shared by the tests below.
class SimulateTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new fs::path(Folder("suite"));
        // Design B: the same data with more money to start with.
        std::string design = ReadFile(fs::path(DEEPDIG_SOURCE_DIR) / "content" / "design.toml");
        const std::string start = "startingMoney = 5 ";
        const size_t at = design.find(start);
        if (at != std::string::npos) design.replace(at, start.size(), "startingMoney = 500 ");
        std::ofstream(*folder / "b.toml") << design;
        status = RunGame(*folder,
                         "simulate --hours 0.03 --seeds 1 --profiles active,idle --jobs 4 --compare b.toml "
                         "--compare-dt 0.016666666666666666 --out out");
        stderrText = new std::string(ReadFile(*folder / "stderr"));
        html = new std::string(ReadFile(*folder / "out" / "report.html"));
        json = new std::string(ReadFile(*folder / "out" / "simulate.json"));
    }
    static void TearDownTestSuite() {
        fs::remove_all(*folder);
        delete folder;
        delete stderrText;
        delete html;
        delete json;
    }

    static inline fs::path* folder = nullptr;
    static inline int status = -1;
    static inline std::string* stderrText = nullptr;
    static inline std::string* html = nullptr;
    static inline std::string* json = nullptr;
};

TEST_F(SimulateTest, TheJsonHoldsEveryRunWithEveryMilestoneAndSeries) {
    ASSERT_EQ(status, 0) << *stderrText;
    const JsonValue data = JsonValue::Parse(*json);
    const std::vector<std::string> names = Milestones::Names(true);
    ASSERT_EQ(data["milestoneNames"].Items().size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(data["milestoneNames"].Items()[i].String(), names[i]);
    const auto& runs = data["runs"].Items();
    // Two designs, two profiles, one seed, at the simulator's frame time; then each design's
    // active profile again at the second frame time.
    ASSERT_EQ(runs.size(), 6u);
    for (size_t i = 0; i < runs.size(); ++i)
        EXPECT_DOUBLE_EQ(runs[i]["report"]["dt"].Number(), i < 4 ? 1.0 / 30.0 : 1.0 / 60.0) << i;
    EXPECT_EQ(runs[4]["profile"].String(), "active");
    EXPECT_EQ(runs[5]["design"].String(), "B");
    for (const JsonValue& run : runs) {
        EXPECT_TRUE(run["ok"].GetKind() == JsonValue::Kind::Bool);
        for (const std::string& name : names) EXPECT_TRUE(run["milestones"].Has(name)) << name;
        const JsonValue& report = run["report"];
        EXPECT_EQ(report["profile"].String(), run["profile"].String());
        const JsonValue& series = report["series"];
        const size_t samples = series["seconds"].Items().size();
        // A sample at the start and every 30 s of the 108 s.
        EXPECT_GE(samples, 4u);
        for (const char* key :
             {"balanceLog10", "strikes", "loot", "shops", "other", "depth", "floors", "tables"})
            EXPECT_EQ(series[key].Items().size(), samples) << key;
        for (const char* key : {"strikes", "loot", "shops", "other", "all"})
            EXPECT_TRUE(report["earned"][key].IsNumber()) << key;
        EXPECT_GT(report["earned"]["strikes"].Number(), 0.0);
        EXPECT_EQ(report["waits"].GetKind(), JsonValue::Kind::Array);
        // The milestones are the report's own times.
        EXPECT_DOUBLE_EQ(run["milestones"]["First customer served"].Number(),
                         report["firstServedSeconds"].Number());
    }
    EXPECT_EQ(runs[0]["design"].String(), "A");
    EXPECT_EQ(runs[3]["design"].String(), "B");
    // Each design ran with its own data.
    EXPECT_LT(runs[0]["report"]["series"]["balanceLog10"].Items()[0].Number(), 1.0);
    EXPECT_GT(runs[3]["report"]["series"]["balanceLog10"].Items()[0].Number(), 2.0);
}

TEST_F(SimulateTest, TheHtmlIsOnePageThatNeedsNothingElse) {
    ASSERT_EQ(status, 0) << *stderrText;
    EXPECT_EQ(html->rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(html->find("<svg"), std::string::npos);
    EXPECT_NE(html->find("</html>"), std::string::npos);
    // Nothing is fetched: no address, no linked file, no script.
    for (const char* outside :
         {"http:", "https:", "//", "src=", "href=", "<link", "<script", "@import", "url("})
        EXPECT_EQ(html->find(outside), std::string::npos) << outside;
    // The frame steps compared: both frame times head the table.
    const size_t step = html->find("<h2>Frame step</h2>");
    ASSERT_NE(step, std::string::npos);
    EXPECT_NE(html->find("0.0333 s", step), std::string::npos);
    EXPECT_NE(html->find("0.0167 s", step), std::string::npos);
}

TEST_F(SimulateTest, CompareDrawsBothDesignsOnTheSameChart) {
    ASSERT_EQ(status, 0) << *stderrText;
    // The balance chart: one <svg> element holding the lines of both designs, the second dashed.
    const std::regex chart("<svg[^>]*>\\s*<title>Balance[^<]*</title>[\\s\\S]*?</svg>");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(*html, m, chart));
    const std::string svg = m.str();
    for (const char* series : {"A · active", "B · active", "A · idle", "B · idle"})
        EXPECT_NE(svg.find(std::string("data-series=\"") + series + "\""), std::string::npos) << series;
    const std::regex dashedB("<path [^>]*stroke-dasharray[^>]*data-series=\"B · active\"");
    EXPECT_TRUE(std::regex_search(svg, dashedB));
    const std::regex solidA("<path [^>]*stroke-dasharray[^>]*data-series=\"A · active\"");
    EXPECT_FALSE(std::regex_search(svg, solidA));
}

TEST_F(SimulateTest, ProgressGoesToStderrAsPlainLinesWithoutATerminal) {
    ASSERT_EQ(status, 0) << *stderrText;
    EXPECT_NE(stderrText->find("simulate: 100% 6/6 runs"), std::string::npos) << *stderrText;
    // No terminal controls in a file.
    EXPECT_EQ(stderrText->find('\r'), std::string::npos);
    EXPECT_EQ(stderrText->find('\033'), std::string::npos);
    EXPECT_EQ(ReadFile(*folder / "stdout"), "");
}

struct BadSimulation {
    const char* name;
    std::string args;
    int status;
    std::string message;  // a fragment of stderr's first line
};

class SimulateCommandLineTest : public testing::TestWithParam<BadSimulation> {};

TEST_P(SimulateCommandLineTest, IsRefusedBeforeAnythingRuns) {
    const BadSimulation& c = GetParam();
    const fs::path folder = Folder(std::string("bad-") + c.name);
    std::ofstream(folder / "broken.toml") << "[workers]\nmaxFarmerLevel = \"ten\"\n";
    EXPECT_EQ(RunGame(folder, "simulate " + c.args + " --out out"), c.status) << c.args;
    const std::string err = ReadFile(folder / "stderr");
    EXPECT_NE(err.substr(0, err.find('\n')).find(c.message), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(folder / "out")) << c.args;
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SimulateCommandLineTest,
    testing::Values(BadSimulation{"HoursZero", "--hours 0", 64, "--hours needs a number above 0"},
                    BadSimulation{"SeedsWord", "--seeds four", 64, "--seeds needs a whole number"},
                    BadSimulation{"ProfileUnknown", "--profiles active,lazy", 64, "--profiles takes"},
                    BadSimulation{"SceneUnknown", "--scene moon", 64, "--scene needs diner or crowd"},
                    BadSimulation{"DtTooLong", "--dt 2", 64, "--dt needs a number"},
                    BadSimulation{"CompareDtTooLong", "--compare-dt 0.5", 64,
                                  "--compare-dt needs 0 or a number"},
                    BadSimulation{"Unknown", "--fast", 64, "unknown option --fast"},
                    BadSimulation{"DesignMissing", "--design missing.toml", 65, "missing.toml"},
                    BadSimulation{"CompareBroken", "--compare broken.toml", 65, "design data: player"}),
    [](const testing::TestParamInfo<BadSimulation>& info) { return std::string(info.param.name); });

}  // namespace
