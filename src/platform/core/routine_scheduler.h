#pragma once
// Keeps the timed routines that are waiting and resumes them when their wait is over.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/routine.h"

namespace wr {

class Component;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    /// Takes a routine that has run to its first wait. `now` is game seconds, `frame` the
    /// current frame number. `name` is copied; the caller's text may go at once.
    void start(Routine routine, Component* owner, std::string_view name, double now,
               std::uint64_t frame);
    /// Resumes routines whose wait is over at `now` (frame `frame`), in start order.
    void resume(double now, std::uint64_t frame);
    /// Ends routines of `owner` (all of them, or only those started under `name`).
    void cancel(const Component* owner);
    void cancel(const Component* owner, std::string_view name);
    std::size_t waiting() const { return live_; }
    /// The game time the earliest timed wait, or countdown of frame waits, ends (`after` when none ends sooner).
    double nextWake(double after) const;
    /// Some routine waits for the next frame without saying when it ends.
    bool anyWaitsForFrame() const;

private:
    struct Entry {
        Routine::Handle handle{};
        Component* owner = nullptr;
        std::uint32_t name = 0;  // index into names_; 0 is no name
        double wakeTime = 0.0;
        std::uint64_t startFrame = 0;
        WaitKind wait = WaitKind::None;
        bool cancelled = false;
        bool running = false;
    };
    void arm(Entry& e, double now, std::uint64_t frame);
    void finish(Entry& e);
    void compact();
    /// The number of `name`, taken into the table if new; 0 for an empty name.
    std::uint32_t intern(std::string_view name);

    // Routine names are few and reused, so each is stored once and a start allocates nothing after the first.
    std::map<std::string, std::uint32_t, std::less<>> names_;

    std::vector<Entry> entries_;
    std::size_t live_ = 0;
    bool resuming_ = false;
};

}  // namespace wr
