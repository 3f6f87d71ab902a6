// Where the save file lives when the command line names none: the user's data folder, following
// the XDG base directory rules.
#pragma once
#include <string>

class SavePath {
public:
    // $XDG_DATA_HOME/deepdig/save.db when XDG_DATA_HOME is set and absolute, else
    // $HOME/.local/share/deepdig/save.db (HOME falling back to the password database).
    // Throws std::runtime_error when no home folder can be found. A plain string, so it mixes
    // freely with a path given on the command line.
    [[nodiscard]] static std::string Default();
    // The same rule over given values (null or empty means unset); what Default() applies to the
    // environment.
    [[nodiscard]] static std::string From(const char* xdgDataHome, const char* home);
};
