// Whole copies of the save file beside it: "<save>.backup-<UTC YYYYMMDDTHHMMSSZ>[-n]", the newest
// three kept. A copy is written to a temporary file with SQLite's backup API (so it is consistent
// even while the game writes), switched to a plain rollback journal so it stands alone without
// -wal/-shm files, flushed to disk and renamed into place: a copy either exists whole or not.
#pragma once
#include <ctime>
#include <filesystem>
#include <optional>
#include <vector>

struct sqlite3;

class SaveBackups {
public:
    static constexpr int KEEP = 3;

    SaveBackups() = delete;

    // Copies the database open on `source` to `target` atomically (temp file, fsync, rename).
    // Throws std::runtime_error with the reason; `target` is then unchanged.
    static void Write(sqlite3* source, const std::filesystem::path& target);
    // Writes a new backup of the save open on `source`, then removes all but the newest KEEP.
    // Returns the new copy's path; throws std::runtime_error when it cannot be written.
    static std::filesystem::path Make(sqlite3* source, const std::filesystem::path& save);
    // The save's backups, newest first.
    [[nodiscard]] static std::vector<std::filesystem::path> List(const std::filesystem::path& save);
    // When a backup was made, read from its name.
    [[nodiscard]] static std::optional<std::time_t> TimeOf(const std::filesystem::path& backup);
    // "3 minutes", "2 hours", "5 days": a rough age for messages.
    [[nodiscard]] static std::string Age(std::time_t made, std::time_t now);
};
