/*
 * Hands the command line to launch, with a callback that plays in a window or returns nullopt so
 * the run goes headless.
 */
#include <cstdio>

#include "app/launch.h"
#include "app/window_runner.h"

int main(int argc, char** argv) {
    using namespace wr::app;
    return launch(argc, argv, [](CampaignRun& campaign, const Options& options) -> std::optional<int> {
        WindowRunner window;
        std::string error;
        if (window.open(options, &error)) return window.run(campaign, options);
        std::fprintf(stderr, "wardround: %s, running headless\n", error.c_str());
        return std::nullopt;
    });
}
