#pragma once
// A recorded game as plain data, and its small text file: everything fed to the game from
// outside, frame by frame, so the same game can be played again.
//
//   wardround-replay 1
//   seed 1766563200
//   level hospital.json 0123456789abcdef
//   screen 1280 720
//   prefs {%22int%22:{...}}
//   frames
//   0.016666666666666666 x120
//   = down 640 360 tap Canvas/Upgrade_Dialog/BTN_Close 0
//
// A frame line is its duration ("=": the line before's), then "xN" (N such frames with
// nothing else) or its events:
// down X Y, move X Y, up, horizontal V, vertical V, tap PATH N (the N-th button on that
// object), screen W H, scale S, suspend, resume, close-advert, away SECONDS CLOCK (time away
// played before this frame, from that stored clock), clock N (the store's last-save clock set
// to N before this frame). Paths and prefs are written with %XX for
// spaces, '%' and bytes outside printable ASCII. A last line without its newline was cut
// off mid-write and is left out.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_state.h"

namespace wr {

struct FedInput {
    FedKind kind = FedKind::Move;
    float x = 0.0f;  ///< pixels, or an axis value
    float y = 0.0f;
};

struct RecordedTap {
    std::string path;  ///< the button's object
    int index = 0;     ///< which button on that object, counting from 0
};

/// Time away played before a frame: its game seconds, and the stored clock it started from.
struct RecordedAway {
    double seconds = 0.0;
    int clock = 0;
};
/// The longest time away a recording may hold (8 hours): the game plays no more.
inline constexpr double kMaxRecordedAway = 8.0 * 3600.0;

struct RecordedFrame {
    double seconds = 0.0;             ///< as passed to the frame
    std::uint64_t repeat = 1;         ///< read from "xN": this many such frames in a row
    std::vector<FedInput> inputs;     ///< in the order they were fed
    std::vector<RecordedTap> taps;    ///< in the order they were queued
    std::optional<float> screenWidth, screenHeight;  ///< the screen size from this frame on
    std::optional<double> timeScale;  ///< set before this frame
    bool suspended = false;           ///< the app went to the background before this frame
    bool resumed = false;             ///< ... or came back
    bool advertClosed = false;        ///< the advert card was closed (a tap on it, or its time ran out)
    std::optional<RecordedAway> away; ///< time away played before this frame
    std::optional<int> clock;         ///< the wall clock stamped as the store's last save before this frame

    /// Nothing but a duration.
    bool plain() const;
};

struct RecordingHeader {
    std::uint64_t seed = 1;
    std::string levelName;  ///< the level file's name
    std::string levelHash;  ///< 16 hex digits of the level file's bytes
    float screenWidth = 1280.0f;
    float screenHeight = 720.0f;
    std::string prefs;  ///< the prefs store's text as the game started; empty: none
    int prefsLine = 0;  ///< read: the file's line of it, for messages
};

struct Recording {
    RecordingHeader header;
    std::vector<RecordedFrame> frames;
};

inline constexpr int kRecordingVersion = 1;
/// A recording of more than this was not written by the game.
inline constexpr std::size_t kMaxRecordingBytes = 512u << 20;
/// Nor a line longer than this (its prefs line holds at most the store's file, escaped).
inline constexpr std::size_t kMaxRecordingLineBytes = 16u << 20;
/// The shortest frame a recording may hold (10,000 a second): the game never plays shorter
/// ones, so `--seconds` bounds the frames of any replay it accepts.
inline constexpr double kMinFrameSeconds = 1e-4;

/// The header lines, through "frames".
std::string recordingHeaderText(const RecordingHeader& header);
/// One frame's line (a run of `frame.repeat` for a plain frame); a duration equal to
/// `previousSeconds` (the line before's) is written "=".
std::string recordedFrameLine(const RecordedFrame& frame, std::optional<double> previousSeconds = {});

/// Reads a recording one line at a time, so a file of any length takes the memory of a line.
class RecordingParser {
public:
    explicit RecordingParser(std::string name = {});
    /// One whole line, without its newline. False when it is damaged (see error()); a frame
    /// line fills `frame` and sets `gotFrame`.
    bool line(std::string_view line, RecordedFrame& frame, bool& gotFrame);
    /// At the end of the text: false when it never got past its header.
    bool finish();
    /// Counts a line that was not parsed (too long), so messages name the right one.
    void skipLine() { ++lineNo_; }
    bool inFrames() const { return inFrames_; }
    int lineNumber() const { return lineNo_; }
    const std::string& name() const { return name_; }
    /// "<name>:<line>: <reason>" of the last failure.
    const std::string& error() const { return error_; }

    RecordingHeader header;

private:
    bool fail(const std::string& why);

    std::string name_;
    std::string error_;
    int lineNo_ = 0;
    bool sawSeed_ = false, sawLevel_ = false, sawScreen_ = false, inFrames_ = false;
    std::optional<double> previousSeconds_;
};

/// A recording file read as it plays: the header at open, then one frame line at a time.
class RecordingReader {
public:
    enum class Got { Frame, End, Damaged, Header };

    RecordingReader() = default;
    RecordingReader(const RecordingReader&) = delete;
    RecordingReader& operator=(const RecordingReader&) = delete;
    ~RecordingReader();

    /// Opens a regular file of at most kMaxRecordingBytes and reads its header; false with
    /// one line ("<file>:<line>: <reason>" for a damaged one).
    bool open(const std::string& path, std::string* error);
    const RecordingHeader& header() const { return parser_.header; }
    /// The next frame line (Frame), the end of the file (End; a line cut off mid-write is
    /// left out), or Damaged with one line in `error`.
    Got next(RecordedFrame& frame, std::string* error);
    void close();

private:
    Got readLine(RecordedFrame& frame, std::string* error);

    RecordingParser parser_;
    std::FILE* file_ = nullptr;
    std::string line_;
    char chunk_[65536];
    std::size_t at_ = 0, end_ = 0;  // what of chunk_ is read and not yet taken
    bool headerDone_ = false;
};

/// Parses a whole file; on anything damaged or foreign returns false with
/// "<name>:<line>: <reason>".
bool parseRecording(const std::string& text, const std::string& name, Recording& out, std::string* error);
bool loadRecording(const std::string& path, Recording& out, std::string* error);

/// FNV-1a of `bytes`, as 16 hex digits.
std::string bytesHash(const std::string& bytes);

/// Appends frames to a recording file, a run of plain frames of one duration as one line,
/// and hands the text to the system at each flush so a crash keeps what was flushed.
class RecordingWriter {
public:
    RecordingWriter() { run_.repeat = 0; }
    RecordingWriter(const RecordingWriter&) = delete;
    RecordingWriter& operator=(const RecordingWriter&) = delete;
    ~RecordingWriter();

    /// Creates (or empties) the file; false with a one-line `error`.
    bool open(const std::string& path, std::string* error);
    bool isOpen() const { return file_ != nullptr; }
    void writeHeader(const RecordingHeader& header);
    /// Adds one frame (or a plain frame's run), joining runs of plain frames of one duration.
    void add(const RecordedFrame& frame);
    /// Writes everything added so far; false with a one-line `error` (the file is then closed).
    bool flush(std::string* error);
    /// Flushes and closes.
    bool close(std::string* error);

private:
    void endRun();

    std::FILE* file_ = nullptr;
    std::string path_;
    std::string buffer_;
    RecordedFrame run_;  // plain frames not yet written (repeat 0: none)
    std::optional<double> lastSeconds_;  // of the last line written
};

}  // namespace wr
