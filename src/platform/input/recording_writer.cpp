// Appending to a recording file, flushed on request so a crash keeps what was flushed.
#include "platform/input/input_recording.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/output_file.h"
#include "platform/core/safe_text.h"

namespace wr {

RecordingWriter::~RecordingWriter() { close(nullptr); }

bool RecordingWriter::open(const std::string& path, std::string* error) {
    close(nullptr);
    path_ = path;
    std::string why;
    const int fd = fs::openPlainOutput(path, &why);
    if (fd >= 0 && (file_ = ::fdopen(fd, "wb"))) return true;
    // A failed fdopen leaves the descriptor ours to close; after a successful one, fclose on the
    // stream closes it.
    if (fd >= 0) ::close(fd);
    if (error) *error = "cannot write the recording " + shownName(path, 160) + ": " + why;
    return false;
}

void RecordingWriter::writeHeader(const RecordingHeader& header) { buffer_ += recordingHeaderText(header); }

// Turns the pending run into one line in the buffer. It has to come before anything else is
// written, or frames would land out of order.
void RecordingWriter::endRun() {
    if (run_.repeat == 0) return;
    buffer_ += recordedFrameLine(run_, lastSeconds_);
    lastSeconds_ = run_.seconds;
    run_.repeat = 0;
}

void RecordingWriter::add(const RecordedFrame& frame) {
    if (frame.plain()) {
        // Durations are compared exactly: three plain frames of 0.016 and then one of 0.02 give a
        // line for three frames and start a new run of one.
        if (run_.repeat > 0 && run_.seconds != frame.seconds) endRun();
        run_.seconds = frame.seconds;
        run_.repeat += frame.repeat;
        return;
    }
    // Also brings lastSeconds_ up to date, which the "=" of the line below depends on.
    endRun();
    RecordedFrame one = frame;
    one.repeat = 1;
    buffer_ += recordedFrameLine(one, lastSeconds_);
    lastSeconds_ = one.seconds;
}

bool RecordingWriter::flush(std::string* error) {
    if (!file_) return false;
    endRun();
    const bool ok = std::fwrite(buffer_.data(), 1, buffer_.size(), file_) == buffer_.size() && std::fflush(file_) == 0;
    buffer_.clear();
    if (ok) return true;
    if (error) *error = "cannot write the recording " + shownName(path_, 160) + ": " + std::strerror(errno);
    std::fclose(file_);
    file_ = nullptr;
    return false;
}

bool RecordingWriter::close(std::string* error) {
    if (!file_) return true;
    bool ok = flush(error);
    // A failed flush has already closed the file and set file_ to null, so testing it again avoids
    // a second fclose. An earlier error text is kept.
    if (file_ && std::fclose(file_) != 0) {
        if (ok && error) *error = "cannot write the recording " + shownName(path_, 160) + ": " + std::strerror(errno);
        ok = false;
    }
    file_ = nullptr;
    return ok;
}

}  // namespace wr
