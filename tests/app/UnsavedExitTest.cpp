// The built deepdig, ended while another program holds the save's write lock: the changes it could
// not write are counted with the reason on stderr and in the log, and it exits with status 74.
// The same run with the save free ends with 0 and no such warning.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/SaveBackups.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "tests/engine/prefs/SqlitePeer.h"
#include "tests/engine/prefs/TempDir.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr auto DEADLINE = std::chrono::seconds(120);

// The game as a child process, its output in files; killed if a test leaves it running.
class Game {
public:
    Game(const std::vector<std::string>& args, const fs::path& out, const fs::path& err) {
        const fs::path binary = fs::path(DEEPDIG_BINARY_DIR) / "deepdig";
        std::vector<std::string> all = {binary.string()};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&files);
    }
    ~Game() {
        if (Running()) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    [[nodiscard]] bool Started() const { return pid > 0; }
    [[nodiscard]] bool Running() {
        if (pid <= 0 || exited) return false;
        if (waitpid(pid, &status, WNOHANG) == pid) exited = true;
        return !exited;
    }
    void Terminate() { kill(pid, SIGTERM); }
    // The exit status, or -1 when it did not end normally by the deadline.
    [[nodiscard]] int WaitExit() {
        const auto until = std::chrono::steady_clock::now() + DEADLINE;
        while (Running() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (Running()) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid = -1;
    int status = 0;
    bool exited = false;
};

// Polls until `done` holds; false when the game ended first or the deadline passed.
bool WaitWhileRunning(Game& game, const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + DEADLINE;
    while (std::chrono::steady_clock::now() < until) {
        if (done()) return true;
        if (!game.Running()) return done();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

struct Ending {
    const char* name;
    bool locked;  // another program holds the save's write lock when the game ends
    int status;
};
void PrintTo(const Ending& c, std::ostream* out) { *out << c.name; }

class UnsavedExitTest : public testing::TestWithParam<Ending> {
protected:
    TempDir dir;
    fs::path save = dir / "save.db";
};

TEST_P(UnsavedExitTest, ExitStatusAndWarningTellWhetherProgressWasLost) {
    const Ending& c = GetParam();
    ASSERT_TRUE(fs::exists(fs::path(DEEPDIG_BINARY_DIR) / "deepdig")) << "deepdig is not built";
    {
        // A save with progress in it, so the game backs it up as it opens it.
        auto store = SqlitePrefsStore::Open(save);
        store->SetInt("PLAYER_LEVEL", 3);
    }
    for (const fs::path& backup : SaveBackups::List(save)) fs::remove(backup);

    // A year of play: the run ends when the test ends it, not by itself.
    Game game({"--headless", "--autoplay", "--seconds", "31536000", "--seed", "1", "--save", save.string()},
              dir / "stdout", dir / "stderr");
    ASSERT_TRUE(game.Started());
    const auto stderrText = [&] { return TempDir::Read(dir / "stderr"); };

    // The start backup is written once the game holds the save and has checked it can write it.
    ASSERT_TRUE(WaitWhileRunning(game, [&] { return !SaveBackups::List(save).empty(); })) << stderrText();
    SqlitePeer other(save);
    other.Exec("PRAGMA busy_timeout=10000");
    if (c.locked) {
        other.Exec("BEGIN IMMEDIATE");
        // A frame's changes were refused: the loop runs and has something it cannot write.
        ASSERT_TRUE(WaitWhileRunning(game, [&] {
            return stderrText().find("could not write the save file") != std::string::npos;
        })) << stderrText();
    } else {
        // Frames are committing: the loop runs.
        ASSERT_TRUE(WaitWhileRunning(game, [&] { return other.Rows().size() > 1; })) << stderrText();
    }
    game.Terminate();
    EXPECT_EQ(game.WaitExit(), c.status) << stderrText();

    const std::regex warning(
        "[1-9][0-9]* changed values could not be saved to " +
        std::regex_replace(save.string(), std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") +
        R"( \(database is locked\); that progress is lost)");
    const std::string log = TempDir::Read(dir / "deepdig.log");
    EXPECT_EQ(std::regex_search(stderrText(), warning), c.locked) << stderrText();
    EXPECT_EQ(std::regex_search(log, warning), c.locked) << log;
    if (c.locked) other.Exec("ROLLBACK");
    std::string problem;
    EXPECT_TRUE(SqlitePrefsStore::IsReadableSave(save, problem)) << problem;
}

INSTANTIATE_TEST_SUITE_P(Endings, UnsavedExitTest,
                         testing::Values(Ending{"SaveLocked", true, 74}, Ending{"SaveFree", false, 0}),
                         [](const testing::TestParamInfo<Ending>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
