// The built deepdig refuses a bad command line: one message naming the option on stderr, the
// usage after it, nothing run, exit code 64.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Runs the real program through the shell once per bad command line and checks how it refuses.
// Each case supplies a name, the arguments and the start of the expected complaint; the test body
// gives it a scratch directory, captures both output streams there and compares exit code, message
// and leftovers. The arguments are pasted into the shell command unquoted, so quotes inside them
// are the shell's: '' passes an empty argument and ' 540x960' keeps its leading space.
struct BadLine {
    const char* name;
    std::string args;
    std::string message;  // a fragment of the first line
};

// Needs no set-up of its own; it exists to hand one BadLine to each run of the test body.
class CommandLineTest : public testing::TestWithParam<BadLine> {};

// Reads the whole file at once. A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_P(CommandLineTest, IsRefusedWithExit64AndTheOptionNamed) {
    const BadLine& c = GetParam();
    const std::filesystem::path binary = std::filesystem::path(DEEPDIG_BINARY_DIR) / "deepdig";
    ASSERT_TRUE(std::filesystem::exists(binary)) << binary << " is not built";
    // The case name is part of the path, so cases running at the same time do not share a
    // directory. This also requires names that are valid in a path and free of single quotes,
    // since the path is quoted that way in the command.
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / (std::string("deepdig_command_line_") + c.name);
    // Clears what an interrupted earlier run may have left; an old shot.png would fail the check
    // further down.
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    // No display, a home of its own: a line that slipped through could neither open a window
    // nor touch the real save, and would run (and report) instead of failing.
    const std::string command = "cd '" + home.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY HOME='" +
                                home.string() + "' XDG_DATA_HOME='" + home.string() + "' '" +
                                binary.string() + "' " + c.args + " >stdout 2>stderr";
    // The command changes into the scratch directory first, so relative names such as shot.png,
    // a.db and the two capture files land there. If the cd fails, && keeps the program from
    // starting.
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not an exit code, so it must be unpacked with these
    // macros. A program killed by a signal normally reaches here as a shell exit code above 128,
    // which then fails the comparison with 64.
    ASSERT_TRUE(WIFEXITED(status)) << command;
    EXPECT_EQ(WEXITSTATUS(status), 64) << c.args;
    const std::string err = ReadFile(home / "stderr");
    // The prefix "deepdig: " fills positions 0 to 8, so the fragment has to begin at exactly 9.
    // Only the text before the first newline is searched, so the same words in the usage text do
    // not count; a missing fragment gives npos, which also fails.
    EXPECT_EQ(err.substr(0, err.find('\n')).find(c.message), 9u) << c.args << "\n"
                                                                 << err;  // after "deepdig: "
    EXPECT_NE(err.find("usage: deepdig"), std::string::npos) << err;
    // Any report or progress on stdout would mean that the program had started to run.
    EXPECT_EQ(ReadFile(home / "stdout"), "");
    // Matters for the cases that ask for a screenshot: the refusal must come before the picture is
    // written.
    EXPECT_FALSE(std::filesystem::exists(home / "shot.png"));
    // Reached even when an EXPECT has failed. A failed ASSERT returns earlier and leaves the
    // directory, which the next run of the case removes.
    std::filesystem::remove_all(home);
}

// Each line is meant to break one rule, with the other options there to satisfy the rest:
// ProfileUnknown carries --autoplay, so the complaint is about the profile and not the absent bot.
// Limits are probed just outside, as with 0 and 241 for a range of 1 to 240, or 0.00009 under
// 0.0001. The seconds limit, 31536000, is 365 days of 86400 seconds. FpsMissing ends with the
// option because a following word would be taken as its value. The closing lambda names each test
// after its case, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineTest,
    testing::Values(
        BadLine{"SecondsNan", "--headless --no-save --seconds nan",
                "--seconds needs a number from 0 to 31536000"},
        BadLine{"SecondsInf", "--headless --no-save --seconds inf",
                "--seconds needs a number from 0 to 31536000"},
        BadLine{"SecondsPastAYear", "--headless --no-save --seconds 1e18", "--seconds needs a number"},
        BadLine{"SecondsOverflow", "--headless --no-save --seconds 1e300", "--seconds needs a number"},
        BadLine{"SecondsNegative", "--headless --no-save --seconds -1", "--seconds needs a number"},
        BadLine{"DtTiny", "--headless --no-save --seconds 1 --dt 1e-300",
                "--dt needs a number from 0.0001 to 1"},
        BadLine{"DtBelowLimit", "--headless --no-save --seconds 1 --dt 0.00009", "--dt needs a number"},
        BadLine{"DtNan", "--headless --no-save --seconds 1 --dt nan", "--dt needs a number"},
        BadLine{"SizeWithJunk", "--screenshot shot.png --no-save --size 540x960junk", "--size needs WxH"},
        BadLine{"SizeSigned", "--screenshot shot.png --no-save --size 540x+960", "--size needs WxH"},
        BadLine{"SizeSpaced", "--screenshot shot.png --no-save --size ' 540x960'", "--size needs WxH"},
        BadLine{"SaveTwice", "--headless --seconds 1 --save a.db --save b.db", "--save is given twice"},
        BadLine{"SeedTwice", "--headless --no-save --seconds 1 --seed 1 --seed 2", "--seed is given twice"},
        BadLine{"FramesHeadless", "--headless --no-save --seconds 1 --frames 5",
                "--frames goes with --screenshot"},
        BadLine{"FeverWithoutTheBot", "--screenshot shot.png --no-save --fever",
                "--fever goes with --autoplay"},
        BadLine{"ScreenshotEmpty", "--no-save --screenshot ''", "--screenshot needs a file name"},
        BadLine{"DesignEmpty", "--headless --no-save --seconds 1 --design ''", "--design needs a file name"},
        BadLine{"ReportEmpty", "--headless --no-save --seconds 1 --report ''", "--report needs a file name"},
        BadLine{"ClockInAWindow", "--no-save --clock 1767225600",
                "--clock goes with --headless or --screenshot"},
        BadLine{"ClockBefore2020", "--headless --no-save --seconds 1 --clock 1500000000",
                "--clock needs seconds since 1970 from 1577836800"},
        BadLine{"ClockNan", "--headless --no-save --seconds 1 --clock nan",
                "--clock needs seconds since 1970"},
        BadLine{"ClockTwice", "--headless --no-save --seconds 1 --clock 1767225600 --clock 1767225601",
                "--clock is given twice"},
        BadLine{"FpsZero", "--no-save --fps 0", "--fps needs a whole number from 1 to 240"},
        BadLine{"FpsTooHigh", "--no-save --fps 241", "--fps needs a whole number from 1 to 240"},
        BadLine{"FpsFraction", "--no-save --fps 29.97", "--fps needs a whole number"},
        BadLine{"FpsWord", "--no-save --fps fast", "--fps needs a whole number"},
        BadLine{"FpsMissing", "--no-save --fps", "--fps needs a value"},
        BadLine{"FpsTwice", "--no-save --fps 30 --fps 20", "--fps is given twice"},
        BadLine{"FpsHeadless", "--headless --no-save --seconds 1 --fps 30", "--fps goes with the window"},
        BadLine{"FpsScreenshot", "--screenshot shot.png --no-save --fps 30", "--fps goes with the window"},
        BadLine{"CalmFpsNegative", "--no-save --calm-fps -1",
                "--calm-fps needs a whole number from 0 (off) to 240"},
        BadLine{"CalmFpsTooHigh", "--no-save --calm-fps 241", "--calm-fps needs a whole number"},
        BadLine{"CalmFpsWord", "--no-save --calm-fps slow", "--calm-fps needs a whole number"},
        BadLine{"CalmFpsTwice", "--no-save --calm-fps 30 --calm-fps 20", "--calm-fps is given twice"},
        BadLine{"CalmFpsHeadless", "--headless --no-save --seconds 1 --calm-fps 30",
                "--calm-fps goes with the window"},
        BadLine{"FramesOverflow", "--screenshot shot.png --no-save --frames 99999999999999999999",
                "--frames needs a whole number"},
        BadLine{"ProfileUnknown", "--headless --no-save --seconds 1 --autoplay --profile lazy",
                "--profile needs one of active, casual, idle"},
        BadLine{"ProfileWithoutBot", "--headless --no-save --seconds 1 --profile idle",
                "--profile goes with --autoplay"},
        BadLine{"CasualWithoutSave", "--headless --no-save --seconds 1 --autoplay --profile casual",
                "--profile casual closes the game and needs a save"},
        BadLine{"CasualInAWindow", "--autoplay --profile casual", "--profile casual needs --headless"},
        BadLine{"ProgressInAWindow", "--progress --no-save", "--progress goes with --headless"}),
    [](const testing::TestParamInfo<BadLine>& info) { return std::string(info.param.name); });

}  // namespace
