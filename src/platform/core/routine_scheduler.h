#pragma once
// Keeps the timed routines that are waiting and resumes them when their wait is over.
#include <cstdint>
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
    /// current frame number.
    void start(Routine routine, Component* owner, std::string_view name, double now,
               std::uint64_t frame);
    /// Resumes routines whose wait is over at `now` (frame `frame`), in start order.
    void resume(double now, std::uint64_t frame);
    /// Ends routines of `owner` (all of them, or only those started under `name`).
    void cancel(const Component* owner);
    void cancel(const Component* owner, std::string_view name);
    std::size_t waiting() const { return live_; }

private:
    struct Entry {
        Routine::Handle handle{};
        Component* owner = nullptr;
        std::string_view name;  // names are string literals of the game's code
        double wakeTime = 0.0;
        std::uint64_t startFrame = 0;
        WaitKind wait = WaitKind::None;
        bool cancelled = false;
        bool running = false;
    };
    void arm(Entry& e, double now, std::uint64_t frame);
    void finish(Entry& e);
    void compact();

    std::vector<Entry> entries_;
    std::size_t live_ = 0;
    bool resuming_ = false;
};

}  // namespace wr
