#pragma once
// The engine log: every line the game or the platform reports, kept for the state dump
// and optionally mirrored to a file.
#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>
#include <string_view>

namespace wr {

class Log {
public:
    /// Lines kept in memory for the state dump; older ones are dropped (the file keeps all).
    static constexpr std::size_t kKeptLines = 2000;

    ~Log();

    void write(std::string_view line);
    /// Mirrors every later line to `path` (a regular file or a new one, never a link); false
    /// with `why` when it cannot be opened.
    bool openFile(const std::string& path, std::string* why = nullptr);

    const std::deque<std::string>& lines() const { return lines_; }
    /// Every line written since start, dropped ones included (what the file has grown by).
    std::uint64_t written() const { return written_; }
    bool contains(std::string_view line) const;
    /// Carries on `from`'s log: its lines, its count and its file (a run that loads its next level).
    void takeOver(Log& from);

private:
    std::deque<std::string> lines_;
    std::FILE* file_ = nullptr;
    std::uint64_t written_ = 0;
};

}  // namespace wr
