// The built deepdig, started for a window where there is no display: one line on stderr that
// says so and names the ways to run without one, nothing on stdout, exit code 2.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(NoDisplayTest, WindowedRunSaysSoInOneLineAndExitsWith2) {
    const std::filesystem::path binary = std::filesystem::path(DEEPDIG_BINARY_DIR) / "deepdig";
    ASSERT_TRUE(std::filesystem::exists(binary)) << binary << " is not built";
    // A home of its own, so the run cannot touch the real save file.
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "deepdig_no_display_test";
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER HOME='" +
                                home.string() + "' XDG_DATA_HOME='" + home.string() + "' '" +
                                binary.string() + "' >'" + (home / "stdout").string() + "' 2>'" +
                                (home / "stderr").string() + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << command;
    EXPECT_EQ(WEXITSTATUS(status), 2);

    const std::string err = ReadFile(home / "stderr");
    EXPECT_EQ(ReadFile(home / "stdout"), "");
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;  // exactly one line
    EXPECT_NE(err.find("no display"), std::string::npos) << err;
    EXPECT_NE(err.find("--headless"), std::string::npos) << err;
    EXPECT_NE(err.find("--screenshot"), std::string::npos) << err;
    std::filesystem::remove_all(home);
}

}  // namespace
