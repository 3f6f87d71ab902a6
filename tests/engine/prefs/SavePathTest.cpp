// The default save location under the XDG rules.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/SavePath.h"

namespace {
// A null `xdgDataHome` or `home` stands for a variable that is not set, which is a different case
// from an empty string.
struct Case {
    const char* xdgDataHome;
    const char* home;
    const char* expected;
};

TEST(SavePathTest, FollowsTheDataHomeRule) {
    // An empty or relative data home counts as unset, so "relative/data" with "/home/ann" gives
    // the path under "/home/ann/.local/share". The last row shows that a usable data home needs no
    // home at all.
    const std::vector<Case> cases = {
        {"/data", "/home/ann", "/data/deepdig/save.db"},
        {"/data/", "/home/ann", "/data/deepdig/save.db"},
        {nullptr, "/home/ann", "/home/ann/.local/share/deepdig/save.db"},
        {"", "/home/ann", "/home/ann/.local/share/deepdig/save.db"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/deepdig/save.db"},
        {"/data", nullptr, "/data/deepdig/save.db"},
    };
    for (const Case& c : cases) {
        // Building a `std::string` from a null pointer is undefined, so an unset value is replaced
        // by a word before it is joined.
        SCOPED_TRACE(std::string(c.xdgDataHome ? c.xdgDataHome : "(unset)") + " | " +
                     (c.home ? c.home : "(unset)"));
        EXPECT_EQ(SavePath::From(c.xdgDataHome, c.home), c.expected);
    }
}

TEST(SavePathTest, WithoutHomeFallsBackToTheUserAccount) {
    // Neither input is usable here, as a relative home is refused too. The folder then depends on
    // the account that runs the test, so only the shape of the path is checked.
    const std::filesystem::path p = SavePath::From(nullptr, "not/absolute");
    EXPECT_TRUE(p.is_absolute());
    EXPECT_EQ(p.filename(), "save.db");
    EXPECT_EQ(p.parent_path().filename(), "deepdig");
}

// Sets an environment variable for one scope and puts the old value back.
class EnvScope {
public:
    EnvScope(const char* name, const char* value) : name(name) {
        // The old value is copied, because the pointer from `getenv` may no longer hold it after
        // the `setenv` below.
        if (const char* old = getenv(name)) previous = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvScope() {
        if (previous)
            setenv(name, previous->c_str(), 1);
        else
            unsetenv(name);
    }
    EnvScope(const EnvScope&) = delete;
    EnvScope& operator=(const EnvScope&) = delete;

private:
    const char* name;
    // Empty means the variable was not set, so the destructor unsets it rather than leaving an
    // empty string behind.
    std::optional<std::string> previous;
};

TEST(SavePathTest, DefaultReadsTheEnvironment) {
    EnvScope home("HOME", "/home/bob");
    {
        EnvScope xdg("XDG_DATA_HOME", "/xdg");
        EXPECT_EQ(SavePath::Default(), "/xdg/deepdig/save.db");
    }
    // The inner scope has ended by now, so this one starts from the outer value and hides any data
    // home set on the machine running the test.
    EnvScope xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(SavePath::Default(), "/home/bob/.local/share/deepdig/save.db");
}
}  // namespace
