/*
 * Records a game's input frame by frame and plays it back. Between frames the recorder collects
 * inputs and taps through hooks on the engine; frameStarts writes them with the frame's length and
 * stops listening until frameEnded, so what happens inside a frame is not recorded as input. The
 * player reads one entry ahead, hands it out as often as it repeats, and feeds its contents to the
 * engine before that frame runs.
 */
#include "app/replay.h"

#include <cstdio>

#include "platform/core/safe_text.h"
#include "platform/core/stop_signal.h"
#include "platform/ui/button.h"

namespace wr::app {

namespace {

// About once a game second, so a crash loses at most that much of the recording.
constexpr double kFlushEverySeconds = 1.0;

// Counts only the Buttons that come before this one, so in a list of image, button, button the
// last gets 1. nthButton must count the same way, or a replay taps the wrong button.
int buttonIndex(const Button& button) {
    int n = 0;
    for (const auto& c : button.object().components()) {
        if (c.get() == &button) return n;
        if (dynamic_cast<const Button*>(c.get())) ++n;
    }
    return 0;
}

// Undoes buttonIndex. The && chain lowers index only when the component is a Button; null means
// the object has too few of them.
Button* nthButton(const GameObject& object, int index) {
    for (const auto& c : object.components())
        if (auto* b = dynamic_cast<Button*>(c.get()); b && index-- == 0) return b;
    return nullptr;
}

}  // namespace

bool ReplayRecorder::open(const std::string& path, const RecordingHeader& header, Engine& engine,
                          std::string* error) {
    if (!writer_.open(path, error)) return false;
    header_ = header;
    listen(engine);
    return true;
}

// Moves the hooks to the next level's engine while the file stays open. The old engine must still
// exist, since stopListening clears its hooks through engine_. listen turns listening on, so the
// earlier state is put back afterwards.
void ReplayRecorder::rebind(Engine& engine) {
    const bool was = listening_;
    stopListening();
    if (!active()) return;
    listen(engine);
    listening_ = was;
}

void ReplayRecorder::listen(Engine& engine) {
    engine_ = &engine;
    engine.input.onFed = [this](FedKind kind, float x, float y) {
        if (listening_) pending_.inputs.push_back({kind, x, y});
    };
    engine.ui.onTap = [this](Button& b) {
        if (listening_) pending_.taps.push_back({b.object().path(), buttonIndex(b)});
    };
    listening_ = true;
}

void ReplayRecorder::stopListening() {
    listening_ = false;
    if (!engine_) return;
    engine_->input.onFed = nullptr;
    engine_->ui.onTap = nullptr;
    engine_ = nullptr;
}

void ReplayRecorder::frameEnded() {
    listening_ = active();
    // Remembered so that frameStarts can tell a card closed between two frames from one that was
    // never up.
    if (engine_) advertShown_ = engine_->services.adverts.cardVisible;
}

void ReplayRecorder::noteSuspend() {
    if (!listening_) return;
    pending_.suspended = true;
    // Going to the background may be the last thing the app does: what is whole goes out now.
    if (headerWritten_) flushNow();
}

void ReplayRecorder::flushNow() {
    sinceFlush_ = 0.0;
    if (writer_.flush(&error_)) return;
    std::fprintf(stderr, "wardround: %s; recording stopped\n", error_.c_str());
    // With engine_ now null, frameStarts returns at once; error_ stays for flush and finish to
    // report.
    stopListening();
}

// Waits in pending_ and goes out with the next frame. A second call before that frame replaces the
// first.
void ReplayRecorder::noteAway(double seconds, int clock) {
    if (active()) pending_.away = RecordedAway{seconds, clock};
}

void ReplayRecorder::noteClock(int clock) {
    if (active()) pending_.clock = clock;
}

void ReplayRecorder::noteResume() {
    if (listening_) pending_.resumed = true;
}

void ReplayRecorder::frameStarts(double seconds) {
    if (!active() || !engine_) return;
    listening_ = false;
    const InputState& in = engine_->input;
    // The header waits for the first frame because it takes the screen size from the engine's
    // input at that point.
    if (!headerWritten_) {
        header_.screenWidth = width_ = in.screenWidth;
        header_.screenHeight = height_ = in.screenHeight;
        scale_ = 1.0;
        writer_.writeHeader(header_);
        headerWritten_ = true;
    }
    if (in.screenWidth != width_ || in.screenHeight != height_) {
        pending_.screenWidth = width_ = in.screenWidth;
        pending_.screenHeight = height_ = in.screenHeight;
    }
    // Written only on a change, starting from 1: going from 1 to 0 stores one 0, and later frames
    // carry nothing until the scale moves again.
    if (engine_->time.timeScale != scale_) pending_.timeScale = scale_ = engine_->time.timeScale;
    // The window closes the card from outside the game; what the player does next depends on it.
    if (advertShown_ && !engine_->services.adverts.cardVisible) pending_.advertClosed = true;
    pending_.seconds = seconds;
    writer_.add(pending_);
    pending_ = RecordedFrame{};
    sinceFlush_ += seconds;
    // Counts recorded frame lengths, not wall time: at 1/60 s a frame, this flushes about every 60
    // frames.
    if (sinceFlush_ >= kFlushEverySeconds) flushNow();
}

bool ReplayRecorder::flush(std::string* error) {
    if (active() && headerWritten_) flushNow();
    if (error_.empty()) return active();
    if (error) *error = error_;
    return false;
}

// Also called on runs that record nothing, where it returns true. A failure kept from an earlier
// flush is still reported here.
bool ReplayRecorder::finish(std::string* error) {
    const bool wasOpen = active();
    stopListening();
    if (wasOpen) {
        if (!headerWritten_) writer_.writeHeader(header_);  // a run of no frames still names its game
        headerWritten_ = true;
        writer_.close(&error_);
    }
    if (error_.empty()) return true;
    if (error) *error = error_;
    return false;
}

bool ReplayPlayer::load(const std::string& path, std::string* error) {
    // A damaged line anywhere is refused before the game starts, not half way through it.
    {
        RecordingReader check;
        if (!check.open(path, error)) return false;
        RecordedFrame f;
        for (std::uint64_t lines = 0;; ++lines) {
            const RecordingReader::Got got = check.next(f, error);
            if (got == RecordingReader::Got::End) break;
            if (got == RecordingReader::Got::Damaged) return false;
            // True at entries 0, 4096, 8192 and so on, so a long file can be interrupted without
            // asking at each entry.
            if ((lines & 4095) == 0 && stopRequested()) {
                if (error) *error = "stopped while reading the replay " + shownName(path, 160);
                return false;
            }
        }
    }
    if (!reader_.open(path, error)) return false;
    loaded_ = true;
    // The header's size holds until a frame brings another one.
    width_ = reader_.header().screenWidth;
    height_ = reader_.header().screenHeight;
    return true;
}

// Does nothing while repeats are left, so finished and next can both call it without skipping a
// frame. An entry with repeat 3 is handed out three times before the next is read.
void ReplayPlayer::readAhead() {
    if (left_ > 0 || ended_) return;
    std::string error;
    const RecordingReader::Got got = reader_.next(current_, &error);
    if (got == RecordingReader::Got::Frame) {
        left_ = current_.repeat;
        return;
    }
    ended_ = true;
    reader_.close();
    // Checked at load; only a file changed under a running replay gets here.
    if (got == RecordingReader::Got::Damaged) std::fprintf(stderr, "wardround: %s; the replay ends here\n", error.c_str());
}

bool ReplayPlayer::finished() {
    readAhead();
    return ended_;
}

// The pointer is to current_, which a later read overwrites, so use the frame before calling next
// or finished again.
const RecordedFrame* ReplayPlayer::next() {
    readAhead();
    if (ended_) return nullptr;
    --left_;
    return &current_;
}

void ReplayPlayer::feed(Engine& engine, const RecordedFrame& f) {
    if (f.screenWidth && f.screenHeight) {
        width_ = *f.screenWidth;
        height_ = *f.screenHeight;
    }
    // The window sets its own size each frame; the game must see the recorded one.
    engine.input.screenWidth = width_;
    // Set on each replayed frame, even when the frame itself holds no size.
    engine.input.screenHeight = height_;
    if (f.timeScale) engine.setTimeScale(*f.timeScale);
    if (f.advertClosed) engine.services.adverts.cardVisible = false;
    InputState& in = engine.input;
    for (const FedInput& i : f.inputs) {
        switch (i.kind) {
        case FedKind::Press: in.pointerPress(i.x, i.y); break;
        case FedKind::Move: in.pointerMove(i.x, i.y); break;
        case FedKind::Release: in.pointerRelease(); break;
        // For the two axes, x holds the axis value and y is unused.
        case FedKind::Horizontal: in.setAxis("Horizontal", i.x); break;
        case FedKind::Vertical: in.setAxis("Vertical", i.x); break;
        }
    }
    // Taps are applied after all of the frame's inputs. One whose object or button is not found is
    // dropped, and only the first such tap is reported.
    for (const RecordedTap& t : f.taps) {
        const GameObject* o = engine.scene.find(t.path);
        if (Button* b = o ? nthButton(*o, t.index) : nullptr) {
            engine.ui.tap(*b);
        } else if (!missingShown_) {
            // The recorded game had this button; this one has gone another way (or another level).
            missingShown_ = true;
            std::fprintf(stderr, "wardround: replay: frame %llu taps %s, which is not there\n",
                         static_cast<unsigned long long>(engine.time.frameCount + 1), shownName(t.path, 160).c_str());
        }
    }
}

// Lets through quitting and size changes, with Escape counted as quit. Other fields are not
// copied, so no other input is passed on.
RawInput windowEventsOnly(const RawInput& raw) {
    RawInput out;
    out.quitRequested = raw.quitRequested || raw.escapePressed;
    out.resized = raw.resized;
    out.widthPx = raw.widthPx;
    out.heightPx = raw.heightPx;
    return out;
}

}  // namespace wr::app
