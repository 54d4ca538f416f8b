#include "platform/core/log.h"

#include <algorithm>

#include "platform/core/safe_text.h"

namespace wr {

Log::~Log() {
    if (file_) std::fclose(file_);
}

void Log::write(std::string_view line) {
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
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

bool Log::contains(std::string_view line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

}  // namespace wr
