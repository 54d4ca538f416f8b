#pragma once
// The range each key the game keeps may hold, as a table the game gives the store. A value out
// of its range in a file is clamped as it loads, with a log line: one bad value never throws a
// whole save away, and nonsense (a speed of 3.4e38) never reaches the game.
#include <cstddef>
#include <span>
#include <string_view>

namespace wr {

/// Keys named PREFIX<n> (a purchase pad's number) take n from 0 to kMaxKeyNumber - 1; the
/// level holds its pad numbers to the same range.
inline constexpr int kMaxKeyNumber = 1000;

enum class PrefsType { Int, Float };

struct PrefsRange {
    const char* key;       ///< the key, or the prefix of numbered keys
    PrefsType type;
    double min, max;       ///< inclusive
    bool numbered = false; ///< covers key0 .. key999 (plain decimal, no leading zeros)
};

/// The row of `rows` that covers `key` of `type`, or null: a key the game does not keep.
const PrefsRange* findRange(std::span<const PrefsRange> rows, std::string_view key, PrefsType type);

/// The most bytes one entry of `key` takes in the compact file, whatever its value.
std::size_t maxEntryBytes(std::string_view key);
/// The most bytes every key the rows cover could take together in the compact file.
std::size_t maxBytesOfKept(std::span<const PrefsRange> rows);

}  // namespace wr
