// Keeps one copy of the game per save file: an exclusive flock() on "<save>.lock" beside it, held
// for as long as the object lives. The lock file itself is never removed (removing it would let
// two processes lock two different files of the same name); it is empty and harmless.
#pragma once
#include <filesystem>
#include <memory>

class SaveLock {
public:
    // Takes the lock without waiting. Throws std::runtime_error naming the save when another
    // process holds it, or when the lock file cannot be made (a read-only folder, for example).
    [[nodiscard]] static std::unique_ptr<SaveLock> Acquire(const std::filesystem::path& save);

    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    [[nodiscard]] static std::filesystem::path FileFor(const std::filesystem::path& save);

private:
    explicit SaveLock(int fd) : fd(fd) {}
    int fd = -1;
};
