#pragma once
// One whole state of the preference store, as it goes to disk: every value of one moment, so
// money and the purchases it paid for always land in the same write.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace wr {

using PrefsInts = std::map<std::string, int, std::less<>>;
using PrefsFloats = std::map<std::string, float, std::less<>>;

/// Values the file brought that the game does not keep: shared, never copied by a frame; a
/// value of the same key in the live maps takes their place.
struct PrefsOthers {
    PrefsInts ints;
    PrefsFloats floats;
};

struct PrefsSnapshot {
    std::uint64_t serial = 0;  ///< counts the snapshots a store has handed out, from 1
    PrefsInts ints;
    PrefsFloats floats;
    std::shared_ptr<const PrefsOthers> others;  ///< may be null
};

/// The file's text for these values (format 1), `others` merged under them.
std::string serialisePrefs(const PrefsInts& ints, const PrefsFloats& floats, const PrefsOthers* others = nullptr);

}  // namespace wr
