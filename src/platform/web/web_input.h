#pragma once
// Touch, mouse, key, focus and page-visibility callbacks of the page into the RawInput the
// desktop's event pump fills: one primary pointer (first finger or left button), two key axes.
#include <functional>

#include "platform/input/raw_input.h"

namespace wr::web {

class WebCanvas;

class WebInput {
public:
    /// Registers the callbacks on the canvas (pointer) and the window (keys, focus, visibility).
    void attach(const char* canvasSelector, const WebCanvas& canvas);
    /// Hands over what arrived since the last call, then clears the one-frame flags.
    void takeFrame(RawInput& out);
    /// Called at once when the page is hidden or loses focus: no animation frame may follow.
    std::function<void()> onAway;

    // Called from the callbacks; positions are CSS pixels from the canvas's top-left.
    void pointerDown(double x, double y, bool finger, int id);
    void pointerMove(double x, double y, bool finger, int id);
    void pointerUp(double x, double y, bool finger, int id);
    void key(const char* code, bool down);
    void away();
    void back();

private:
    void place(double x, double y);

    enum Key { kLeft, kRight, kUp, kDown, kA, kD, kW, kS, kKeyCount };
    const WebCanvas* canvas_ = nullptr;
    RawInput raw_;
    bool keys_[kKeyCount] = {};
    bool mouseOwns_ = false, fingerOwns_ = false;
    int finger_ = -1;
};

}  // namespace wr::web
