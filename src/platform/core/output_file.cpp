#include "platform/core/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace wr::fs {

int openPlainOutput(const std::string& path, std::string* error) {
    // O_NOFOLLOW refuses a link in the last place; the fstat refuses a FIFO or a device before
    // anything is written (O_TRUNC does nothing to either).
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        if (error) *error = errno == ELOOP ? "not a regular file (a link)" : std::strerror(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::fcntl(fd, F_SETFL, 0) != 0 || ::ftruncate(fd, 0) != 0) {
        if (error) *error = "not a regular file (a device, a FIFO or a folder)";
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace wr::fs
