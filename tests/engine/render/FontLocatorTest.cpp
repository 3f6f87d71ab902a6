/*
 * Looks fonts up in folders built for the purpose, so the results don't depend on what is
 * installed. A locator walks its folder list in order for each face separately. A missing regular
 * face throws with the paths tried, while a missing bold face gives an empty string.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/sdl/FontLocator.h"
#include "engine/render/sdl/FontNotFoundError.h"

namespace {

// Empties the folder before making it, since a font file left by an earlier run would change which
// folder wins.
std::filesystem::path TempFolder(const char* name) {
    const auto dir = std::filesystem::path(DEEPDIG_BINARY_DIR) / "font_locator" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A single byte is enough because the locator tests look for files and never load them as fonts.
void Touch(const std::filesystem::path& p) { std::ofstream(p) << "x"; }

}  // namespace

TEST(FontLocatorTest, MissingFontListsEveryPathTriedAndNamesThePackage) {
    const FontLocator locator = FontLocator::InFolders({"/nowhere/a", "/nowhere/b"});
    try {
        (void)locator.FindRegular();
        FAIL() << "found a font in folders that do not exist";
    } catch (const FontNotFoundError& e) {
        const std::string msg = e.what();
        EXPECT_EQ(e.Tried(),
                  (std::vector<std::string>{"/nowhere/a/DejaVuSans.ttf", "/nowhere/b/DejaVuSans.ttf"}));
        for (const char* part :
             {"/nowhere/a/DejaVuSans.ttf", "/nowhere/b/DejaVuSans.ttf", "fonts-dejavu-core"})
            EXPECT_NE(msg.find(part), std::string::npos) << part << " not in: " << msg;
        EXPECT_EQ(msg.find('\n'), std::string::npos) << "one line";
    }
    EXPECT_EQ(locator.FindBold(), "") << "no bold face is not an error";
}

TEST(FontLocatorTest, FirstFolderHoldingTheFileWins) {
    const auto first = TempFolder("first"), second = TempFolder("second");
    // The regular face exists only in the second folder and the bold one in both. Finding them in
    // different folders shows that one face's result does not fix the folder for the other.
    Touch(second / "DejaVuSans.ttf");
    Touch(second / "DejaVuSans-Bold.ttf");
    Touch(first / "DejaVuSans-Bold.ttf");
    const FontLocator locator = FontLocator::InFolders({first.string(), second.string()});
    EXPECT_EQ(locator.FindRegular(), (second / "DejaVuSans.ttf").string());
    EXPECT_EQ(locator.FindBold(), (first / "DejaVuSans-Bold.ttf").string());
}

TEST(FontLocatorTest, OverrideComesBeforeTheSystemFolders) {
    const auto dir = TempFolder("override");
    Touch(dir / "DejaVuSans.ttf");
    EXPECT_EQ(FontLocator(dir.string()).FindRegular(), (dir / "DejaVuSans.ttf").string());
    // A .ttf given directly is the regular face whatever its name.
    Touch(dir / "Other.ttf");
    EXPECT_EQ(FontLocator((dir / "Other.ttf").string()).FindRegular(), (dir / "Other.ttf").string());
    const FontLocator locator(dir.string());
    const auto& folders = locator.Folders();
    // Guards the index below: the override is put in front of the system folders and does not
    // replace them.
    ASSERT_GT(folders.size(), 1u);
    EXPECT_EQ(folders.front(), dir.string());
    EXPECT_EQ(folders[1], "/usr/share/fonts/truetype/dejavu");
}
