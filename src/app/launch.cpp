#include "app/launch.h"

#include <cstdio>
#include <new>
#include <stdexcept>

#include "app/headless_runner.h"
#include "platform/core/safe_text.h"
#include "platform/core/stop_signal.h"

namespace wr::app {

namespace {

int run(int argc, const char* const* argv, const WindowedRun& windowed) {
    Options options;
    std::string error;
    if (!parseCommandLine(argc, argv, options, &error)) {
        std::fprintf(stderr, "wardround: %s\n", shownName(error, 600).c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }
    CampaignRun campaign;
    if (!campaign.open(options, defaultLevelPath(argc > 0 ? argv[0] : nullptr), &error)) {
        std::fprintf(stderr, "wardround: %s\n", shownName(error, 600).c_str());
        return 2;
    }
    if (!options.headless && windowed)
        if (const std::optional<int> status = windowed(campaign, campaign.options())) return *status;
    return runHeadless(campaign, campaign.options());
}

}  // namespace

int launch(int argc, const char* const* argv, const WindowedRun& windowed) {
    installStopSignals();  // before anything that takes time: a stop is heard from the first moment
    // Whatever a file or a flag holds, the player gets one line, never an abort.
    try {
        return run(argc, argv, windowed);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "wardround: out of memory\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "wardround: %s\n", shownName(e.what(), 200).c_str());
    }
    return 2;
}

}  // namespace wr::app
