// Prefs files of any bytes: parsed or refused with a reason, and what is parsed saves and
// reads back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_checks.h"
#include "platform/prefs/prefs_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace wr;
    PrefsStore store;
    std::string why;
    if (!store.parse(std::string(reinterpret_cast<const char*>(data), size), &why)) {
        fuzz::expectOneLine(why);
        return 0;
    }
    PrefsStore again;
    if (!again.parse(store.serialise(), &why) || again.ints() != store.ints() || again.floats() != store.floats())
        std::abort();
    return 0;
}
