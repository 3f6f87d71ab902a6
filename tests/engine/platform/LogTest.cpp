// Where log lines go: the capture, the log file, and the terminal's warnings shown once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/Log.h"

namespace {
// Checks where log lines end up, using a real file in a temporary folder made for each test. Lines
// are written through the shared log, the file is closed, and the helpers then read it back and
// count how often a text occurs. Closing comes before reading so that the contents are complete.
std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Moves on by one character after each match, so overlapping matches count too: "aa" occurs twice
// in "aaa".
int Occurrences(const std::string& haystack, const std::string& needle) {
    int n = 0;
    for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) ++n;
    return n;
}

class LogTest : public testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("deepdig-log-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Leftovers of an interrupted run would otherwise add to the counts or trigger a rollover.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // Closes first, because Windows refuses to delete a file that is still open.
        Log::CloseFile();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

TEST_F(LogTest, FileTakesEveryLineTerminalShowsEachWarningOnceAndNoInformation) {
    const auto path = dir / "deepdig.log";
    ASSERT_TRUE(Log::OpenFile(path.string()));
    testing::internal::CaptureStderr();
    Log::Info("12.5");
    for (int i = 0; i < 3; ++i) Log::Warning("a repeated warning from the log test");
    Log::Warning("another warning from the log test");
    const std::string terminal = testing::internal::GetCapturedStderr();
    Log::CloseFile();

    EXPECT_EQ(Occurrences(terminal, "a repeated warning from the log test"), 1);
    EXPECT_EQ(Occurrences(terminal, "another warning from the log test"), 1);
    EXPECT_EQ(terminal.find("12.5"), std::string::npos);
    const std::string logged = Read(path);
    EXPECT_EQ(Occurrences(logged, "warning: a repeated warning from the log test"), 3);
    // The leading space and the line end pin the message to the end of its line, with nothing
    // added after it.
    EXPECT_EQ(Occurrences(logged, " 12.5\n"), 1);
}

TEST_F(LogTest, CaptureTakesLinesInsteadOfTheFile) {
    const auto path = dir / "deepdig.log";
    ASSERT_TRUE(Log::OpenFile(path.string()));
    {
        Log::Capture capture;
        Log::Warning("captured only");
        Log::Warning("captured only");
        // Both copies count: showing a warning once applies to the terminal, not to a capture.
        EXPECT_EQ(capture.Count("captured only"), 2);
    }
    Log::CloseFile();
    EXPECT_EQ(Read(path).find("captured only"), std::string::npos);
}

TEST_F(LogTest, AnOversizedFileIsRolledOverWhenOpened) {
    const auto path = dir / "deepdig.log";
    {
        std::ofstream big(path);
        // Ten bytes over the limit. The inner block closes the stream, so the full size is on disk
        // before the log opens the file.
        big << std::string(static_cast<size_t>(Log::MAX_FILE_BYTES) + 10, 'x');
    }
    ASSERT_TRUE(Log::OpenFile(path.string()));
    Log::Info("fresh");
    Log::CloseFile();
    EXPECT_TRUE(std::filesystem::exists(dir / "deepdig.log.1"));
    // Only the one fresh line may be here; the old contents went to the file ending in .1.
    EXPECT_LT(std::filesystem::file_size(path), 100u);
}

TEST_F(LogTest, AFileThatCannotBeOpenedIsRefused) {
    // The parent folder does not exist, and opening must fail instead of creating it. The path
    // then stays empty, so no file is reported as in use.
    EXPECT_FALSE(Log::OpenFile((dir / "missing-folder" / "deepdig.log").string()));
    EXPECT_TRUE(Log::FilePath().empty());
}
}  // namespace
