// Level files of any bytes: the loader either builds the level or says why in one line.
#include <cstddef>
#include <cstdint>

#include "app/game_types.h"
#include "fuzz_checks.h"
#include "platform/engine/engine.h"
#include "platform/level/level.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace wr;
    Engine engine;
    ComponentRegistry registry;
    app::registerAllTypes(registry, engine.ui);
    Level level(registry, engine.ui);
    std::string error;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (level.loadText(text, "fuzz.json", engine.scene, &error)) level.start(engine.scene);
    else fuzz::expectOneLine(error);
    return 0;
}
