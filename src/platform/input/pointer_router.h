#pragma once
// Splits the window's primary pointer between UI buttons and the game's joystick, and feeds
// the key axes: a press that lands on a shown, interactable button only ever taps it.
#include <vector>

#include "platform/core/ref.h"
#include "platform/input/raw_input.h"
#include "platform/gfx/ui_layout.h"

namespace wr {
class Button;
class InputState;
class Scene;
class UiSystem;
}  // namespace wr

namespace wr {

/// Where the floating joystick is drawn: a ring where the finger went down, a knob at it.
struct JoystickView {
    bool visible = false;
    gfx::Vec2 origin;  ///< pixels, y up
    gfx::Vec2 knob;    ///< pixels, y up
};

class PointerRouter {
public:
    /// Feeds this frame's raw input: button presses to `ui` (tapped on release over the same
    /// button), everything else to `input`; `placed` is the layout the player saw last frame.
    void route(const RawInput& raw, const std::vector<gfx::PlacedWidget>& placed,
               InputState& input, UiSystem& ui);
    /// Lets go of whatever the pointer held (focus lost, a card covering the screen).
    void cancel(InputState& input);
    /// Shows the joystick for a pointer fed straight to the game (an input script, the bot),
    /// as a finger there would: call after the frame has sampled `input`.
    void followFedPointer(const InputState& input);

    const JoystickView& joystick() const { return joystick_; }
    Button* heldButton() const { return held_.get(); }

private:
    void press(const RawInput& raw, const std::vector<gfx::PlacedWidget>& placed, InputState& input);
    void release(const RawInput& raw, const std::vector<gfx::PlacedWidget>& placed,
                 InputState& input, UiSystem& ui);
    bool overHeld(const std::vector<gfx::PlacedWidget>& placed, float x, float y) const;

    Ref<Button> held_;
    bool driving_ = false;  // the pointer is the game's joystick
    bool fed_ = false;      // the joystick shown follows a pointer the window never saw
    JoystickView joystick_;
    float lastHorizontal_ = 0.0f;
    float lastVertical_ = 0.0f;
};

}  // namespace wr
