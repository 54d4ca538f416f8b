#include "platform/web/web_storage.h"

#include <emscripten/emscripten.h>
#include <sys/stat.h>

#include "platform/prefs/prefs_store.h"

namespace wr::web {
namespace {

unsigned long long inodeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<unsigned long long>(st.st_ino) : 0ull;
}

}  // namespace

void StorageSync::watch(const std::string& folder) {
    path_ = folder + "/" + PrefsStore::kFileName;
    inode_ = inodeOf(path_);
}

bool StorageSync::afterFrame() {
    const unsigned long long now = inodeOf(path_);
    if (now == inode_) return false;
    inode_ = now;
    syncNow();
    return true;
}

void StorageSync::syncNow() {
    // The page queues a sync behind one still running, so the last write always lands.
    EM_ASM({ if (Module.wrSyncStorage) Module.wrSyncStorage(); });
}

}  // namespace wr::web
