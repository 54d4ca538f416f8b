#pragma once
// Presentation-only motion on the placed widgets: a group that comes on screen (a dialog, the
// drop button, a banner) pops in from its anchor, a label whose text changes (the money
// counter, a pad's price counting down) bumps, a counter counts up to its new number and a
// button asked to shake shakes. Changes where widgets are drawn, never the game.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gfx/ui_counter.h"
#include "platform/gfx/ui_layout.h"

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
    static constexpr float kCoinSeconds = 0.45f;  ///< a coin's flight into the counter
    static constexpr float kShakeSeconds = 0.45f;
    static constexpr float kShakePixels = 12.0f;  ///< at scale 1, its first swing

    /// How far a button shaken `t` seconds ago is pushed sideways, at scale 1: swings that
    /// die away, 0 from kShakeSeconds on.
    static float shakeOffset(float t);

    /// Where a coin flying from `from` into `to` is at `t` in 0..1: it leaves with a hop and
    /// lands exactly on `to`.
    static Vec2 coinFlight(Vec2 from, Vec2 to, float t);

    /// A "+25" floating up from a label that went up (a counter shows its own gain: only the coin flies).
    struct Rise {
        Rect from;
        int amount = 0;
        double since = -1e9;
        float scale = 1.0f;
        bool coinOnly = false;
    };

    /// Moves and scales `placed` for the frame at `seconds` (a steady clock); the first call
    /// only learns what is there, so nothing pops at start-up.
    void apply(std::vector<PlacedWidget>& placed, double seconds);
    /// Draws the rises still in the air, each led by a coin flying into its counter from the
    /// middle of a `widthPx` x `heightPx` screen, where the follow camera keeps the player.
    void drawRises(UiBatch& batch, double seconds, float widthPx = 0.0f, float heightPx = 0.0f) const;
    /// What the counter-style label on `object` shows as of the last apply; null for any other.
    const CounterFrame* counter(ObjectHandle object) const;

private:
    struct Track {
        ObjectHandle handle;
        std::uint64_t seenFrame = 0;
        double shownAt = -1e9;
        std::size_t textHash = 0;
        double changedAt = -1e9;
        long long number = 0;
        bool hasNumber = false;
        unsigned shakes = 0;
        double shakenAt = -1e9;
        CounterRoll roll;
        CounterFrame frame;
        bool counter = false;
    };
    Track& track(ObjectHandle h);
    void shakeButtons(std::vector<PlacedWidget>& placed, double now, bool learning);

    std::vector<Track> tracks_;  // by object index; grows only when a new index appears
    std::uint64_t frame_ = 0;
    Rise rises_[kMaxRises];
    int nextRise_ = 0;
};

}  // namespace wr::gfx
