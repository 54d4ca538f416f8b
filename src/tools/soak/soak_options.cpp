/*
 * Splits one command line between the soak tool and the game in a single pass from left to right.
 * Known flags are checked and stored in SoakOptions, and the rest is kept in its order for the
 * game. The first bad value stops the pass with a message, so after a false return the options may
 * be partly filled. When a flag is repeated, the later value replaces the earlier one.
 */
#include "tools/soak/soak_options.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string_view>

namespace wr::soak {

namespace {

// Accepts a whole string that is a finite number of zero or more: "1.5" passes, while "", "12x",
// "-1" and "inf" fail. The output is written even on failure, so callers pass a scratch variable
// or give up on false.
bool number(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end && end != text && *end == '\0' && std::isfinite(out) && out >= 0.0;
}

}  // namespace

// The defaults are written out as plain text here, so a changed default in the option structs has
// to be changed in this text as well.
std::string soakUsage() {
    return "usage: wardround_soak [soak options] [game options]\n"
           "  --minutes M           game minutes to play headless, checking every minute (default 480)\n"
           "  --warmup M            minutes whose high-water marks bound the rest (default 10)\n"
           "  --object-slack N      live objects allowed above the warm-up mark (default 400)\n"
           "  --routine-slack N     waiting routines allowed above it (default 200)\n"
           "  --collider-slack N    colliders allowed above it (default 200)\n"
           "  --log-per-minute N    log lines allowed per minute (default 600)\n"
           "  --pile-value N        what a money pile pays (default: the level's Money pile, else 25)\n"
           "  --stall-seconds S     fail when nobody is treated for S game seconds while beds hold\n"
           "                        patients and the helper is hired (default 0: not checked)\n"
           "  --trace FILE          append the currency after every frame to FILE\n"
           "  --crash N             kill the game N times at random moments, restarting it on\n"
           "                        the same --data-dir, and check what each kill left\n"
           "  --crash-seed S        seed of the kill moments (default: from the clock)\n"
           "  --kill-ms A-B         kills land A to B ms after a start (default 20-2000)\n"
           "  --rival               with --crash: each start starts two games on the folder at once;\n"
           "                        one plays, the other must say the folder is in use and exit 2\n"
           "The game options (--data-dir, --seed, --autoplay, --input, --level...) are the game's own.\n";
}

bool parseSoakOptions(int argc, const char* const* argv, SoakOptions& out, std::string* error) {
    // Set before the loop so that --crash-seed can replace it; without that flag the kill moments
    // differ from one start to another.
    out.crashSeed = static_cast<std::uint64_t>(std::time(nullptr));
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        const bool hasValue = i + 1 < argc;
        double v = 0.0;
        // Reads the number after the current flag and steps over it. With "--minutes 30" at 1 and
        // 2, i becomes 2 and the loop goes on at 3. The target is left as it was when the value is
        // missing or bad.
        auto value = [&](double& dst) {
            if (!hasValue || !number(argv[i + 1], v)) {
                if (error) *error = std::string(a) + " needs a number";
                return false;
            }
            dst = v;
            ++i;
            return true;
        };
        double d = 0.0;
        if (a == "--minutes") {
            if (!value(out.minutes)) return false;
        } else if (a == "--warmup") {
            if (!value(d)) return false;
            // Whole-number options drop the fraction, so 2.9 minutes becomes 2.
            out.limits.warmupMinutes = static_cast<int>(d);
        } else if (a == "--object-slack") {
            if (!value(d)) return false;
            out.limits.objectSlack = static_cast<std::size_t>(d);
        } else if (a == "--routine-slack") {
            if (!value(d)) return false;
            out.limits.routineSlack = static_cast<std::size_t>(d);
        } else if (a == "--collider-slack") {
            if (!value(d)) return false;
            out.limits.colliderSlack = static_cast<std::size_t>(d);
        } else if (a == "--log-per-minute") {
            if (!value(d)) return false;
            out.limits.logLinesPerMinute = static_cast<std::uint64_t>(d);
        } else if (a == "--pile-value") {
            if (!value(d)) return false;
            out.limits.pileValue = static_cast<int>(d);
            // Remembers that the value was given, because the number alone cannot tell a typed 25
            // from a default of 25.
            out.pileValueGiven = true;
        } else if (a == "--stall-seconds") {
            if (!value(out.limits.stallSeconds)) return false;
        } else if (a == "--crash") {
            if (!value(d)) return false;
            // Zero leaves the kill test off, and main then does the normal soak.
            out.crashRounds = static_cast<int>(d);
        } else if (a == "--crash-seed") {
            if (!value(d)) return false;
            out.crashSeed = static_cast<std::uint64_t>(d);
        } else if (a == "--rival") {
            out.rival = true;
        } else if (a == "--trace") {
            if (!hasValue) {
                if (error) *error = "--trace needs a file";
                return false;
            }
            out.trace = argv[++i];
        } else if (a == "--kill-ms") {
            // A missing value becomes empty text, which has no dash and so ends in the same error
            // as a badly formed range.
            const std::string text = hasValue ? argv[i + 1] : "";
            const auto dash = text.find('-');
            double lo = 0.0, hi = 0.0;
            // The first dash splits the text: "20-2000" gives 20 and 2000. "-5-10" fails because
            // nothing stands before its first dash. Equal ends are allowed, and refusing B below A
            // keeps the range valid for the random delay.
            if (dash == std::string::npos || !number(text.substr(0, dash).c_str(), lo) ||
                !number(text.substr(dash + 1).c_str(), hi) || hi < lo) {
                if (error) *error = "--kill-ms needs A-B, A <= B";
                return false;
            }
            out.killMinMs = static_cast<int>(lo);
            out.killMaxMs = static_cast<int>(hi);
            ++i;
        } else {
            // An unknown flag and its value arrive here one after the other, so "--seed 7" adds
            // two entries. Misspelt soak flags also go to the game, with no error from this
            // parser.
            out.gameArgs.emplace_back(a);
        }
    }
    return true;
}

}  // namespace wr::soak
