#pragma once
// Things that come into the world pop in: an item landing on a stack, a bought bed, a patient
// spawned at the door grow from nothing with a small overshoot; a few marked ones pop away
// when hidden, swelling a little and shrinking to nothing. Drawing only.
#include <cstdint>
#include <vector>

#include "platform/core/handle.h"

namespace wr::gfx {

class AppearPops {
public:
    static constexpr float kSeconds = 0.25f;

    /// Starts a frame at `seconds` on a steady clock; objects seen on the first frame never pop.
    void beginFrame(double seconds);
    /// Marks `o` drawn this frame; true if it was not drawn last frame (new or shown again).
    bool seen(ObjectHandle o);
    /// Makes `o` pop from now.
    void start(ObjectHandle o);
    /// Its size now, 0..1 with an overshoot; 1 when it is not popping.
    float scale(ObjectHandle o) const;
    /// For `o`, hidden this frame: its size while it pops away (swells, then shrinks), 0 once
    /// gone or when it was not drawn just before it was hidden.
    float vanishing(ObjectHandle o);
    bool firstFrame() const { return frame_ <= 1; }

private:
    struct Track {
        ObjectHandle handle;
        std::uint64_t seenFrame = 0;
        double since = -1e9;
        double goneSince = -1e9;  // when it was first found hidden after being drawn
    };
    Track& track(ObjectHandle o);

    std::vector<Track> tracks_;  // by object index; grows only when a new index appears
    std::uint64_t frame_ = 0;
    double now_ = 0.0;
};

}  // namespace wr::gfx
