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
// object), screen W H, scale S, suspend, resume, close-advert. Paths and prefs are written with %XX for
// spaces, '%' and bytes outside printable ASCII. A last line without its newline was cut
// off mid-write and is left out.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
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

/// The header lines, through "frames".
std::string recordingHeaderText(const RecordingHeader& header);
/// One frame's line (a run of `frame.repeat` for a plain frame); a duration equal to
/// `previousSeconds` (the line before's) is written "=".
std::string recordedFrameLine(const RecordedFrame& frame, std::optional<double> previousSeconds = {});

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
