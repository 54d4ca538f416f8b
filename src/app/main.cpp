#include <cstdio>
#include <cstdlib>

#include "app/command_line.h"
#include "app/game_session.h"
#include "app/headless_runner.h"

int main(int argc, char** argv) {
    using namespace wr::app;
    Options options;
    std::string error;
    if (!parseCommandLine(argc, argv, options, &error)) {
        std::fprintf(stderr, "wardround: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }
    if (options.level.empty()) options.level = defaultLevelPath(argv[0]);
    if (!options.headless) {
        const char* display = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        if (!(display && *display) && !(wayland && *wayland))
            std::fprintf(stderr, "wardround: no display found, running headless\n");
        options.headless = true;
    }
    GameSession session;
    if (!session.open(options, &error)) {
        std::fprintf(stderr, "wardround: %s\n", error.c_str());
        return 2;
    }
    return runHeadless(session, options);
}
