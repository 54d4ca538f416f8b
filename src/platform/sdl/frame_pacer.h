#pragma once
// Real frame durations and the frame-rate cap (vsync may be missing or only claimed).

namespace wr::sdl {

class FramePacer {
public:
    /// Real seconds on a monotonic clock.
    static double now();

    /// Real seconds since the previous call; the first call returns 1/60.
    double tick();
    /// Sleeps until 1/targetFps after the last tick (targetFps <= 0 means 60).
    void waitForNextFrame(int targetFps) const;

private:
    double last_ = -1.0;
};

}  // namespace wr::sdl
