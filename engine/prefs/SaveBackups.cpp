// Rolling whole copies of the save file.
#include "engine/prefs/SaveBackups.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {
constexpr const char* MARK = ".backup-";

// Eight date digits, T, six time digits and Z: always 16 characters for four-digit years, a width
// List relies on.
std::string UtcStamp(std::time_t now) {
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
    return buffer;
}

// Flushes a file or folder to disk; false when the system refuses.
bool SyncPath(const fs::path& path, bool folder) {
    // A folder can only be opened for reading, hence the separate flags.
    int fd = ::open(path.c_str(), (folder ? O_RDONLY | O_DIRECTORY : O_RDWR) | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// A bare file name has an empty parent path, so the current folder is named explicitly.
fs::path FolderOf(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}
}  // namespace

// Builds the copy under a temporary name and renames it only once it is complete and flushed, so
// target never holds a partial copy. Any failure before that removes the temporary file and throws
// std::runtime_error.
void SaveBackups::Write(sqlite3* source, const fs::path& target) {
    const fs::path temp = target.string() + ".tmp-" + std::to_string(::getpid());
    std::error_code ec;
    fs::remove(temp, ec);
    std::string error;
    sqlite3* out = nullptr;
    int rc = sqlite3_open_v2(temp.c_str(), &out, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        if (sqlite3_backup* copy = sqlite3_backup_init(out, "main", source, "main")) {
            // -1 copies all pages in one call. Only SQLITE_DONE means a full copy; a busy or
            // locked database counts as a failure.
            rc = sqlite3_backup_step(copy, -1);
            sqlite3_backup_finish(copy);
            if (rc != SQLITE_DONE) error = sqlite3_errstr(rc);
        } else {
            error = sqlite3_errmsg(out);
        }
        // A copy that stands alone: no -wal or -shm needed to open it, read-only or not.
        if (error.empty() &&
            sqlite3_exec(out, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
            error = sqlite3_errmsg(out);
    } else {
        // SQLite leaves the handle null when it cannot allocate one, so the text then comes from
        // the code alone.
        error = out ? sqlite3_errmsg(out) : sqlite3_errstr(rc);
    }
    // Closed before the flush and the rename, so SQLite is finished with the file; a null handle
    // is a no-op.
    sqlite3_close_v2(out);
    if (error.empty() && !SyncPath(temp, false)) error = "cannot flush it to disk";
    if (error.empty()) {
        fs::rename(temp, target, ec);
        if (ec) error = ec.message();
    }
    if (!error.empty()) {
        fs::remove(temp, ec);
        fs::remove(temp.string() + "-journal", ec);
        throw std::runtime_error("cannot write " + target.string() + ": " + error);
    }
    // Flushes the folder so the rename itself survives a power loss. The copy is already in place,
    // so a refusal here is not an error.
    SyncPath(FolderOf(target), true);
}

fs::path SaveBackups::Make(sqlite3* source, const fs::path& save) {
    const std::string stamp = UtcStamp(std::time(nullptr));
    fs::path target;
    std::error_code ec;
    // A second backup within the same second gets "-2" after its stamp, the next "-3".
    // symlink_status makes even a dangling link count as a taken name.
    for (int n = 1;; ++n) {
        std::string name = save.filename().string() + MARK + stamp;
        if (n > 1) name.append(1, '-').append(std::to_string(n));
        target = FolderOf(save) / name;
        if (!fs::exists(fs::symlink_status(target, ec))) break;
    }
    Write(source, target);
    const std::vector<fs::path> all = List(save);
    // The list is newest first, so entries from KEEP on are the oldest. Write throws on failure,
    // so a failed backup never costs an older one.
    for (std::size_t i = KEEP; i < all.size(); ++i) fs::remove(all[i], ec);
    return target;
}

// Newest first, ordered by the time in the name rather than the file's own times. A folder that
// cannot be opened gives an empty list.
std::vector<fs::path> SaveBackups::List(const fs::path& save) {
    std::vector<std::pair<std::pair<std::time_t, int>, fs::path>> found;
    const std::string prefix = save.filename().string() + MARK;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(FolderOf(save), ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind(prefix, 0) != 0 || name.find(".tmp-") != std::string::npos) continue;
        const auto made = TimeOf(e.path());
        if (!made) continue;
        const std::string rest = name.substr(prefix.size());
        // The stamp fills positions 0 to 15, so in "...Z-2" the dash is at 16 and the number
        // starts at 17. Comparing numbers puts 10 after 9, which comparing text would not.
        const int n = rest.size() > 17 && rest[16] == '-' ? std::atoi(rest.c_str() + 17) : 1;
        found.push_back({{*made, n}, e.path()});
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<fs::path> out;
    for (auto& f : found) out.push_back(std::move(f.second));
    return out;
}

std::optional<std::time_t> SaveBackups::TimeOf(const fs::path& backup) {
    const std::string name = backup.filename().string();
    // The last mark counts, so a save whose own name contains the mark still parses.
    const std::size_t at = name.rfind(MARK);
    if (at == std::string::npos) return std::nullopt;
    std::tm t{};
    char z = 0;
    if (std::sscanf(name.c_str() + at + std::char_traits<char>::length(MARK), "%4d%2d%2dT%2d%2d%2d%c",
                    &t.tm_year, &t.tm_mon, &t.tm_mday, &t.tm_hour, &t.tm_min, &t.tm_sec, &z) != 7 ||
        z != 'Z')
        return std::nullopt;
    // std::tm counts years from 1900 and months from 0; timegm then reads the fields as UTC,
    // matching gmtime_r in UtcStamp.
    t.tm_year -= 1900;
    t.tm_mon -= 1;
    return timegm(&t);
}

// Rounds down and changes unit only at two of the next: 119 gives "119 seconds", 120 gives "2
// minutes". A backup time in the future gives "0 seconds".
std::string SaveBackups::Age(std::time_t made, std::time_t now) {
    const long long s = std::max<long long>(0, static_cast<long long>(now - made));
    auto say = [](long long n, const char* unit) {
        return std::to_string(n) + " " + unit + (n == 1 ? "" : "s");
    };
    if (s < 120) return say(s, "second");
    if (s < 2 * 3600) return say(s / 60, "minute");
    if (s < 2 * 86400) return say(s / 3600, "hour");
    return say(s / 86400, "day");
}
