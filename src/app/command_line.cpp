/*
 * Turns the program's arguments into Options and finds the default level file and data folder.
 * Parsing goes left to right, checking each value as it is read, and tests which options may stand
 * together only after the last one. The first problem stops it with a one-line error. The path
 * helpers try a fixed list of places in order and fall back to a relative path, so they always
 * return something.
 */
#include "app/command_line.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "platform/core/safe_text.h"

namespace wr::app {

namespace {

// True for anything stat can reach, a folder included; symbolic links are followed.
bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// The running program's own file: argv[0] has no folder when it was found on PATH.
std::string executablePath() {
    char buf[4096];
    // readlink adds no terminating zero, so the string is built from the returned length. Where
    // the link cannot be read, n is -1 and the empty result makes levelBesideExecutable find
    // nothing.
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

// Accepts forms such as "90", "1.5" and "1e2" (100). "1.5.2" fails because strtod stops at the
// second point, and "1e400" because it overflows to infinity. `out` may be written even on
// failure, so callers pass a local.
bool parseSeconds(const std::string& text, double& out) {
    // Plain decimal only: strtod would also take hex and "inf".
    if (text.find_first_not_of("0123456789+-.eE") != std::string::npos) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0' && std::isfinite(out) && out >= 0.0;
}

// "390x844" splits at the first x into 390 and 844. A second x lands in the height part and fails
// its digit check. The outputs change only when both sides pass, so a bad size leaves the defaults
// alone.
bool parseWindowSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    const auto side = [](const std::string& part, int& out) {
        // Five digits at most keep atoi within int (99999) before the range test.
        if (part.empty() || part.size() > 5 || part.find_first_not_of("0123456789") != std::string::npos) return false;
        out = std::atoi(part.c_str());
        return out >= 16 && out <= 8192;
    };
    int pw = 0, ph = 0;
    if (!side(text.substr(0, x), pw) || !side(text.substr(x + 1), ph)) return false;
    w = pw, h = ph;
    return true;
}

}  // namespace

// The hospital range 1 to 3 is plain text here and a character test in parseCommandLine, so the
// two have to change together.
std::string usage() {
    return "usage: wardround [options]\n"
           "  --level PATH          level file (default content/levels/hospital.json)\n"
           "  --hospital N          play hospital N (1 to 3) of the campaign, whatever the save says\n"
           "  --data-dir DIR        folder of prefs.json (default ~/.local/share/wardround)\n"
           "  --headless            no window and no sound; frames of exactly 1/60 s\n"
           "  --seconds T           stop after T seconds of game time (headless default 60)\n"
           "  --away SECONDS        first play that much time away (whole seconds; under 30 is none,\n"
           "                        at most 8 hours), as if the game had been closed that long\n"
           "  --seed N              seed of the random source (headless default 1)\n"
           "  --input FILE          play a scripted input file\n"
           "  --autoplay            let a bot play through the same input a person has\n"
           "  --autoplay=human      the same bot at a casual player's pace\n"
           "  --record FILE         write this game's input, frame by frame, to FILE\n"
           "  --replay FILE         play a game recorded with --record again, with its seed and\n"
           "                        progress (kept in memory unless --data-dir is given)\n"
           "  --dump-state FILE     write the state dump when the run ends\n"
           "  --log FILE            also write every engine log line to FILE\n"
           "  --screenshot FILE     windowed: save a PNG of the frame at --at T (no --seconds: then stop)\n"
           "  --at T                game time of the screenshot, seconds\n"
           "  --window WxH          window size in points (default 1280x720; 390x844 is a phone)\n"
           "  --stats               print draw calls and frame times at the end\n"
           "  --help                this text\n";
}

// Options are filled in as they are met, so `o` may be partly changed when this returns false. A
// repeated option keeps its last value. --help does not end parsing, so a bad option after it is
// still an error.
bool parseCommandLine(int argc, const char* const* argv, Options& o, std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        // Takes the next argument whatever it looks like, so "--level --stats" reads "--stats" as
        // the path. Advancing i keeps the loop from reading the value as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (flag == "--headless") o.headless = true;
        else if (flag == "--autoplay") o.autoplay = true;
        else if (flag == "--autoplay=human") o.autoplay = o.autoplayHuman = true;
        else if (flag == "--stats") o.stats = true;
        else if (flag == "--help" || flag == "-h") o.help = true;
        else if (flag == "--level" || flag == "--data-dir" || flag == "--input" || flag == "--dump-state" ||
                 flag == "--log" || flag == "--screenshot" || flag == "--record" || flag == "--replay") {
            // An empty path is refused because an empty string in Options means the option was not
            // given.
            if (!value(v) || v.empty()) return fail(std::string(flag) + " needs a path");
            if (flag == "--level") o.level = v;
            else if (flag == "--data-dir") o.dataDir = v;
            else if (flag == "--input") o.input = v;
            else if (flag == "--dump-state") o.dumpState = v;
            else if (flag == "--log") o.log = v;
            else if (flag == "--record") o.record = v;
            else if (flag == "--replay") o.replay = v;
            else o.screenshot = v;
        } else if (flag == "--seconds" || flag == "--at" || flag == "--away") {
            double s = 0.0;
            if (!value(v) || !parseSeconds(v, s)) return fail(std::string(flag) + " needs a number of seconds >= 0");
            if (flag == "--seconds") o.seconds = s;
            else if (flag == "--away") o.away = s;
            else o.screenshotAt = s;
        } else if (flag == "--window") {
            if (!value(v) || !parseWindowSize(v, o.windowWidth, o.windowHeight))
                return fail("--window needs a size like 390x844 (each side 16 to 8192)");
        } else if (flag == "--hospital") {
            // Exactly one character is allowed, so "12" and "02" fail, and subtracting '0' turns
            // '2' into 2.
            if (!value(v) || v.size() != 1 || v[0] < '1' || v[0] > '3') return fail("--hospital needs a hospital number, 1 to 3");
            o.hospital = v[0] - '0';
        } else if (flag == "--seed") {
            char* end = nullptr;
            // strtoull sets errno on overflow but never clears it, so an old ERANGE would reject a
            // good seed. With 64 bits, 18446744073709551615 is the largest accepted.
            errno = 0;
            // Digits only: strtoull would also skip spaces and take a sign.
            if (!value(v) || v.empty() || v.find_first_not_of("0123456789") != std::string::npos)
                return fail("--seed needs a whole number >= 0");
            const unsigned long long n = std::strtoull(v.c_str(), &end, 10);
            if (!end || *end != '\0' || errno == ERANGE) return fail("--seed needs a whole number >= 0");
            o.seed = n;
        } else {
            return fail("unknown option '" + shownName(flag, 64) + "' (see --help)");
        }
    }
    // These checks wait until all arguments are read, so the order of the options does not matter.
    if (!o.screenshot.empty() && !o.screenshotAt) return fail("--screenshot needs --at T");
    if (o.screenshotAt && o.screenshot.empty()) return fail("--at needs --screenshot FILE");
    if (o.hospital && !o.level.empty())
        return fail("--hospital plays a hospital of the campaign; it cannot be combined with --level");
    if (!o.replay.empty() && (o.autoplay || !o.input.empty()))
        return fail("--replay plays a recorded game; it cannot be combined with --autoplay or --input");
    return true;
}

// The first existing candidate wins. For /usr/bin/wardround the last one tried is
// /usr/share/wardround/levels/hospital.json. A path without a slash names no folder and gives an
// empty result.
std::string levelBesideExecutable(const std::string& exePath) {
    const auto slash = exePath.find_last_of('/');
    if (slash == std::string::npos) return {};
    // A program directly under the root has its slash at 0, where substr would give an empty
    // folder instead of "/".
    const std::string dir = slash == 0 ? "/" : exePath.substr(0, slash);
    // build/wardround and a copy next to content/, then the installed <prefix>/share/wardround/.
    for (const char* rel : {"../content/levels/hospital.json", "content/levels/hospital.json",
                            "../share/wardround/levels/hospital.json"}) {
        const std::string path = (std::filesystem::path(dir) / rel).lexically_normal().string();
        if (fileExists(path)) return path;
    }
    return {};
}

// The working folder comes first, then the running program's real location, then argv[0]. If none
// has the file, the relative path is returned anyway, so the result is never empty.
std::string defaultLevelPath(const char* argv0) {
    const std::string rel = "content/levels/hospital.json";
    if (fileExists(rel)) return rel;
    // A null argv0 becomes an empty string, since std::string cannot be built from null.
    for (const std::string& exe : {executablePath(), std::string(argv0 ? argv0 : "")})
        if (std::string found = levelBesideExecutable(exe); !found.empty()) return found;
    return rel;
}

// A variable set to an empty string counts as unset; otherwise the result would start at the root
// folder. With neither variable the folder is relative to the working one. Nothing is created
// here.
std::string defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/wardround";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/wardround";
    return ".wardround";
}

}  // namespace wr::app
