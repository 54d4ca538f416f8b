/*
 * Keeps running totals while frames are drawn and divides only when printing. The clear-only
 * baseline has its own total and count.
 */
#include "app/frame_stats.h"

#include <cstdio>

namespace wr::app {

void FrameStats::add(double game, double present, const gfx::RenderStats& s) {
    if (++frames == 1) return;
    gameSeconds += game;
    presentSeconds += present;
    drawCalls += s.drawCalls;
    triangles += static_cast<double>(s.triangles);
}

void FrameStats::addClearOnly(double seconds) {
    clearSeconds += seconds;
    ++clearFrames;
}

void FrameStats::print() const {
    // The first frame is counted but not summed, so three frames divide by 2. With none or one the
    // divisor stays 1 and the averages print as 0.
    const double n = frames > 1 ? static_cast<double>(frames - 1) : 1.0;
    const double c = clearFrames > 0 ? static_cast<double>(clearFrames) : 1.0;
    std::printf("stats: %dx%d, %lld frames: %.1f draw calls, %.0f triangles per frame; "
                "CPU per frame: presenter %.2f ms, clear-only %.2f ms, game %.3f ms\n",
                widthPx, heightPx, frames, drawCalls / n, triangles / n, presentSeconds / n * 1000.0,
                clearSeconds / c * 1000.0, gameSeconds / n * 1000.0);
}

}  // namespace wr::app
