/*
 * Turns recorded input into lines of text and back, so that a run can be written frame by frame
 * and read again with the same numbers. The writing half gives a header and one line per frame or
 * per run of equal plain frames. The reading half splits a line into words and feeds them to a
 * parser that counts lines, checks the header first and then yields frames. Both a whole-text
 * parse and a chunked file reader drive that parser, so they accept the same lines. Lines must
 * reach it in file order, since a frame's duration may refer to the one before.
 */
#include "platform/input/input_recording.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <unistd.h>
#include <utility>

#include "platform/core/bounded_read.h"
#include "platform/core/float_text.h"
#include "platform/core/time.h"
#include "platform/core/safe_text.h"

namespace wr {

namespace {

constexpr std::string_view kMagic = "wardround-replay";
// Longer than any real frame or screen; beyond these the file was not written by the game.
constexpr double kMaxFrameSeconds = 3600.0;
constexpr double kMinRecordedFrameSeconds = kMinFrameSeconds;
constexpr float kMaxScreenPixels = 65536.0f;
constexpr std::uint64_t kMaxRun = 1'000'000'000ull;

// Shortest text that reads back as the same number (the browser's library has no
// floating-point to_chars/from_chars).
void appendNumber(std::string& out, double value) {
    // The longest %.17g result (sign, 17 digits, point, exponent such as e-308) takes 24
    // characters, so 40 leaves room.
    char buf[40];
    // Seventeen significant digits bring back any finite double, so the loop ends with an exact
    // text at the latest there. For 0.25, one digit gives "0.2", which reads back differently, and
    // two give "0.25", which stops it.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, value);
        if (std::strtod(buf, nullptr) == value) break;
    }
    out += buf;
}

// Floats don't go through the double version: 0.1f widened to double would need
// "0.10000000149011612" to read back the same.
void appendNumber(std::string& out, float value) { out += shortestText(value); }

// Space and line ends must be escaped because they separate words and lines, and '%' because it
// starts an escape. Bytes from 0x7f up are escaped too, which keeps the file plain ASCII.
bool keptAsIs(unsigned char c) { return c > 0x20 && c < 0x7f && c != '%'; }

std::string escaped(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // The bytes are taken as unsigned so that c >> 4 stays within 0 to 15 as an index. "a b%"
    // becomes "a%20b%25".
    for (const unsigned char c : text) {
        if (keptAsIs(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reverses escaped(), also taking lower-case hex digits. On false, out holds whatever was decoded
// before the bad escape.
bool unescaped(std::string_view text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // A '%' too near the end counts as damaged instead of being read past: in "a%2" the second
        // digit is missing, so lo is -1.
        const int hi = i + 1 < text.size() ? hexDigit(text[i + 1]) : -1;
        const int lo = i + 2 < text.size() ? hexDigit(text[i + 2]) : -1;
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return true;
}

// The words are views into the line, so they must not outlive its buffer. Runs of spaces give no
// empty words, which is why a writer can't express an empty value by leaving it blank.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

template <class T>
bool number(std::string_view word, T& out) {
    // A leading '+' is refused for every type, because strtod would take it while from_chars would
    // not.
    if (word.empty() || word[0] == '+') return false;
    if constexpr (std::is_floating_point_v<T>) {
        // Plain decimal only: strtod would also take hex and "inf".
        if (word.find_first_not_of("0123456789+-.eE") != std::string_view::npos || word.size() > 64) return false;
        // A view has no terminating zero, and strtod would read on into the next word without this
        // copy.
        const std::string text(word);
        char* end = nullptr;
        // strtof for floats: going through a double could round twice.
        const T v = std::is_same_v<T, float> ? std::strtof(text.c_str(), &end) : std::strtod(text.c_str(), &end);
        // The whole word must be used up: "1-2" passes the character check but stops at the '-'.
        // "1e999" overflows to infinity and is refused here.
        if (!end || *end != '\0' || !std::isfinite(v)) return false;
        out = v;
        return true;
    } else {
        const auto r = std::from_chars(word.data(), word.data() + word.size(), out);
        // Trailing characters, a value too big for T and a minus sign on an unsigned T all fail.
        // For "12x" out has already become 12 by then, so callers must not use it after false.
        return r.ec == std::errc() && r.ptr == word.data() + word.size();
    }
}

bool screenSize(std::string_view w, std::string_view h, float& width, float& height) {
    return number(w, width) && number(h, height) && width > 0.0f && width <= kMaxScreenPixels && height > 0.0f &&
           height <= kMaxScreenPixels;
}

// The events after a frame's duration; the reason the line is damaged, or empty.
std::string readEvents(const std::vector<std::string_view>& w, RecordedFrame& f) {
    // Word 0 is the duration, so events start at 1. Each branch steps over its own operands: with
    // "0.02 down 10 20 up", "down" at 1 has left = 3 and moves i to 4, where "up" has left = 0 and
    // moves it to 5.
    for (std::size_t i = 1; i < w.size();) {
        const std::string_view op = w[i];
        const std::size_t left = w.size() - i - 1;
        if (op == "down" || op == "move") {
            FedInput in{op == "down" ? FedKind::Press : FedKind::Move};
            if (left < 2 || !number(w[i + 1], in.x) || !number(w[i + 2], in.y))
                return "expected: " + std::string(op) + " <x> <y>";
            // Inputs and taps go to separate lists, each in line order; how the two were
            // interleaved on the line is not kept. A repeated single-valued event such as scale or
            // clock overwrites the earlier one.
            f.inputs.push_back(in);
            i += 3;
        } else if (op == "up") {
            f.inputs.push_back({FedKind::Release});
            i += 1;
        } else if (op == "horizontal" || op == "vertical") {
            FedInput in{op == "horizontal" ? FedKind::Horizontal : FedKind::Vertical};
            if (left < 1 || !number(w[i + 1], in.x) || in.x < -1.0f || in.x > 1.0f)
                return "expected: " + std::string(op) + " <value from -1 to 1>";
            f.inputs.push_back(in);
            i += 2;
        } else if (op == "tap") {
            RecordedTap t;
            if (left < 2 || !unescaped(w[i + 1], t.path) || t.path.empty() || !number(w[i + 2], t.index) || t.index < 0)
                return "expected: tap <object path> <button number>";
            f.taps.push_back(std::move(t));
            i += 3;
        } else if (op == "screen") {
            float sw = 0.0f, sh = 0.0f;
            if (left < 2 || !screenSize(w[i + 1], w[i + 2], sw, sh)) return "expected: screen <width> <height> in pixels";
            f.screenWidth = sw;
            f.screenHeight = sh;
            i += 3;
        } else if (op == "scale") {
            double scale = 0.0;
            if (left < 1 || !number(w[i + 1], scale) || scale < 0.0 || scale > GameTime::kMaxTimeScale)
                return "expected: scale <time scale from 0 to 100>";
            f.timeScale = scale;
            i += 2;
        } else if (op == "away") {
            RecordedAway a;
            if (left < 2 || !number(w[i + 1], a.seconds) || a.seconds < 0.0 || a.seconds > kMaxRecordedAway ||
                !number(w[i + 2], a.clock) || a.clock < 0)
                return "expected: away <seconds from 0 to 28800> <stored clock>";
            f.away = a;
            i += 3;
        } else if (op == "clock") {
            int clock = 0;
            if (left < 1 || !number(w[i + 1], clock) || clock < 0) return "expected: clock <stored clock>";
            f.clock = clock;
            i += 2;
        } else if (op == "suspend" || op == "resume" || op == "close-advert") {
            (op == "suspend" ? f.suspended : op == "resume" ? f.resumed : f.advertClosed) = true;
            i += 1;
        } else {
            return "unknown frame event '" + shownName(op, 32) + "'";
        }
    }
    return "";
}

}  // namespace

bool RecordedFrame::plain() const {
    // The repeat count is not looked at here. A new kind of event must be added to this test, or
    // recordedFrameLine() would take the short way out and drop it.
    return inputs.empty() && taps.empty() && !screenWidth && !screenHeight && !timeScale && !suspended && !resumed &&
           !advertClosed && !away && !clock;
}

std::string bytesHash(const std::string& bytes) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (const unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    // Sixteen hex digits and the terminator; zero padding keeps the text the same length for every
    // value.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

std::string recordingHeaderText(const RecordingHeader& h) {
    std::string out = std::string(kMagic) + " " + std::to_string(kRecordingVersion) + "\n";
    out += "seed " + std::to_string(h.seed) + "\n";
    // An empty name or hash would vanish when the line is split and leave too few words, so "-"
    // holds its place. The parser hands the "-" back as it stands.
    out += "level " + escaped(h.levelName.empty() ? "-" : h.levelName) + " " + escaped(h.levelHash.empty() ? "-" : h.levelHash) + "\n";
    out += "screen ";
    appendNumber(out, h.screenWidth);
    out += ' ';
    appendNumber(out, h.screenHeight);
    out += "\n";
    // The parser wants exactly one word after "prefs", so empty prefs are left out altogether;
    // that line is optional.
    if (!h.prefs.empty()) out += "prefs " + escaped(h.prefs) + "\n";
    out += "frames\n";
    return out;
}

std::string recordedFrameLine(const RecordedFrame& f, std::optional<double> previousSeconds) {
    std::string out;
    // previousSeconds must be the duration of the frame line written just before, because the
    // parser resolves '=' against the last frame line it read. The comparison is exact, so nothing
    // is rounded away.
    if (previousSeconds && *previousSeconds == f.seconds) out += '=';
    else appendNumber(out, f.seconds);
    // A count is written only for plain frames. A frame with events gets no count, as the parser
    // accepts x<count> only as the sole word after the duration.
    if (f.plain()) {
        if (f.repeat > 1) out += " x" + std::to_string(f.repeat);
        out += '\n';
        return out;
    }
    const auto pair = [&out](const char* word, float a, float b) {
        out += ' ';
        out += word;
        out += ' ';
        appendNumber(out, a);
        out += ' ';
        appendNumber(out, b);
    };
    if (f.suspended) out += " suspend";
    if (f.resumed) out += " resume";
    if (f.away) {
        out += " away ";
        appendNumber(out, f.away->seconds);
        out += ' ' + std::to_string(f.away->clock);
    }
    // Tests whether a clock is present, not its value, so a stored clock of 0 is still written.
    // The time scale below works the same way.
    if (f.clock) out += " clock " + std::to_string(*f.clock);
    if (f.advertClosed) out += " close-advert";
    if (f.timeScale) {
        out += " scale ";
        appendNumber(out, *f.timeScale);
    }
    // The screen event carries both sizes or is not written at all.
    if (f.screenWidth && f.screenHeight) pair("screen", *f.screenWidth, *f.screenHeight);
    for (const FedInput& in : f.inputs) {
        switch (in.kind) {
        case FedKind::Press: pair("down", in.x, in.y); break;
        case FedKind::Move: pair("move", in.x, in.y); break;
        case FedKind::Release: out += " up"; break;
        case FedKind::Horizontal:
        case FedKind::Vertical:
            out += in.kind == FedKind::Horizontal ? " horizontal " : " vertical ";
            appendNumber(out, in.x);
            break;
        }
    }
    for (const RecordedTap& t : f.taps) out += " tap " + escaped(t.path) + " " + std::to_string(t.index);
    out += '\n';
    return out;
}

RecordingParser::RecordingParser(std::string name) : name_(std::move(name)) {}

// Gives back false so that a check can end with "return fail(...)". The message has the form
// name:line: reason.
bool RecordingParser::fail(const std::string& why) {
    error_ = shownName(name_, 160) + ":" + std::to_string(lineNo_) + ": " + why;
    return false;
}

// Takes one line without its '\n'. True with gotFrame false means a header or blank line was
// accepted, so callers must look at both results.
bool RecordingParser::line(std::string_view line, RecordedFrame& f, bool& gotFrame) {
    gotFrame = false;
    // Counted before anything can fail or be skipped, so blank lines count and messages name the
    // real line.
    ++lineNo_;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string_view> w = words(line);
    // Comes before the blank-line test: a replay can't start with an empty line.
    if (lineNo_ == 1) {
        if (w.size() != 2 || w[0] != kMagic) return fail("not a Ward Round replay");
        int version = 0;
        if (!number(w[1], version) || version < 1) return fail("not a Ward Round replay");
        if (version != kRecordingVersion)
            return fail("replay format " + shownName(w[1], 12) + ", this game reads format " +
                        std::to_string(kRecordingVersion));
        return true;
    }
    if (w.empty()) return true;
    if (!inFrames_) {
        RecordingHeader& h = header;
        const std::string_view key = w[0];
        if (key == "seed") {
            if (w.size() != 2 || !number(w[1], h.seed)) return fail("expected: seed <whole number>");
            sawSeed_ = true;
        } else if (key == "level") {
            if (w.size() != 3 || !unescaped(w[1], h.levelName) || !unescaped(w[2], h.levelHash))
                return fail("expected: level <file name> <hash>");
            sawLevel_ = true;
        } else if (key == "screen") {
            if (w.size() != 3 || !screenSize(w[1], w[2], h.screenWidth, h.screenHeight))
                return fail("expected: screen <width> <height> in pixels");
            sawScreen_ = true;
        } else if (key == "prefs") {
            if (w.size() != 2 || !unescaped(w[1], h.prefs)) return fail("expected: prefs <text>");
            h.prefsLine = lineNo_;
        } else if (key == "frames") {
            if (w.size() != 1) return fail("expected: frames");
            // Header lines may come in any order, so what is missing can only be told once
            // "frames" is reached. The message names the first one absent.
            if (!sawSeed_ || !sawLevel_ || !sawScreen_)
                return fail(std::string("the header has no ") + (!sawSeed_ ? "seed" : !sawLevel_ ? "level" : "screen"));
            inFrames_ = true;
        } else {
            return fail("unknown header line '" + shownName(key, 32) + "'");
        }
        return true;
    }
    // Callers pass the same object again and again; without the reset, events of the last frame
    // would carry over.
    f = RecordedFrame{};
    // On the first frame there is nothing for "=" to refer to, so it falls through to number() and
    // is refused as a bad duration.
    if (w[0] == "=" && previousSeconds_) f.seconds = *previousSeconds_;
    else if (!number(w[0], f.seconds) || f.seconds < kMinRecordedFrameSeconds || f.seconds > kMaxFrameSeconds)
        return fail("expected a frame's duration first, from 0.0001 to 3600 seconds");
    previousSeconds_ = f.seconds;
    // "0.02 x3" yields one frame with repeat 3, not three frames. "0.02 x3 up" has three words,
    // goes to readEvents() and fails there on "x3".
    if (w.size() == 2 && w[1].size() > 1 && w[1][0] == 'x') {
        if (!number(w[1].substr(1), f.repeat) || f.repeat < 1 || f.repeat > kMaxRun)
            return fail("expected: <seconds> x<count>");
        gotFrame = true;
        return true;
    }
    if (const std::string why = readEvents(w, f); !why.empty()) return fail(why);
    gotFrame = true;
    return true;
}

// To be called after the last line, since only then is a missing "frames" an error. A recording
// with no frames passes.
bool RecordingParser::finish() {
    if (lineNo_ == 0) return fail("empty file, not a Ward Round replay");
    if (!inFrames_) return fail("the file ends inside its header");
    return true;
}

bool parseRecording(const std::string& text, const std::string& name, Recording& out, std::string* error) {
    // On failure out may hold the frames read so far, but its header stays at its defaults, being
    // copied only at the very end.
    out = Recording{};
    RecordingParser parser(name);
    // A line cut off by a crash mid-write may read as a different number: it is left out.
    const std::size_t end = text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1;
    std::size_t at = 0;
    RecordedFrame f;
    bool got = false;
    while (at < end) {
        // Always found, because end lies just past the last '\n': for "ab\ncd" end is 3 and "cd"
        // is never parsed. Text with no '\n' gives end 0, and finish() reports it as empty.
        const std::size_t nl = text.find('\n', at);
        if (!parser.line(std::string_view(text.data() + at, nl - at), f, got)) {
            if (error) *error = parser.error();
            return false;
        }
        at = nl + 1;
        if (got) out.frames.push_back(std::move(f));
    }
    if (!parser.finish()) {
        if (error) *error = parser.error();
        return false;
    }
    out.header = parser.header;
    return true;
}

bool loadRecording(const std::string& path, Recording& out, std::string* error) {
    std::string text;
    const fs::ReadResult r = fs::readBounded(path, kMaxRecordingBytes, text);
    if (r != fs::ReadResult::Ok) {
        if (error) *error = "cannot read the replay " + shownName(path, 160) + ": " + fs::readProblem(r, kMaxRecordingBytes);
        return false;
    }
    return parseRecording(text, path, out, error);
}

RecordingReader::~RecordingReader() { close(); }

void RecordingReader::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    // Swapping with an empty string gives the memory back, where clear() would keep a long line's
    // capacity.
    std::string().swap(line_);
    // Drops bytes still buffered, which would otherwise be read as the start of the next file
    // opened.
    at_ = end_ = 0;
}

bool RecordingReader::open(const std::string& path, std::string* error) {
    close();
    parser_ = RecordingParser(path);
    headerDone_ = false;
    int fd = -1;
    const fs::ReadResult r = fs::openBounded(path, kMaxRecordingBytes, fd);
    if (r == fs::ReadResult::Ok) file_ = ::fdopen(fd, "rb");
    if (!file_) {
        // fdopen takes over the descriptor only when it succeeds; when it fails the descriptor is
        // still held here and must be closed.
        if (fd >= 0 && r == fs::ReadResult::Ok) ::close(fd);
        if (error)
            *error = "cannot read the replay " + shownName(path, 160) + ": " +
                     fs::readProblem(r == fs::ReadResult::Ok ? fs::ReadResult::Unreadable : r, kMaxRecordingBytes);
        return false;
    }
    // The header: everything up to "frames".
    RecordedFrame unused;
    while (!parser_.inFrames()) {
        const Got got = readLine(unused, error);
        if (got == Got::Damaged) return false;
        if (got == Got::End) {
            // The header is unfinished at this point, so finish() fails and supplies the reason.
            if (!parser_.finish() && error) *error = parser_.error();
            return false;
        }
    }
    return true;
}

RecordingReader::Got RecordingReader::readLine(RecordedFrame& frame, std::string* error) {
    for (;;) {
        if (!file_) return Got::End;
        // A line is read in pieces and given up past the cap, so no line holds more memory than that.
        line_.clear();
        bool whole = false;
        while (!whole) {
            if (at_ == end_) {
                // At the end of the file both positions become 0, so a further call tries to read
                // again instead of using old bytes.
                at_ = 0;
                end_ = std::fread(chunk_, 1, sizeof chunk_, file_);
                if (end_ == 0) break;
            }
            const void* nl = std::memchr(chunk_ + at_, '\n', end_ - at_);
            // One past the '\n' if there is one. With "up\n0.0" in the chunk the first line takes
            // 3 bytes and the next starts at at_ = 3; "0.0" is then joined with the start of the
            // next chunk.
            const std::size_t upTo = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - chunk_) + 1 : end_;
            line_.append(chunk_ + at_, upTo - at_);
            at_ = upTo;
            whole = nl != nullptr;
            // Checked after each piece, so line_ can pass the cap by at most one chunk.
            if (line_.size() > kMaxRecordingLineBytes) {
                // The parser never gets this line, so it is told of it before its line number goes
                // into the message.
                parser_.skipLine();
                if (error) *error = shownName(parser_.name(), 160) + ":" + std::to_string(parser_.lineNumber()) +
                                    ": a line longer than " + std::to_string(kMaxRecordingLineBytes >> 20) + " MB";
                return Got::Damaged;
            }
        }
        // Must come before the test for a cut-off line: a failed read also returns no bytes and
        // would pass for the normal end.
        if (std::ferror(file_)) {
            if (error) *error = "cannot read the replay " + shownName(parser_.name(), 160);
            return Got::Damaged;
        }
        if (!whole) return Got::End;  // the end, or a last line cut off mid-write: left out
        const std::size_t size = line_.size();
        bool got = false;
        if (!parser_.line(std::string_view(line_.data(), size - 1), frame, got)) {
            if (error) *error = parser_.error();
            return Got::Damaged;
        }
        if (got) return Got::Frame;
        // Reported once. Without headerDone_, a blank line among the frames, which also gives no
        // frame, would be taken for the end of the header again.
        if (parser_.inFrames() && !headerDone_) {
            headerDone_ = true;
            return Got::Header;
        }
    }
}

RecordingReader::Got RecordingReader::next(RecordedFrame& frame, std::string* error) {
    for (;;) {
        const Got got = readLine(frame, error);
        if (got != Got::Header) return got;
    }
}

}  // namespace wr
