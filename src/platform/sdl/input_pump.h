#pragma once
// Turns SDL events into RawInput: one primary pointer, two key axes, window and app changes.
#include <SDL.h>

#include "platform/input/raw_input.h"

namespace wr::sdl {

class Window;

/// How SDL coordinates map to drawable pixels.
struct ViewMetrics {
    int windowWidth = 0;   ///< points, SDL's mouse unit
    int windowHeight = 0;
    int drawableWidth = 0; ///< pixels
    int drawableHeight = 0;
};

class InputPump {
public:
    /// Clears last frame's one-shot flags, then reads every pending SDL event into `input`.
    void pump(const Window& window, RawInput& input);

    /// Clears the flags that only last one frame (down, released, focus, resize...).
    void beginFrame(RawInput& input) const;
    /// Applies one event; public so tests can feed made-up events.
    void apply(const SDL_Event& event, const ViewMetrics& view, RawInput& input);

private:
    enum Key { kLeft, kRight, kUp, kDown, kA, kD, kW, kS, kKeyCount };

    void setPointer(float xPx, float yDownPx, const ViewMetrics& view, RawInput& input) const;
    void pressPointer(RawInput& input);
    void releasePointer(RawInput& input);
    void updateAxes(RawInput& input) const;

    bool keys_[kKeyCount] = {};
    bool mouseOwnsPointer_ = false;
    bool fingerOwnsPointer_ = false;
    SDL_FingerID finger_ = 0;
};

}  // namespace wr::sdl
