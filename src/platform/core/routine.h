#pragma once
// Timed routines: C++20 coroutines that wait in game seconds or single frames.
// A routine runs at once up to its first wait; the scheduler resumes it after the frame
// steps of the frame in which its wait is over.
#include <exception>
#include <utility>

#include "platform/core/coroutine.h"
#include "platform/core/routine_frames.h"

namespace wr {

enum class WaitKind { None, Seconds, Frame };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double seconds = 0.0;
        double until = -1.0;  // a frame wait's own end in game time, when it has one

        Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
        co::suspend_never initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }

        static void* operator new(std::size_t bytes) { return routine_frames::allocate(bytes); }
        static void operator delete(void* frame, std::size_t bytes) { routine_frames::release(frame, bytes); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    /// Hands the coroutine over to the scheduler.
    Handle release() { return std::exchange(handle_, {}); }
    bool done() const { return !handle_ || handle_.done(); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_{};
};

/// `co_await WaitSeconds(1.2f)`: resume once 1.2 s of game time have passed (at least one frame).
struct WaitSeconds {
    double seconds = 0.0;
    explicit WaitSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::Seconds;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};

/// `co_await WaitFrame()`: resume in the next frame. `WaitFrame(until)`: the same, from a
/// countdown that ends at game time `until` and needs no frame of its own before then (a fast
/// run may take long frames up to it).
struct WaitFrame {
    double until = -1.0;
    WaitFrame() = default;
    explicit WaitFrame(double end) : until(end) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::Frame;
        h.promise().seconds = 0.0;
        h.promise().until = until;
    }
    void await_resume() const noexcept {}
};

}  // namespace wr
