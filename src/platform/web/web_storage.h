#pragma once
// The prefs folder in the browser is IndexedDB mounted through IDBFS (web/pre.js mounts and
// loads it before main, and takes the store's lock). Each crash-safe write replaces prefs.json by a rename, which gives the
// file a new inode: a changed inode after a frame means a write to push to IndexedDB.
#include <string>

namespace wr::web {

/// Where web/pre.js mounts the persistent folder.
inline constexpr const char* kDataFolder = "/wardround";

class StorageSync {
public:
    /// Starts watching `folder`/`fileName`, the store the game writes now (a later hospital's
    /// store is a file, so a record, of its own beside prefs.json).
    void watch(const std::string& folder, const std::string& fileName);
    /// After a frame: asks the page to sync when the file was replaced since the last look.
    /// True when a sync was asked for.
    bool afterFrame();
    /// Asks for a sync now (a damaged file set aside, the page going away).
    static void syncNow();
    /// True while the last push to IndexedDB failed (full, or storage refused); afterFrame retries it.
    static bool failing();
    /// Why this page must write nothing (the stored progress could not be read, or another tab
    /// holds the store), with the screen's words in `notice`; empty when it may save.
    static std::string refusal(std::string* notice);

private:
    std::string path_;
    unsigned long long inode_ = 0;
    int retryIn_ = 0;  // frames until a failed push is tried again
};

}  // namespace wr::web
