// Prefs files of any bytes: parsed (out-of-range values clamped) or refused with a reason, and
// what is parsed saves within the size it reads and reads back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_checks.h"
#include "game/core/prefs_keys.h"
#include "platform/prefs/prefs_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace wr;
    PrefsStore store;
    store.setRanges(game::keys::kStoredRanges);
    std::string why;
    if (!store.parse(std::string(reinterpret_cast<const char*>(data), size), &why)) {
        fuzz::expectOneLine(why);
        return 0;
    }
    // What it accepted it writes within what it reads, and reads back unchanged (clamped once).
    const std::string written = store.serialise();
    if (written.size() > PrefsStore::kMaxFileBytes) std::abort();
    PrefsStore again;
    again.setRanges(game::keys::kStoredRanges);
    if (!again.parse(written, &why) || again.ints() != store.ints() || again.floats() != store.floats())
        std::abort();
    return 0;
}
