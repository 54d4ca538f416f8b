/*
 * Holds suspended coroutines in start order and resumes them as their waits end. A routine's wait
 * is copied from its promise into its entry by arm(), at the start and again after each resume
 * that leaves it suspended. An entry with a null handle is finished; compact() drops such entries,
 * but not during a resume pass, which walks the vector by index.
 */
#include "platform/core/routine_scheduler.h"

#include <algorithm>

#include "platform/core/time.h"

namespace wr {

RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : entries_)
        if (e.handle) e.handle.destroy();
}

void RoutineScheduler::arm(Entry& e, double now, std::uint64_t frame) {
    auto& p = e.handle.promise();
    e.wait = p.wait;
    // A seconds wait of 1.2 armed at time 10 wakes at 11.2. A frame wait stores its own end
    // instead, or -1 when it has none, and the sign is what nextWake() and anyWaitsForFrame() tell
    // them apart by.
    e.wakeTime = p.wait == WaitKind::Frame ? p.until : now + p.seconds;
    e.startFrame = frame;
}

void RoutineScheduler::finish(Entry& e) {
    if (e.handle) e.handle.destroy();
    e.handle = {};
    --live_;
}

void RoutineScheduler::start(Routine routine, Component* owner, std::string_view name,
                             double now, std::uint64_t frame) {
    if (routine.done()) return;  // it ended before its first wait; the Routine frees it
    Entry e;
    e.handle = routine.release();
    e.owner = owner;
    e.name = intern(name);
    arm(e, now, frame);
    entries_.push_back(e);
    ++live_;
}

// `after` is the upper bound: with wakes at 3 and 7, nextWake(5) gives 3 and nextWake(2) gives 2.
double RoutineScheduler::nextWake(double after) const {
    double soonest = after;
    for (const Entry& e : entries_)
        if (e.handle && !e.cancelled && e.wakeTime < soonest && (e.wait == WaitKind::Seconds || (e.wait == WaitKind::Frame && e.wakeTime >= 0.0)))
            soonest = e.wakeTime;
    return soonest;
}

bool RoutineScheduler::anyWaitsForFrame() const {
    for (const Entry& e : entries_)
        if (e.handle && !e.cancelled && e.wait == WaitKind::Frame && e.wakeTime < 0.0) return true;
    return false;
}

void RoutineScheduler::resume(double now, std::uint64_t frame) {
    resuming_ = true;
    // Routines started while resuming wait at least until the next frame: index by count.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!entries_[i].handle || entries_[i].cancelled) continue;
        {
            const Entry& e = entries_[i];
            // A routine is not resumed in the frame that armed it, so even a wait of 0 seconds
            // lasts until a later frame.
            if (frame <= e.startFrame) continue;
            if (e.wait == WaitKind::Seconds && now + GameTime::kTolerance < e.wakeTime) continue;
        }
        Routine::Handle h = entries_[i].handle;
        entries_[i].running = true;
        h.resume();
        // The vector may have grown while the routine ran; index again.
        Entry& e = entries_[i];
        e.running = false;
        // A routine cancelled during its own run was only flagged, since a running coroutine must
        // not be destroyed; it is suspended now and can be freed.
        if (h.done() || e.cancelled) finish(e);
        else arm(e, now, frame);
    }
    resuming_ = false;
    compact();
}

void RoutineScheduler::cancel(const Component* owner) {
    for (Entry& e : entries_) {
        if (!e.handle || e.owner != owner || e.cancelled) continue;
        e.cancelled = true;
        if (!e.running) finish(e);  // a running routine is freed when it next suspends
    }
    if (!resuming_) compact();
}

void RoutineScheduler::cancel(const Component* owner, std::string_view name) {
    const auto it = names_.find(name);
    // An empty name maps to 0 and so picks the owner's unnamed routines.
    const std::uint32_t id = name.empty() ? 0 : it == names_.end() ? UINT32_MAX : it->second;
    if (id == UINT32_MAX) return;  // never started under that name
    for (Entry& e : entries_) {
        if (!e.handle || e.owner != owner || e.cancelled || e.name != id) continue;
        e.cancelled = true;
        if (!e.running) finish(e);
    }
    if (!resuming_) compact();
}

std::uint32_t RoutineScheduler::intern(std::string_view name) {
    if (name.empty()) return 0;
    const auto it = names_.find(name);
    if (it != names_.end()) return it->second;
    // Numbers start at 1 because 0 means no name; names are not removed, so the size gives a fresh
    // number.
    const auto id = static_cast<std::uint32_t>(names_.size() + 1);
    names_.emplace(std::string(name), id);
    return id;
}

void RoutineScheduler::compact() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const Entry& e) { return !e.handle; }),
                   entries_.end());
}

}  // namespace wr
