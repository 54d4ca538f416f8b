#include "app/run_end.h"

#include <cstdio>

namespace wr::app {

int endRun(GameSession& session, const RunEnd& end) {
    int status = end.failed ? 2 : 0;
    std::string error;
    // The run's last save of the prefs is here, with the recording's tail and the state dump.
    if (!session.finish(end.dumpPath, &error)) {
        std::fprintf(stderr, "wardround: %s\n", error.c_str());
        status = 2;
    }
    if (status == 0 && end.screenshotMissedAt) {
        std::fprintf(stderr, "wardround: the run ended before --at %g, no screenshot taken\n", *end.screenshotMissedAt);
        status = 2;
    }
    std::printf("%s\n", session.summary(end.title).c_str());
    std::printf("%s\n", session.stateHashLine().c_str());
    if (end.stats) end.stats->print();
    if (status == 0 && session.progressUnsaved()) {
        std::fprintf(stderr, "wardround: the run ended with progress unsaved (%s)\n", session.saveNotice().c_str());
        status = 3;
    }
    return end.scriptDumpFailed ? 2 : status;
}

}  // namespace wr::app
