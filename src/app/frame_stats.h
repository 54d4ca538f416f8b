#pragma once
// --stats: what a drawn frame costs, averaged over the run and printed at its end. The first
// frame builds the shaders and is left out.
#include "platform/gfx/draw_list.h"

namespace wr::app {

struct FrameStats {
    long long frames = 0;
    double presentSeconds = 0.0, gameSeconds = 0.0, clearSeconds = 0.0;
    long long clearFrames = 0;
    double drawCalls = 0.0, triangles = 0.0;
    int widthPx = 0, heightPx = 0;  ///< the drawable the frames went to

    /// After a frame is drawn and the GL has finished: its game and presenter CPU seconds.
    void add(double game, double present, const gfx::RenderStats& s);
    /// One frame with nothing but the clear, the baseline the presenter is read against.
    void addClearOnly(double seconds);
    /// The "stats: ..." line.
    void print() const;
};

}  // namespace wr::app
