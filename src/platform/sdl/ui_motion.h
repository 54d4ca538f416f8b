#pragma once
// Presentation-only motion on the placed widgets: a group that comes on screen (a dialog, the
// drop button, a banner) pops in from its anchor, and a label whose text changes (the money
// counter, a pad's price counting down) bumps. Changes where widgets are drawn, never the game.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sdl/ui_layout.h"

namespace wr::gfx {

class UiMotion {
public:
    static constexpr float kPopSeconds = 0.22f;
    static constexpr float kPopFrom = 0.6f;   ///< size a popping group starts at
    static constexpr float kBumpSeconds = 0.2f;
    static constexpr float kBumpGrowth = 0.25f;  ///< a bumping label's extra size at its peak

    static constexpr float kRiseSeconds = 0.9f;
    static constexpr float kRisePixels = 70.0f;  ///< at scale 1
    static constexpr int kMaxRises = 4;

    /// A "+25" floating up from a counter that went up.
    struct Rise {
        Rect from;
        int amount = 0;
        double since = -1e9;
        float scale = 1.0f;
    };

    /// Moves and scales `placed` for the frame at `seconds` (a steady clock); the first call
    /// only learns what is there, so nothing pops at start-up.
    void apply(std::vector<PlacedWidget>& placed, double seconds);
    /// Draws the rises still in the air.
    void drawRises(UiBatch& batch, double seconds) const;

private:
    struct Track {
        ObjectHandle handle;
        std::uint64_t seenFrame = 0;
        double shownAt = -1e9;
        std::size_t textHash = 0;
        double changedAt = -1e9;
        long long number = 0;
        bool hasNumber = false;
    };
    Track& track(ObjectHandle h);

    std::vector<Track> tracks_;  // by object index; grows only when a new index appears
    std::uint64_t frame_ = 0;
    Rise rises_[kMaxRises];
    int nextRise_ = 0;
};

}  // namespace wr::gfx
