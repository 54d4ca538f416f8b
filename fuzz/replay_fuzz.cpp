// Replay files of any bytes: refused with one line naming the file and line, or played on the
// hospital for a few seconds of game time as `--replay` would play them.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/game_session.h"
#include "fuzz_checks.h"

namespace {

constexpr double kSecondsPlayed = 3.0;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace wr;
    // The player reads from a file, as it does in the game.
    static const std::string path = "/tmp/wr-replay-fuzz-" + std::to_string(::getpid()) + ".rec";
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    } else {
        std::abort();
    }
    app::Options options;
    options.headless = true;
    options.replay = path;
    options.level = WR_SOURCE_DIR "/content/levels/hospital.json";
    app::GameSession session;
    std::string error;
    if (!session.open(options, &error)) {
        fuzz::expectOneLine(error);
        if (error.rfind(path, 0) != 0 && error.rfind("cannot read the replay", 0) != 0) std::abort();
        return 0;
    }
    session.engine.recordStepPoses = false;
    session.start();
    while (!session.replayEnded() && session.engine.time.unscaledTime < kSecondsPlayed) session.frame(1.0 / 60.0);
    return 0;
}
