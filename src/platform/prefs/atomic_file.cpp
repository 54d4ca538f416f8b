/*
 * Replaces whole files by way of a temporary beside the target, and offers the folder, lock and
 * read helpers such a store needs. The temporary's name carries the process id, but the sweep for
 * stale ones goes by prefix and takes other processes' temporaries too, so the lock from
 * lockFolder has to be held before it runs. Failures come back as false or -1, with text for the
 * player in an optional error string.
 */
#include "platform/prefs/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#if !defined(__EMSCRIPTEN__)
#include <sys/file.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace wr::fs {

namespace {

// Reads errno, so it has to run straight after the failing call, before a close or unlink can
// overwrite the reason.
std::string describe(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

bool writeAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        // write may take fewer bytes than asked: if 4096 of 10000 go out, the next round starts at
        // offset 4096 with 5904 left.
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            // A signal arrived before any byte was taken; the same range is simply tried again.
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string parentOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    // For "/save.json" the cut below would give an empty string, which opens no folder.
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Best effort: by now the rename has taken effect, so a folder that cannot be opened or synced
// does not turn the write into a failure.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string joinPath(const std::string& folder, const std::string& name) {
    // A bare name stays relative to the working directory; adding the slash would move it to the
    // root.
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string temporaryPath(const std::string& path) { return path + ".tmp-" + std::to_string(::getpid()); }

void removeStaleTemporaries(const std::string& path) {
    const std::string folder = parentOf(path);
    const auto slash = path.find_last_of('/');
    const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".tmp";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    // Names are gathered first and unlinked after closedir, so the folder does not change while
    // readdir is walking it.
    std::vector<std::string> stale;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        // For "a.json" this takes "a.json.tmp" and "a.json.tmp-123" but leaves "a.json.tmpfile"
        // alone.
        if (name.rfind(prefix, 0) == 0 && (name.size() == prefix.size() || name[prefix.size()] == '-')) stale.push_back(name);
    }
    ::closedir(dir);
    for (const std::string& name : stale) ::unlink(joinPath(folder, name).c_str());  // a folder stays
}

// The caller owns the descriptor, and closing it gives up the lock. Under Emscripten no lock is
// taken and the open folder alone counts as success.
int lockFolder(const std::string& folder, bool* busy, std::string* error) {
    if (busy) *busy = false;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = describe("cannot use data folder", folder);
        return -1;
    }
#if !defined(__EMSCRIPTEN__)
    // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting for the other
    // process to end.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        if (busy) *busy = held;
        if (error) *error = held ? "another game is using the data folder " + folder : describe("cannot lock data folder", folder);
        ::close(fd);
        return -1;
    }
#endif
    return fd;
}

bool writeFileAtomic(const std::string& path, const std::string& contents, std::string* error) {
    const std::string tmp = temporaryPath(path);
    // A stale temporary goes first (unlink takes a link away, never its target); the new one
    // is then made here or not at all, so nothing is written through a link planted there.
    if (::unlink(tmp.c_str()) != 0 && errno != ENOENT) {
        if (error) *error = describe("cannot write", tmp);
        return false;
    }
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) *error = describe("cannot write", tmp);
        return false;
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on a file whose contents were never stored.
    if (!writeAll(fd, contents) || ::fsync(fd) != 0) {
        if (error) *error = describe("cannot write", tmp);
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    ::close(fd);
    // Being in the same folder keeps both names on one file system, which rename needs to swap
    // them in one step. If it fails, the old file is still in place.
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        if (error) *error = describe("cannot replace", path);
        ::unlink(tmp.c_str());
        return false;
    }
    syncFolder(parentOf(path));
    return true;
}

bool writeOutputFile(const std::string& path, const std::string& contents, std::string* error) {
    if (path == "-") {
        // fwrite may only fill the buffer, so a full disk can first show up in the flush.
        if (std::fwrite(contents.data(), 1, contents.size(), stdout) == contents.size() && std::fflush(stdout) == 0)
            return true;
        if (error) *error = describe("cannot write", "standard output");
        return false;
    }
    struct stat st {};
    // lstat looks at a link itself, where stat would follow it and report the target. When nothing
    // is there yet lstat fails, and the path goes on to be created.
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (error) *error = "cannot write " + path + ": not a regular file (a link, a device or a folder)";
        return false;
    }
    return writeFileAtomic(path, contents, error);
}

bool ensureWritableFolder(const std::string& folder, std::string* error) {
    return ensureFolder(folder, error) && folderWritable(folder, error);
}

bool ensureFolder(const std::string& folder, std::string* error) {
    std::string partial;
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        // Starting one past the last slash skips a leading one: "/a/b" tries "/a", then "/a/b". On
        // the last round pos is npos and substr takes the whole path.
        pos = folder.find('/', pos + 1);
        partial = folder.substr(0, pos);
        if (partial.empty()) continue;
        struct stat there {};
        // A read-only mount may say EROFS for a folder that is there: that one is still usable.
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST &&
            !(::stat(partial.c_str(), &there) == 0 && S_ISDIR(there.st_mode))) {
            if (error) *error = describe("cannot create data folder", folder);
            return false;
        }
    }
    struct stat st {};
    // EEXIST was accepted above even when a plain file has the name, so the final path is checked
    // here. An empty path also ends here, as the loop creates nothing for it.
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        // stat succeeds on a plain file and sets no errno, so the reason for the message is given
        // by hand.
        errno = ENOTDIR;
        if (error) *error = describe("cannot use data folder", folder);
        return false;
    }
    return true;
}

bool folderWritable(const std::string& folder, std::string* error) {
    // Permission bits say little for root or odd mounts: try to make a file (one name per process).
    const std::string probe = joinPath(folder, ".write-probe-" + std::to_string(::getpid()));
    ::unlink(probe.c_str());
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) *error = describe("cannot write to data folder", folder);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

bool readFile(const std::string& path, std::string& out, bool* exists) {
    out.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    // Only ENOENT counts as absent: a file that is there but may not be opened gives exists true
    // and a false return.
    if (exists) *exists = f != nullptr || errno != ENOENT;
    if (!f) return false;
    char buf[4096];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    // fread returns 0 both at the end and on an error, and ferror tells them apart. After an error
    // `out` still holds what was read before it.
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool renameFile(const std::string& from, const std::string& to, std::string* error) {
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    if (error) *error = describe("cannot rename", from);
    return false;
}

}  // namespace wr::fs
