#pragma once
// The preference store: integers and floats by key, kept in memory and written crash-safe
// to <data folder>/prefs.json at the end of every frame that changed something.
#include <map>
#include <string>
#include <string_view>

namespace wr {

class Log;

class PrefsStore {
public:
    static constexpr const char* kFileName = "prefs.json";
    /// A real store is a few KB; anything past this is damage, and would slow every save.
    static constexpr std::size_t kMaxFileBytes = 1u << 20;

    /// Binds the store to `folder` (created if missing) and loads it. A damaged file is set
    /// aside as prefs.json.bad-<time> and reported in `log`. Returns false with a one-line
    /// `error` when the folder cannot be created or written.
    bool open(const std::string& folder, Log& log, std::string* error);
    /// Forgets every value (memory only until the next flush).
    void clear();

    /// A key never written reads 0.
    int getInt(std::string_view key) const;
    float getFloat(std::string_view key) const;
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);

    bool dirty() const { return dirty_; }
    /// Writes the file if something changed since the last write; false if the write failed.
    bool flushIfDirty();
    /// Writes the file now: temporary file, flushed to disk, renamed over prefs.json.
    bool flush();

    const std::map<std::string, int, std::less<>>& ints() const { return ints_; }
    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
    const std::string& folder() const { return folder_; }
    /// "Progress not saved: <why>" while the last write failed, else empty.
    const std::string& saveError() const { return saveError_; }
    /// Where a damaged file found at open was moved, or empty.
    const std::string& setAsidePath() const { return setAside_; }

    /// Parses the file format; false with a reason on anything malformed.
    bool parse(const std::string& text, std::string* why);
    std::string serialise() const;

private:
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, float, std::less<>> floats_;
    std::string folder_;
    std::string setAside_;
    std::string saveError_;
    Log* log_ = nullptr;
    bool dirty_ = false;
    bool writeFailedReported_ = false;
};

}  // namespace wr
