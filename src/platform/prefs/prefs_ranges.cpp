/*
 * Matches stored keys to the rows of a range table and sums the most bytes those keys can take, so
 * that the store can tell kept keys from carried ones and reserve room for the kept ones.
 */
#include "platform/prefs/prefs_ranges.h"

#include <string>

namespace wr {

namespace {

// Longest value text: "-2147483648" for an int, "-2.2250738585072014e-308" for a float's double.
constexpr std::size_t kMaxValueBytes = 24;

bool numberSuffix(std::string_view s) {
    if (s.empty() || s.size() > 3 || (s.size() > 1 && s[0] == '0')) return false;
    for (const char c : s)
        if (c < '0' || c > '9') return false;
    return true;  // three digits at most: below kMaxKeyNumber
}

std::size_t escapedBytes(std::string_view key) {
    std::size_t n = 0;
    for (const unsigned char c : key) n += c < 0x20 ? 6 : (c == '"' || c == '\\') ? 2 : 1;
    return n;
}

}  // namespace

static_assert(kMaxKeyNumber == 1000, "numberSuffix takes up to three digits");

// The first row that fits wins. With the numbered prefix "pad", "pad7" matches but "pad07", "pad"
// and "pad1000" do not.
const PrefsRange* findRange(std::span<const PrefsRange> rows, std::string_view key, PrefsType type) {
    for (const PrefsRange& r : rows) {
        if (r.type != type) continue;
        const std::string_view k = r.key;
        if (!r.numbered ? key == k : key.substr(0, k.size()) == k && numberSuffix(key.substr(k.size()))) return &r;
    }
    return nullptr;
}

std::size_t maxEntryBytes(std::string_view key) {
    return 2 + escapedBytes(key) + 1 + kMaxValueBytes + 1;  // "key":value,
}

// A numbered prefix of three plain letters adds 1000 * (28 + 3) + 2890 digits = 33890 bytes.
std::size_t maxBytesOfKept(std::span<const PrefsRange> rows) {
    std::size_t n = 0;
    for (const PrefsRange& r : rows) {
        if (!r.numbered) {
            n += maxEntryBytes(r.key);
            continue;
        }
        for (int i = 0; i < kMaxKeyNumber; ++i) n += maxEntryBytes(std::string(r.key) + std::to_string(i));
    }
    return n;
}

}  // namespace wr
