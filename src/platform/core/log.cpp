/*
 * Each line is made valid UTF-8, kept in a bounded queue and, once a file is open, written there
 * too.
 */
#include "platform/core/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/core/safe_text.h"

namespace wr {

Log::~Log() {
    if (file_) std::fclose(file_);
}

void Log::write(std::string_view line) {
    ++written_;
    // Dropping the oldest line first holds the queue at kKeptLines, while written_ goes on
    // counting.
    if (lines_.size() == kKeptLines) lines_.pop_front();
    lines_.emplace_back(validUtf8(line));
    if (file_) {
        const std::string& kept = lines_.back();
        std::fwrite(kept.data(), 1, kept.size(), file_);
        std::fputc('\n', file_);
        std::fflush(file_);
    }
}

bool Log::openFile(const std::string& path) {
    if (file_) std::fclose(file_);
    // Cleared before the open, so a failure below leaves no file rather than a closed one.
    file_ = nullptr;
    // Opened without blocking, and only as a regular file: a FIFO there would stall the start.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) return false;
    struct stat st {};
    // F_SETFL with 0 drops O_NONBLOCK, which only the open needed.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::fcntl(fd, F_SETFL, 0) != 0) {
        ::close(fd);
        return false;
    }
    file_ = ::fdopen(fd, "w");
    if (!file_) ::close(fd);
    return file_ != nullptr;
}

bool Log::contains(std::string_view line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

}  // namespace wr
