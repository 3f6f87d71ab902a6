// A fresh folder under the system temp folder, removed with everything in it at the end of a test.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

class TempDir {
public:
    TempDir() {
        // `mkdtemp` needs the six X characters at the end and overwrites them in place with a
        // unique ending, so it gets a writable string that afterwards holds the real path.
        std::string pattern = (std::filesystem::temp_directory_path() / "deepdig-prefs-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        root = pattern;
    }
    ~TempDir() {
        // The overload with an error code does not throw on a file system error, which a
        // destructor must not let escape.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return root; }
    [[nodiscard]] std::filesystem::path operator/(const std::string& name) const { return root / name; }

    // Replaces any earlier content. The folder must already exist, since opening a stream does not
    // create it.
    static void Write(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream out(file, std::ios::binary);
        out << bytes;
    }
    // A file that cannot be opened gives an empty string, so callers cannot tell it from an empty
    // file.
    [[nodiscard]] static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path root;
};
