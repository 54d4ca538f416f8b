/*
 * Compares the watched file's inode from one frame to the next to notice a replacement, then asks
 * the page's script to push the folder to storage. What the page reports back, a failing push or a
 * reason not to save, is read from properties of the Emscripten Module object.
 */
#include "platform/web/web_storage.h"

#include <emscripten/emscripten.h>
#include <sys/stat.h>

#include "platform/prefs/prefs_store.h"

namespace wr::web {
namespace {

unsigned long long inodeOf(const std::string& path) {
    // A missing file gives 0, so its first appearance also counts as a write.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<unsigned long long>(st.st_ino) : 0ull;
}

}  // namespace

void StorageSync::watch(const std::string& folder, const std::string& fileName) {
    path_ = folder + "/" + fileName;
    inode_ = inodeOf(path_);
}

bool StorageSync::afterFrame() {
    constexpr int kRetryFrames = 120;  // about two seconds
    const unsigned long long now = inodeOf(path_);
    const bool written = now != inode_;
    inode_ = now;
    // The countdown moves only on frames without a write while pushes fail. Each sync asked for
    // here resets it to 120, so a lasting failure is retried on the 120th such frame.
    if (!written && !(failing() && --retryIn_ <= 0)) return false;
    retryIn_ = kRetryFrames;
    syncNow();
    return true;
}

bool StorageSync::failing() { return EM_ASM_INT({ return Module.wrStorageFailing ? 1 : 0; }) != 0; }

std::string StorageSync::refusal(std::string* notice) {
    char why[512] = {};
    const int kind = EM_ASM_INT({
        var n = Module.wrNoSave;
        if (!n) return 0;
        stringToUTF8(n.why, $0, $1);
        return n.kind === 'elsewhere' ? 2 : 1;
    }, why, static_cast<int>(sizeof why));
    if (kind == 0) return {};
    if (notice) *notice = kind == 2 ? "Open in another tab - not saved here" : PrefsStore::kCannotSaveNotice;
    return why;
}

void StorageSync::syncNow() {
    // The page queues a sync behind one still running, so the last write always lands.
    EM_ASM({ if (Module.wrSyncStorage) Module.wrSyncStorage(); });
}

}  // namespace wr::web
