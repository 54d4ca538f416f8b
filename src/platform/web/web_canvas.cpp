#include "platform/web/web_canvas.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

// The page's #safe-area box is padded by env(safe-area-inset-*): its padding is the insets, CSS pixels.
EM_JS(double, wr_safe_inset, (int side), {
    var box = document.getElementById('safe-area');
    if (!box) return 0;
    var s = getComputedStyle(box);
    return parseFloat([s.paddingTop, s.paddingRight, s.paddingBottom, s.paddingLeft][side]) || 0;
});

namespace wr::web {

bool WebCanvas::open(const char* selector, std::string* error) {
    selector_ = selector;
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = false;
    attrs.depth = true;
    // No multisampled drawing buffer: at the page's density it would multisample every pixel of
    // the canvas; the presenter draws the scene within its pixel budget and scales it up.
    attrs.antialias = false;
    // Not kept between frames: keeping it costs a copy of every canvas pixel each frame. Page
    // screenshots read the composited frame, which is kept.
    attrs.preserveDrawingBuffer = false;
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    // WebGL 2's core is all the drawing uses: turning on every extension the browser offers
    // costs a slow phone's start tens of milliseconds.
    attrs.enableExtensionsByDefault = false;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx = emscripten_webgl_create_context(selector, &attrs);
    if (ctx <= 0) {
        if (error) *error = "this browser has no WebGL 2";
        return false;
    }
    emscripten_webgl_make_context_current(ctx);
    fitToPage();
    return true;
}

bool WebCanvas::fitToPage() {
    double cssW = 0.0, cssH = 0.0;
    emscripten_get_element_css_size(selector_.c_str(), &cssW, &cssH);
    ratio_ = emscripten_get_device_pixel_ratio();
    if (!(ratio_ > 0.0)) ratio_ = 1.0;
    const int w = std::max(1, static_cast<int>(std::lround(cssW * ratio_)));
    const int h = std::max(1, static_cast<int>(std::lround(cssH * ratio_)));
    if (w == width_ && h == height_) return false;
    width_ = w;
    height_ = h;
    emscripten_set_canvas_element_size(selector_.c_str(), w, h);
    return true;
}

gfx::DisplayInfo WebCanvas::display() const {
    gfx::DisplayInfo d;
    d.pixelsPerPoint = static_cast<float>(ratio_);
    d.insetTop = static_cast<float>(wr_safe_inset(0) * ratio_);
    d.insetRight = static_cast<float>(wr_safe_inset(1) * ratio_);
    d.insetBottom = static_cast<float>(wr_safe_inset(2) * ratio_);
    d.insetLeft = static_cast<float>(wr_safe_inset(3) * ratio_);
    return d;
}

}  // namespace wr::web
