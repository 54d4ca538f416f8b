#pragma once
// What the window saw this frame, as plain data: the frame loop samples it, tests fake it.

namespace wr {

struct RawInput {
    // Primary pointer: the first finger on the screen, or the left mouse button.
    bool pointerDown = false;      ///< went down this frame
    bool pointerHeld = false;      ///< is down at the end of this frame
    bool pointerReleased = false;  ///< came up this frame
    float pointerX = 0.0f;         ///< drawable pixels from the left edge
    float pointerY = 0.0f;         ///< drawable pixels from the bottom edge (y up)

    float horizontal = 0.0f;  ///< -1 (left / A) .. 1 (right / D)
    float vertical = 0.0f;    ///< -1 (down / S) .. 1 (up / W)

    bool focusLost = false;          ///< this frame
    bool focusGained = false;        ///< this frame
    bool enteredBackground = false;  ///< this frame: the app went behind others (flush saves now)
    bool enteredForeground = false;  ///< this frame
    bool quitRequested = false;      ///< stays true once asked
    bool escapePressed = false;      ///< this frame (a replay quits on it; the game ignores it)
    bool resized = false;            ///< this frame; the new size is below
    int widthPx = 0;                 ///< drawable size in pixels
    int heightPx = 0;
};

}  // namespace wr
