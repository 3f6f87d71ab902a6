// Reading an int the game keeps in the preferences store, held to the range the game can work
// with. A damaged or hand-edited save may hold any int; the game clamps it and says so once,
// and leaves the store as it is until the game itself next writes the key.
#pragma once
#include <cstdint>
#include <string>

class StoredInt {
public:
    StoredInt() = delete;

    // The value under key (fallback when absent), clamped to low..high (high below low counts
    // as low). Out of range, one warning: "<key> holds <stored>, outside <low>..<high>; using
    // <used>".
    [[nodiscard]] static int Read(const std::string& key, int fallback, int low, int high);
    // A stored 0 / 1 flag: true for 1 only, the one value the game writes for "on". Anything
    // else but 0 is read as 0, with one warning: "<key> holds <stored>, not 0 or 1; using 0".
    [[nodiscard]] static bool ReadFlag(const std::string& key);
    // The same clamp for a value already read.
    [[nodiscard]] static int Clamp(const std::string& key, int stored, int low, int high);

    // A 64-bit sum brought back into the int range, for counts that add stored values.
    [[nodiscard]] static int Saturate(std::int64_t value);
};
