/*
 * Serialises the game state to compact JSON and folds its bytes into 64 bits, so equal text gives
 * equal hashes.
 */
#include "platform/level/state_hash.h"

#include <cstdio>

#include "platform/engine/engine.h"
#include "platform/level/state_dump.h"

namespace wr {

std::uint64_t stateHash(const Engine& engine, const ComponentRegistry& registry) {
    // Invalid UTF-8 in a string is replaced here; the default handler would throw.
    const std::string text = gameState(engine, registry).dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (const unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string hashText(std::uint64_t hash) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(hash));
    return buf;
}

}  // namespace wr
