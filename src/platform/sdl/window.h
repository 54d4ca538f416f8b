#pragma once
// The game window with its OpenGL ES 3.0 context.
#include <string>

struct SDL_Window;

namespace wr::sdl {

struct WindowConfig {
    std::string title = "Ward Round";
    int width = 1280;      ///< window points (equal to pixels unless the screen is high-DPI)
    int height = 720;
    bool resizable = true;
    bool vsync = true;     ///< asked for; silently missing on drivers without it
    bool hidden = false;   ///< for tools and tests that only read pixels back
};

class Window {
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    /// Opens the window and makes its ES 3.0 context current; false with a one-line `error`.
    bool open(const WindowConfig& config, std::string* error);
    /// Destroys the context and the window (free GL objects before this).
    void close();
    bool isOpen() const { return window_ != nullptr; }

    /// Shows the frame drawn since the last swap.
    void swap();

    /// Size of the GL drawable in pixels (larger than the window on high-DPI screens).
    int drawableWidth() const;
    int drawableHeight() const;
    /// Size of the window in points, the unit of SDL's mouse coordinates.
    int windowWidth() const;
    int windowHeight() const;

    /// GL_VERSION and GL_RENDERER of the context, for the log.
    std::string glDescription() const;
    SDL_Window* handle() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

/// Whether a GL ES 3.0 window can be opened here (tries a hidden 16 x 16 one);
/// false with a one-line reason when there is no display or no GL.
bool probeGlWindow(std::string* error);

}  // namespace wr::sdl
