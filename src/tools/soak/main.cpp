// wardround_soak: long headless runs of a self-playing game with its invariants checked every
// simulated minute, and kill-and-restart runs on one data folder.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string_view>

#include "tools/soak/soak_options.h"
#include "tools/soak/soak_run.h"

int main(int argc, char** argv) {
    using namespace wr::soak;
    SoakOptions options;
    std::string error;
    if (!parseSoakOptions(argc, argv, options, &error)) {
        std::fprintf(stderr, "wardround_soak: %s\n%s", error.c_str(), soakUsage().c_str());
        return 2;
    }
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--help") {
            std::fputs(soakUsage().c_str(), stdout);
            return 0;
        }
    try {
        const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        if (options.crashRounds > 0) return runCrash(options, self.c_str());
        return runSoak(options, self.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "wardround_soak: %s\n", e.what());
        return 2;
    }
}
