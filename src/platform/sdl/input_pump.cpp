/*
 * Drains SDL's event queue into one RawInput per frame. Mouse and touch share a single pointer:
 * whichever presses first owns it until release, and the other is ignored meanwhile. Key events
 * update a table of held keys from which both axes are recomputed. One-shot flags are cleared at
 * the start of each pump, while held state stays in the pump and in the caller's RawInput, so the
 * same RawInput should be passed every frame.
 */
#include "platform/sdl/input_pump.h"

#include "platform/sdl/window.h"

namespace wr::sdl {

void InputPump::pump(const Window& window, RawInput& input) {
    beginFrame(input);
    const ViewMetrics view{window.windowWidth(), window.windowHeight(), window.drawableWidth(),
                           window.drawableHeight()};
    SDL_Event event;
    while (SDL_PollEvent(&event)) apply(event, view, input);
    // The size is asked of the window again after the events, replacing what a resize event wrote
    // from the metrics taken before the loop.
    input.widthPx = window.drawableWidth();
    input.heightPx = window.drawableHeight();
}

// The pointer position, pointerHeld, the axes and quitRequested are left alone: they carry over
// from frame to frame, and a quit request is not withdrawn here.
void InputPump::beginFrame(RawInput& input) const {
    input.pointerDown = false;
    input.pointerReleased = false;
    input.focusLost = false;
    input.focusGained = false;
    input.enteredBackground = false;
    input.enteredForeground = false;
    input.resized = false;
    input.escapePressed = false;
}

void InputPump::setPointer(float xPx, float yDownPx, const ViewMetrics& view,
                           RawInput& input) const {
    input.pointerX = xPx;
    // SDL measures y downwards and RawInput upwards: on a drawable 720 pixels high, 100 from the
    // top becomes 620.
    input.pointerY = static_cast<float>(view.drawableHeight) - yDownPx;
}

void InputPump::pressPointer(RawInput& input) {
    input.pointerDown = true;
    input.pointerHeld = true;
}

void InputPump::releasePointer(RawInput& input) {
    // Without a held pointer nothing is reported, so focus loss and backgrounding can call this
    // freely without producing a false release. A press and release within one frame leave
    // pointerDown and pointerReleased both set, with pointerHeld false.
    if (!input.pointerHeld) return;
    input.pointerHeld = false;
    input.pointerReleased = true;
    mouseOwnsPointer_ = false;
    fingerOwnsPointer_ = false;
}

void InputPump::updateAxes(RawInput& input) const {
    // Opposite keys held together cancel to 0; an arrow and its letter key together still give 1,
    // not 2.
    const auto axis = [](bool negative, bool positive) {
        return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
    };
    input.horizontal = axis(keys_[kLeft] || keys_[kA], keys_[kRight] || keys_[kD]);
    input.vertical = axis(keys_[kDown] || keys_[kS], keys_[kUp] || keys_[kW]);
}

void InputPump::apply(const SDL_Event& event, const ViewMetrics& view, RawInput& input) {
    // Mouse coordinates are window points; high-DPI drawables have more pixels than points.
    const float sx = view.windowWidth > 0
                         ? static_cast<float>(view.drawableWidth) / view.windowWidth : 1.0f;
    // A window 360 points high with a 720-pixel drawable gives 2. A zero height falls back to 1
    // instead of dividing by zero.
    const float sy = view.windowHeight > 0
                         ? static_cast<float>(view.drawableHeight) / view.windowHeight : 1.0f;
    const bool pointerFree = !mouseOwnsPointer_ && !fingerOwnsPointer_;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also send mouse events made from touches, marked SDL_TOUCH_MOUSEID. They are
            // skipped because the finger cases already handle the same touch.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            if (!pointerFree) break;
            mouseOwnsPointer_ = true;
            setPointer(event.button.x * sx, event.button.y * sy, view, input);
            pressPointer(input);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            // A button-up whose press was refused, because a finger had the pointer, must not end
            // that finger's press.
            if (!mouseOwnsPointer_) break;
            setPointer(event.button.x * sx, event.button.y * sy, view, input);
            releasePointer(input);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            // With no owner the mouse still moves the pointer, so hovering works; while a finger
            // owns it, mouse motion is dropped.
            if (mouseOwnsPointer_ || pointerFree) setPointer(event.motion.x * sx, event.motion.y * sy, view, input);
            break;
        case SDL_FINGERDOWN:
            if (!pointerFree) break;  // later fingers never take over the primary pointer
            fingerOwnsPointer_ = true;
            finger_ = event.tfinger.fingerId;
            // Finger coordinates are fractions of the window, so they are multiplied by the
            // drawable size directly, without sx and sy.
            setPointer(event.tfinger.x * view.drawableWidth, event.tfinger.y * view.drawableHeight,
                       view, input);
            pressPointer(input);
            break;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // Only the finger that started the press may move or end it; others are told apart by
            // their id.
            if (!fingerOwnsPointer_ || event.tfinger.fingerId != finger_) break;
            setPointer(event.tfinger.x * view.drawableWidth, event.tfinger.y * view.drawableHeight,
                       view, input);
            // The position is set first, so the release is reported where the finger lifted.
            if (event.type == SDL_FINGERUP) releasePointer(input);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = event.type == SDL_KEYDOWN;
            switch (event.key.keysym.scancode) {
                case SDL_SCANCODE_LEFT: keys_[kLeft] = down; break;
                case SDL_SCANCODE_RIGHT: keys_[kRight] = down; break;
                case SDL_SCANCODE_UP: keys_[kUp] = down; break;
                case SDL_SCANCODE_DOWN: keys_[kDown] = down; break;
                case SDL_SCANCODE_A: keys_[kA] = down; break;
                case SDL_SCANCODE_D: keys_[kD] = down; break;
                case SDL_SCANCODE_W: keys_[kW] = down; break;
                case SDL_SCANCODE_S: keys_[kS] = down; break;
                // Or-ing keeps the press when key-down and key-up arrive in the same frame;
                // beginFrame clears it.
                case SDL_SCANCODE_ESCAPE: input.escapePressed = input.escapePressed || down; break;
                default: break;
            }
            updateAxes(input);
            break;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                input.focusLost = true;
                // Key-up and button-up events go to the other window now: let go of everything.
                for (bool& k : keys_) k = false;
                // The axes are derived from keys_, so without this they would keep their old
                // values after the keys are cleared.
                updateAxes(input);
                releasePointer(input);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                input.focusGained = true;
            } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                input.resized = true;
                input.widthPx = view.drawableWidth;
                input.heightPx = view.drawableHeight;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            // Both events may arrive for one switch to the background; the second finds the
            // pointer already released and changes nothing more there.
            input.enteredBackground = true;
            releasePointer(input);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            input.enteredForeground = true;
            break;
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            input.quitRequested = true;
            break;
        default:
            break;
    }
}

}  // namespace wr::sdl
