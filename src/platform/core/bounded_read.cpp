/*
 * Reads files under a size limit and reports failures as a ReadResult instead of throwing its own
 * errors. openBounded checks the opened descriptor; readBounded builds on it, copies the contents
 * in chunks and checks the limit again as it goes. readProblem turns a result into words for a
 * message.
 */
#include "platform/core/bounded_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace wr::fs {

ReadResult readBounded(const std::string& path, std::size_t maxBytes, std::string& out) {
    out.clear();
    int fd = -1;
    // openBounded closes its descriptor on failure, so returning early leaks nothing.
    ReadResult result = openBounded(path, maxBytes, fd);
    if (result != ReadResult::Ok) return result;
    struct stat st {};
    if (::fstat(fd, &st) == 0) out.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        // A signal interrupted the read before any data arrived, so it is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result = ReadResult::Unreadable;
            break;
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
        if (out.size() > maxBytes) {  // grew while we read
            result = ReadResult::TooLarge;
            break;
        }
    }
    ::close(fd);
    // A failure partway through must not hand the caller a truncated file.
    if (result != ReadResult::Ok) out.clear();
    return result;
}

ReadResult openBounded(const std::string& path, std::size_t maxBytes, int& fd) {
    // Non-blocking so that opening a FIFO returns at once; fstat then turns it away.
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return errno == ENOENT ? ReadResult::Missing : ReadResult::Unreadable;
    struct stat st {};
    ReadResult result = ReadResult::Ok;
    // Checking the descriptor rather than the path means the file examined is the one later read,
    // even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) result = ReadResult::Unreadable;
    else if (!S_ISREG(st.st_mode)) result = ReadResult::NotRegular;
    else if (static_cast<unsigned long long>(st.st_size) > maxBytes) result = ReadResult::TooLarge;
    if (result == ReadResult::Ok) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        return result;
    }
    ::close(fd);
    // Leaves the caller no closed descriptor number to use by mistake.
    fd = -1;
    return result;
}

std::string readProblem(ReadResult result, std::size_t maxBytes) {
    switch (result) {
    case ReadResult::Ok: return "read";
    case ReadResult::Missing: return "no such file";
    case ReadResult::NotRegular: return "not a regular file";
    case ReadResult::TooLarge:
        // The shift rounds down: 16777216 gives "16 MB", 65536 gives "64 KB".
        return maxBytes >= (1u << 20) ? "larger than " + std::to_string(maxBytes >> 20) + " MB"
                                      : "larger than " + std::to_string(maxBytes >> 10) + " KB";
    case ReadResult::Unreadable: return "cannot be read";
    }
    return "cannot be read";
}

}  // namespace wr::fs
