#include "platform/core/log.h"

#include <algorithm>

namespace wr {

Log::~Log() {
    if (file_) std::fclose(file_);
}

void Log::write(std::string_view line) {
    if (lines_.size() == kKeptLines) lines_.pop_front();
    lines_.emplace_back(line);
    if (file_) {
        std::fwrite(line.data(), 1, line.size(), file_);
        std::fputc('\n', file_);
        std::fflush(file_);
    }
}

bool Log::openFile(const std::string& path) {
    if (file_) std::fclose(file_);
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

bool Log::contains(std::string_view line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

}  // namespace wr
