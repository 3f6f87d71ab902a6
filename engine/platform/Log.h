// Information and warning lines. Written to stderr unless a test captures them.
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

    static void Info(const std::string& text);
    static void Warning(const std::string& text);

    // While a capture is open, lines go to it instead of stderr.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        [[nodiscard]] const std::vector<Line>& Lines() const { return lines; }
        [[nodiscard]] bool Contains(const std::string& fragment) const;

    private:
        friend class Log;
        std::vector<Line> lines;
        Capture* previous = nullptr;
    };

    // When set, information lines are dropped (warnings still show). Headless runs use it.
    static void SetQuiet(bool quiet);

private:
    static void Write(Level level, const std::string& text);
};
