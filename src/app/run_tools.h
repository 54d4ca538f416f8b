#pragma once
// The tools any run can carry, whichever loop plays its frames: the input script (with the
// dumps it asks for) and the autoplay bot before a frame, the run's length after it, and the
// final state dump at its end. The loop calls the hooks; the tools never call the loop.
#include <string>

#include "app/bot/autoplay.h"
#include "app/command_line.h"
#include "app/game_session.h"
#include "app/run_end.h"
#include "app/run_script.h"

namespace wr::app {

/// The frame of a run that must repeat itself (headless, --seconds, --screenshot): the same
/// frames give the same game.
inline constexpr double kFixedFrameSeconds = 1.0 / 60.0;

class RunTools {
public:
    /// Reads the input script; `lengthSeconds` is how much game time the run plays when
    /// --seconds does not say (HUGE_VAL: until something else ends it). On a bad script prints
    /// one line and returns false: the run exits 2 before it starts.
    bool load(const Options& options, double lengthSeconds);

    /// Before a frame: the script's due commands, then the bot's input. False once the script
    /// has quit, and the run ends without that frame.
    bool beforeFrame(GameSession& session);
    /// After a frame (or before one, for a loop that may play none): the run has played its length.
    bool timeUp(const Engine& engine) const;
    /// The run loaded its next level: the bot starts reading the new scene.
    void sceneChanged() { autoplay_.sceneChanged(); }

    /// After the last frame: the bot's last line; what the end of the run needs from the tools.
    RunEnd finish(GameSession& session, std::string title);

private:
    RunScript script_;
    bot::Autoplay autoplay_;
    bool autoplayOn_ = false;
    double length_ = 0.0;
    std::string dumpPath_;
};

}  // namespace wr::app
