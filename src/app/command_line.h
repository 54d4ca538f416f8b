#pragma once
// The game's command line.
#include <cstdint>
#include <optional>
#include <string>

namespace wr::app {

struct Options {
    std::string level;
    std::string dataDir;
    bool headless = false;
    std::optional<double> seconds;
    std::optional<std::uint64_t> seed;
    std::optional<double> away;  ///< --away SECONDS: time away played before the first frame
    std::string input;
    bool autoplay = false;
    bool autoplayHuman = false;  ///< --autoplay=human: the bot at a casual player's pace
    std::string record;   ///< --record FILE: write this game's input, frame by frame
    std::string replay;   ///< --replay FILE: play a recorded game again
    std::string dumpState;
    std::string log;
    std::string screenshot;
    std::optional<double> screenshotAt;
    bool stats = false;
    int windowWidth = 1280;   ///< --window W x H, in window points
    int windowHeight = 720;
    bool help = false;
    /// --hospital N: play that hospital of the campaign (1 to 3) whatever the data folder says.
    std::optional<int> hospital;
};

/// Parses argv; on a bad flag returns false with a one-line `error`.
bool parseCommandLine(int argc, const char* const* argv, Options& out, std::string* error);
std::string usage();
/// Where the level lives by default: content/ in the working folder, else beside the running
/// executable (found through /proc/self/exe, then argv0).
std::string defaultLevelPath(const char* argv0);
/// The level for an executable at `exePath`: ../content/ or content/ beside it (a build tree),
/// or the installed ../share/wardround/levels/; empty when there is none.
std::string levelBesideExecutable(const std::string& exePath);
/// The per-user data folder ($XDG_DATA_HOME/wardround or ~/.local/share/wardround).
std::string defaultDataDir();

}  // namespace wr::app
