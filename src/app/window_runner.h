#pragma once
// The windowed game: an SDL window with GL ES 3.0, the presenter, sound, haptics and the
// app's life (pause in the background, clean quit), with the same run tools and end as headless.
#include <string>

#include "app/command_line.h"
#include "app/campaign_run.h"
#include "platform/gfx/presenter.h"
#include "platform/sdl/window.h"

namespace wr::app {

/// Folder of the shipped fonts for a level file (content/levels/x.json -> content/fonts).
std::string fontDirFor(const std::string& levelPath);
/// The packed glyph atlas to read for the fonts in `fontDir`: beside them, else the build's.
std::string atlasFor(const std::string& fontDir);

class WindowRunner {
public:
    WindowRunner() = default;
    WindowRunner(const WindowRunner&) = delete;
    WindowRunner& operator=(const WindowRunner&) = delete;
    ~WindowRunner();

    /// Opens the window and the presenter; false with a one-line reason (no display, no GL,
    /// no font) after which the caller runs headless.
    bool open(const Options& options, std::string* error);
    /// Plays until the window closes, a quit command, or --seconds; returns the exit status.
    int run(CampaignRun& campaign, const Options& options);

private:
    void close();

    sdl::Window window_;
    gfx::Presenter presenter_;
    bool presenterReady_ = false;
};

}  // namespace wr::app
