#pragma once
// One whole state of the preference store, as it goes to disk: every value of one moment, so
// money and the purchases it paid for always land in the same write.
#include <cstdint>
#include <map>
#include <string>

namespace wr {

using PrefsInts = std::map<std::string, int, std::less<>>;
using PrefsFloats = std::map<std::string, float, std::less<>>;

struct PrefsSnapshot {
    std::uint64_t serial = 0;  ///< counts the snapshots a store has handed out, from 1
    PrefsInts ints;
    PrefsFloats floats;
};

/// The file's text for these values (format 1).
std::string serialisePrefs(const PrefsInts& ints, const PrefsFloats& floats);

}  // namespace wr
