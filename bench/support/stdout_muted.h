#pragma once
// Sends stdout to /dev/null while alive: a run's progress and summary lines would drown the
// benchmark's own output.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace wr::bench {

class StdoutMuted {
public:
    StdoutMuted() {
        std::fflush(stdout);
        saved_ = ::dup(1);
        const int null = ::open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) ::dup2(null, 1);
        if (null >= 0) ::close(null);
    }
    ~StdoutMuted() {
        std::fflush(stdout);
        if (saved_ >= 0) ::dup2(saved_, 1), ::close(saved_);
    }
    StdoutMuted(const StdoutMuted&) = delete;
    StdoutMuted& operator=(const StdoutMuted&) = delete;

private:
    int saved_ = -1;
};

}  // namespace wr::bench
