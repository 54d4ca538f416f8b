#pragma once
// What the player's hands do, sampled once at the start of every frame: the two raw axes
// and the primary pointer (first finger or left mouse button). Screen pixels, x right, y up.
#include <functional>
#include <string_view>

#include "platform/math/vec3.h"

namespace wr {

/// One thing fed into the input state (axes carry their value in x).
enum class FedKind { Press, Move, Release, Horizontal, Vertical };

class InputState {
public:
    // Feeding side (input script or window events), between frames.
    void setAxis(std::string_view axis, float value);
    void pointerPress(float x, float y);
    void pointerMove(float x, float y);
    void pointerRelease();

    /// Turns what was fed since the last frame into this frame's events.
    void sample();

    // Reading side (behaviours), constant for the whole frame.
    /// Raw value of "Horizontal" or "Vertical" in -1..1; 0 for any other name.
    float axisRaw(std::string_view axis) const;
    bool pointerDown() const { return down_; }        ///< pressed during this frame
    bool pointerHeld() const { return held_; }        ///< pressed now
    bool pointerReleased() const { return released_; } ///< let go during this frame
    /// Pointer position in screen pixels (z = 0).
    Vec3 pointerPosition() const { return {x_, y_, 0.0f}; }

    /// Told of every feed that changes something, after clamping, whoever fed it (a
    /// recording listens here).
    std::function<void(FedKind kind, float x, float y)> onFed;

    /// Screen size in pixels (headless: 1280 x 720).
    float screenWidth = 1280.0f;
    float screenHeight = 720.0f;

private:
    float horizontal_ = 0.0f, vertical_ = 0.0f;
    bool physicalHeld_ = false;
    bool pressedSinceSample_ = false;
    bool releasedSinceSample_ = false;
    float fedX_ = 0.0f, fedY_ = 0.0f;

    bool down_ = false, held_ = false, released_ = false;
    float x_ = 0.0f, y_ = 0.0f;
};

}  // namespace wr
