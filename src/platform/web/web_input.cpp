/*
 * Turns browser events into a state the game polls. The static callbacks get the WebInput as their
 * user pointer and forward to its pointer, key, away and back methods; these update raw_, which
 * takeFrame copies out. Levels such as pointerHeld and the axes last from frame to frame, while
 * edges such as pointerDown are cleared after the copy. One pointer at a time, the mouse or the
 * finger in finger_, owns the input until it is released or the page goes away. The object must
 * not move or die while the callbacks are registered.
 */
#include "platform/web/web_input.h"

#include <emscripten/html5.h>

#include <cstring>

#include "platform/web/web_canvas.h"

namespace wr::web {
namespace {

// Returning true prevents the page's default: no scrolling, zooming or mouse emulation while steering.
EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto* in = static_cast<WebInput*>(user);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that are merely resting; the event is not about them.
        if (!t.isChanged) continue;
        const int id = static_cast<int>(t.identifier);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) in->pointerDown(t.targetX, t.targetY, true, id);
        else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) in->pointerMove(t.targetX, t.targetY, true, id);
        else if (type == EMSCRIPTEN_EVENT_TOUCHEND) in->pointerUp(t.targetX, t.targetY, true, id);
        else in->pointerUp(-1e6, -1e6, true, id);  // cancelled by the system: released over no button
    }
    return EM_TRUE;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto* in = static_cast<WebInput*>(user);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) in->pointerMove(e->targetX, e->targetY, false, 0);
    else if (e->button != 0) return EM_FALSE;
    else if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) in->pointerDown(e->targetX, e->targetY, false, 0);
    else in->pointerUp(e->targetX, e->targetY, false, 0);
    return EM_TRUE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    static_cast<WebInput*>(user)->key(e->code, type == EMSCRIPTEN_EVENT_KEYDOWN);
    return EM_FALSE;  // the page keeps its own shortcuts
}

EM_BOOL onFocus(int type, const EmscriptenFocusEvent*, void* user) {
    auto* in = static_cast<WebInput*>(user);
    if (type == EMSCRIPTEN_EVENT_BLUR) in->away();
    else in->back();
    return EM_FALSE;
}

// Hiding the page can bring a blur as well, so away() and with it onAway may run twice for one
// departure.
EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    auto* in = static_cast<WebInput*>(user);
    if (e->hidden) in->away();
    else in->back();
    return EM_FALSE;
}

}  // namespace

void WebInput::attach(const char* canvasSelector, const WebCanvas& canvas) {
    // Read at each use, so resizes are picked up; the canvas must outlive the callbacks.
    canvas_ = &canvas;
    emscripten_set_touchstart_callback(canvasSelector, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(canvasSelector, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(canvasSelector, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(canvasSelector, this, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(canvasSelector, this, EM_TRUE, onMouse);
    // Moves and releases outside the canvas still belong to a drag that started on it.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onFocus);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onFocus);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, onVisibility);
}

void WebInput::takeFrame(RawInput& out) {
    raw_.widthPx = canvas_ ? canvas_->widthPx() : 0;
    raw_.heightPx = canvas_ ? canvas_->heightPx() : 0;
    out = raw_;
    // Clearing waits for the copy, so a tap that starts and ends between two calls still shows:
    // pointerDown and pointerReleased true, pointerHeld false.
    raw_.pointerDown = raw_.pointerReleased = false;
    raw_.focusLost = raw_.focusGained = false;
    raw_.enteredBackground = raw_.enteredForeground = false;
    raw_.resized = false;
}

// Scales to buffer pixels and flips y to grow upwards: at ratio 2 with a height of 1600, (100, 50)
// becomes (200, 1500).
void WebInput::place(double x, double y) {
    const double ratio = canvas_ ? canvas_->pixelRatio() : 1.0;
    const double h = canvas_ ? canvas_->heightPx() : 0.0;
    raw_.pointerX = static_cast<float>(x * ratio);
    raw_.pointerY = static_cast<float>(h - y * ratio);
}

void WebInput::pointerDown(double x, double y, bool finger, int id) {
    if (mouseOwns_ || fingerOwns_) return;  // later fingers never take over the primary pointer
    (finger ? fingerOwns_ : mouseOwns_) = true;
    finger_ = id;
    place(x, y);
    raw_.pointerDown = true;
    raw_.pointerHeld = true;
}

void WebInput::pointerMove(double x, double y, bool finger, int id) {
    // A finger must own the pointer to move it. The mouse may also move it while nobody owns it,
    // which gives hovering without a button.
    if (finger ? (fingerOwns_ && id == finger_) : (mouseOwns_ || !fingerOwns_)) place(x, y);
}

void WebInput::pointerUp(double x, double y, bool finger, int id) {
    // Only the owner can release: a second finger lifting, or a mouseup whose press began off the
    // canvas, changes nothing.
    if (finger ? !(fingerOwns_ && id == finger_) : !mouseOwns_) return;
    place(x, y);
    if (!raw_.pointerHeld) return;
    raw_.pointerHeld = false;
    raw_.pointerReleased = true;
    mouseOwns_ = fingerOwns_ = false;
}

void WebInput::key(const char* code, bool down) {
    static const struct { const char* code; Key key; } kMap[] = {
        {"ArrowLeft", kLeft}, {"ArrowRight", kRight}, {"ArrowUp", kUp}, {"ArrowDown", kDown},
        {"KeyA", kA}, {"KeyD", kD}, {"KeyW", kW}, {"KeyS", kS}};
    for (const auto& m : kMap)
        if (std::strcmp(code, m.code) == 0) keys_[m.key] = down;
    // Opposite keys cancel to 0. Either key of a pair is enough, so letting go of A with ArrowLeft
    // still down keeps -1.
    const auto axis = [](bool neg, bool pos) { return (pos ? 1.0f : 0.0f) - (neg ? 1.0f : 0.0f); };
    raw_.horizontal = axis(keys_[kLeft] || keys_[kA], keys_[kRight] || keys_[kD]);
    raw_.vertical = axis(keys_[kDown] || keys_[kS], keys_[kUp] || keys_[kW]);
}

void WebInput::away() {
    raw_.focusLost = true;
    raw_.enteredBackground = true;
    // A keyup that happens while the page is away does not arrive, so a key left set here would go
    // on steering after the return.
    for (bool& k : keys_) k = false;
    raw_.horizontal = raw_.vertical = 0.0f;
    if (raw_.pointerHeld) {
        raw_.pointerHeld = false;
        raw_.pointerReleased = true;
    }
    mouseOwns_ = fingerOwns_ = false;
    if (onAway) onAway();
}

void WebInput::back() {
    raw_.focusGained = true;
    raw_.enteredForeground = true;
}

}  // namespace wr::web
