/*
 * Turns a command line into one played game and an exit status: options are parsed, a session is
 * opened with them, and that session is played in a window or headless. Bad options, a session
 * that does not open or an exception print one line and give 2.
 */
#include <cstdio>
#include <cstdlib>

#include "app/command_line.h"
#include "app/game_session.h"
#include "app/headless_runner.h"
#include "app/window_runner.h"
#include "platform/core/safe_text.h"
#include "platform/core/stop_signal.h"

namespace {

int run(int argc, char** argv) {
    using namespace wr::app;
    Options options;
    std::string error;
    if (!parseCommandLine(argc, argv, options, &error)) {
        std::fprintf(stderr, "wardround: %s\n", wr::shownName(error, 600).c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }
    if (options.level.empty()) options.level = defaultLevelPath(argv[0]);
    GameSession session;
    if (!session.open(options, &error)) {
        std::fprintf(stderr, "wardround: %s\n", wr::shownName(error, 600).c_str());
        return 2;
    }
    // The session is already open here, so when no window opens the same one is played headless;
    // once a window has opened, its status is final.
    if (!options.headless) {
        WindowRunner window;
        if (window.open(options, &error)) return window.run(session, options);
        std::fprintf(stderr, "wardround: %s, running headless\n", error.c_str());
    }
    return runHeadless(session, options);
}

}  // namespace

int main(int argc, char** argv) {
    wr::installStopSignals();  // before anything that takes time: a stop is heard from the first moment
    // Whatever a file or a flag holds, the player gets one line, never an abort.
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "wardround: out of memory\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "wardround: %s\n", wr::shownName(e.what(), 200).c_str());
    }
    // Reached only through one of the catches above.
    return 2;
}
