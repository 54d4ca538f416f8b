#pragma once
// --screenshot FILE --at T: the first frame drawn at or after T seconds of game time is saved
// as a PNG, between drawing it and showing it.
#include <optional>
#include <string>

#include "app/command_line.h"
#include "platform/engine/engine.h"

namespace wr::app {

class ScreenshotAt {
public:
    explicit ScreenshotAt(const Options& options) : path_(options.screenshot), at_(options.screenshotAt) {}

    /// After drawing, before the swap. False once the file could not be written (said in one
    /// line): the run ends there and exits 2.
    bool afterDraw(const Engine& engine, int widthPx, int heightPx);
    /// The run ended before its time came: that time; otherwise nothing.
    std::optional<double> missed() const { return taken_ ? std::nullopt : at_; }
    /// The picture is saved.
    bool taken() const { return taken_; }

private:
    std::string path_;
    std::optional<double> at_;
    bool taken_ = false;
};

}  // namespace wr::app
