// The lock file that keeps a second copy of the game off a save in use.
#include "engine/prefs/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

// Guards a save with a non-blocking flock on a sibling file: Acquire opens or creates that file,
// locks it and hands the descriptor to the returned object, whose destructor closes it.
std::filesystem::path SaveLock::FileFor(const std::filesystem::path& save) {
    return std::filesystem::path(save.string() + ".lock");
}

std::unique_ptr<SaveLock> SaveLock::Acquire(const std::filesystem::path& save) {
    const std::filesystem::path file = FileFor(save);
    // O_CLOEXEC keeps a launched program from inheriting the descriptor, which would hold the lock
    // after this object is gone.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EACCES) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);  // flock needs no write
    if (fd < 0)
        throw std::runtime_error("cannot lock the save file " + save.string() + ": " + file.string() + ": " +
                                 std::strerror(errno));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first because close() may overwrite errno.
        const int error = errno;
        ::close(fd);
        // flock also reports this when the same process already holds the lock through another
        // open().
        if (error == EWOULDBLOCK)
            throw std::runtime_error("the save file " + save.string() +
                                     " is in use by another copy of the game; close it first");
        throw std::runtime_error("cannot lock the save file " + save.string() + ": " + std::strerror(error));
    }
    return std::unique_ptr<SaveLock>(new SaveLock(fd));
}

SaveLock::~SaveLock() {
    if (fd >= 0) ::close(fd);  // closing releases the lock
}
