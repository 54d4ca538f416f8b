/*
 * Owns one SDL window and its GL context as a pair: after open() both exist, or neither does. Each
 * successful start of the SDL subsystems is matched by one quit, made in close() or on the failure
 * path that needed it. The size queries return 0 and swap() does nothing while no window is open.
 */
#include "platform/sdl/window.h"

#include <SDL.h>
#include <GLES3/gl3.h>

namespace wr::sdl {

Window::~Window() { close(); }

bool Window::open(const WindowConfig& config, std::string* error) {
    // Reopening an open window first tears down the old one, which keeps the subsystem count
    // balanced.
    close();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = std::string("no display available: ") + SDL_GetError();
        return false;
    }
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before both.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // Mouse and touch stay apart: the input pump picks the primary pointer itself.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, config.width, config.height, flags);
    if (window_ == nullptr) {
        // The message is built before the cleanup calls, which could replace SDL's last error.
        if (error) *error = std::string("cannot open a GL window: ") + SDL_GetError();
        // With window_ still null, close() would return early, so the subsystems are released
        // here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        if (error) *error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Interval -1 asks for adaptive sync, which swaps late frames at once; drivers that refuse it
    // get ordinary sync.
    if (config.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!config.vsync) SDL_GL_SetSwapInterval(0);
    return true;
}

void Window::close() {
    // Makes a second close, or the destructor after an explicit one, do nothing.
    if (window_ == nullptr) return;
    // The context goes before the window it was created for.
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    // At a display scale of 2, a window 1280 points wide gives 2560 here.
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

int Window::windowWidth() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int Window::windowHeight() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return h;
}

std::string Window::glDescription() const {
    if (window_ == nullptr) return "no GL context";
    // glGetString needs a current context and can return null, hence the "?" fallbacks.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
}

bool probeGlWindow(std::string* error) {
    WindowConfig config;
    config.width = 16;
    config.height = 16;
    config.hidden = true;
    config.vsync = false;
    Window probe;
    // The probe's destructor closes the window on return, so only the answer and the error text
    // remain.
    return probe.open(config, error);
}

}  // namespace wr::sdl
