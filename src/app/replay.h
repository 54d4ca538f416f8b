#pragma once
// Recording what is fed to the game as it is played, and feeding a recording to it again.
#include <string>

#include "platform/engine/engine.h"
#include "platform/input/input_recording.h"
#include "platform/input/raw_input.h"

namespace wr::app {

/// Listens to everything fed to the engine's input and UI, whoever feeds it (a person, a
/// script, the bot), and writes it frame by frame; flushed about once a game second.
class ReplayRecorder {
public:
    ReplayRecorder() = default;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;
    ~ReplayRecorder() { stopListening(); }

    /// Creates the file and starts listening; false with a one-line `error`.
    bool open(const std::string& path, const RecordingHeader& header, Engine& engine, std::string* error);
    bool active() const { return writer_.isOpen(); }
    /// Goes on listening to `engine` instead (a run that loaded its next level).
    void rebind(Engine& engine);
    void noteSuspend();
    void noteResume();
    /// Time away is played before the next frame: from this stored clock, this long.
    void noteAway(double seconds, int clock);
    /// The store's last save was stamped with this clock (read from the wall, so an input).
    void noteClock(int clock);
    /// Just before the engine runs a frame of `seconds`: what was fed since the last frame is
    /// this frame's. What the game feeds itself during the frame is not recorded.
    void frameStarts(double seconds);
    void frameEnded();
    /// Writes what was recorded so far and goes on recording; false with a one-line `error`.
    bool flush(std::string* error);
    /// Writes what is left and closes; false with a one-line `error` if writing failed at any point.
    bool finish(std::string* error);

private:
    void listen(Engine& engine);
    void stopListening();
    void flushNow();

    Engine* engine_ = nullptr;
    RecordingWriter writer_;
    RecordingHeader header_;
    RecordedFrame pending_;
    bool listening_ = false;
    bool headerWritten_ = false;
    bool advertShown_ = false;  // the advert card covered the screen at the end of the last frame
    float width_ = 0.0f, height_ = 0.0f;
    double scale_ = 1.0;
    double sinceFlush_ = 0.0;
    std::string error_;
};

/// Plays a recording back: each frame's duration, input, taps, screen size and time scale.
/// The file is read as it plays (checked whole first), so memory stays that of one line.
class ReplayPlayer {
public:
    /// Reads the header and checks every line; false with "<file>:<line>: <reason>" when it
    /// is damaged or foreign.
    bool load(const std::string& path, std::string* error);
    bool active() const { return loaded_; }
    const RecordingHeader& header() const { return reader_.header(); }
    /// The next frame to play, or null once the recording has run out.
    const RecordedFrame* next();
    bool finished();
    /// Feeds one frame into the engine, as its first feeder would have.
    void feed(Engine& engine, const RecordedFrame& frame);

private:
    /// Reads the next line into current_ once the frames of the one before are played.
    void readAhead();

    RecordingReader reader_;
    RecordedFrame current_;
    std::uint64_t left_ = 0;  // frames of current_ still to play
    bool ended_ = false;
    bool loaded_ = false;
    bool missingShown_ = false;
    float width_ = 0.0f, height_ = 0.0f;
};

/// What a window still takes from the live window while a replay plays: its size and the
/// wish to quit (close or Escape); never the pointer, keys or focus.
RawInput windowEventsOnly(const RawInput& raw);

}  // namespace wr::app
