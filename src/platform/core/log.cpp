/*
 * Keeps the newest lines in memory and mirrors them to an optional file, which gets the same
 * cleaned UTF-8 text and is flushed line by line.
 */
#include "platform/core/log.h"

#include <unistd.h>

#include <algorithm>

#include "platform/core/output_file.h"
#include "platform/core/safe_text.h"

namespace wr {

Log::~Log() {
    if (file_) std::fclose(file_);
}

void Log::write(std::string_view line) {
    ++written_;
    if (lines_.size() == kKeptLines) lines_.pop_front();
    lines_.emplace_back(validUtf8(line));
    if (file_) {
        const std::string& kept = lines_.back();
        std::fwrite(kept.data(), 1, kept.size(), file_);
        std::fputc('\n', file_);
        std::fflush(file_);
    }
}

bool Log::openFile(const std::string& path, std::string* why) {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    const int fd = fs::openPlainOutput(path, why);
    if (fd < 0) return false;
    file_ = ::fdopen(fd, "w");
    // Once fdopen succeeds the stream owns the descriptor; only on failure must it be closed here.
    if (!file_) ::close(fd);
    return file_ != nullptr;
}

void Log::takeOver(Log& from) {
    if (file_) std::fclose(file_);
    lines_ = std::move(from.lines_);
    written_ = from.written_;
    file_ = from.file_;
    from.lines_.clear();
    // Ownership of the stream has moved, so the destructor of `from` must not close it.
    from.file_ = nullptr;
}

bool Log::contains(std::string_view line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

}  // namespace wr
