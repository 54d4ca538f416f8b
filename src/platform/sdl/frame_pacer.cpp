/*
 * Measures frame times with SDL's performance counter and holds the loop to a target rate. tick()
 * stores the moment that waitForNextFrame() counts from, so the wait returns at once until tick()
 * has run.
 */
#include "platform/sdl/frame_pacer.h"

#include <SDL.h>

namespace wr::sdl {

double FramePacer::now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

double FramePacer::tick() {
    const double t = now();
    const double dt = last_ < 0.0 ? 1.0 / 60.0 : t - last_;
    last_ = t;
    return dt;
}

void FramePacer::waitForNextFrame(int targetFps) const {
    if (last_ < 0.0) return;
    const double frame = 1.0 / (targetFps > 0 ? targetFps : 60);
    const double deadline = last_ + frame;
    // Sleep most of the wait, then spin the last millisecond: SDL_Delay overshoots.
    for (double t = now(); t < deadline; t = now()) {
        const double left = deadline - t;
        // With 10 ms left this sleeps about 9; at 2 ms or less the loop only polls the clock.
        if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
    }
}

}  // namespace wr::sdl
