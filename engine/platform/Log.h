// Information and warning lines. While a capture is open (tests) it takes every line. Otherwise
// every line goes to the log file, when one is open, and the terminal (stderr) shows warnings
// only, each distinct text once: some warnings repeat at every shop pay-out, and a terminal
// full of them would hide the one that matters. Information lines never reach the terminal.
#pragma once
#include <functional>
#include <string>
#include <vector>

class Log {
public:
    enum class Level { Info, Warning };
    struct Line {
        Level level;
        std::string text;
    };

    // A log file grown past this is moved to "<path>.1" (replacing an older one) when opened.
    static constexpr long long MAX_FILE_BYTES = 1 << 20;

    static void Info(const std::string& text);
    static void Warning(const std::string& text);

    // Appends every later line to the file at path. False (and no file) when it cannot be
    // opened; the game goes on with the terminal alone.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    [[nodiscard]] static const std::string& FilePath();

    // While a capture is open, lines go to it instead of the terminal and the file.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        [[nodiscard]] const std::vector<Line>& Lines() const { return lines; }
        [[nodiscard]] bool Contains(const std::string& fragment) const;
        [[nodiscard]] int Count(const std::string& text) const;

    private:
        friend class Log;
        std::vector<Line> lines;
        Capture* previous = nullptr;
    };

private:
    static void Write(Level level, const std::string& text);
};
