#pragma once
// The desktop's save thread: the frame hands it the latest snapshot of the store and goes on;
// the thread writes it through its sink (crash-safe in the game). Snapshots that arrive while
// a write is under way replace one another, so only the newest waiting one is written next.
// The browser has no threads and writes from the frame (this file is not in its build).
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/prefs/prefs_snapshot.h"

namespace wr {

class PrefsWriter {
public:
    /// Writes one snapshot; false with a one-line `error` when it could not. Runs on the thread.
    using Sink = std::function<bool(const PrefsSnapshot&, std::string* error)>;
    /// Told the serial of each snapshot the sink wrote, on the thread, after the write.
    using Listener = std::function<void(std::uint64_t serial)>;

    /// The outcome of the last write the sink finished (serial 0: none yet).
    struct Result {
        std::uint64_t serial = 0;
        bool ok = true;
        std::string error;
    };

    explicit PrefsWriter(Sink sink);
    PrefsWriter(const PrefsWriter&) = delete;
    PrefsWriter& operator=(const PrefsWriter&) = delete;
    /// Writes the snapshot still waiting, if any, then stops the thread.
    ~PrefsWriter();

    /// Hands over a snapshot; one handed over before and not yet taken is dropped for it.
    void post(PrefsSnapshot snapshot);
    /// The frame's hand-over: never waits, not even for the lock (the writer thread may have
    /// been put aside by the scheduler while holding it). Takes `snapshot` (moved from) and
    /// returns true, or leaves it and returns false when the lock is busy.
    bool tryPost(PrefsSnapshot& snapshot);
    /// Blocks until nothing waits and nothing is being written; then the last result.
    Result wait();
    /// The last result, or nothing when the lock is busy (never waits).
    std::optional<Result> tryLast() const;
    void setListener(Listener listener);

private:
    void run();

    Sink sink_;
    Listener listener_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;  // a snapshot waits, or the writer is stopping
    std::condition_variable idle_;  // nothing waits or is being written
    std::optional<PrefsSnapshot> waiting_;
    bool writing_ = false;
    bool stopping_ = false;
    Result last_;
    std::thread thread_;  // last: starts once the members above exist
};

}  // namespace wr
