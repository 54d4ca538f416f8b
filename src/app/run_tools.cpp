#include "app/run_tools.h"

#include <utility>

namespace wr::app {

namespace {

// 108,000 sums of 1/60 s land a little past 1800 s; a microsecond covers that, not a frame.
constexpr double kRunTimeEpsilon = 1e-6;

}  // namespace

bool RunTools::load(const Options& options, double lengthSeconds) {
    if (!script_.load(options.input)) return false;
    autoplayOn_ = options.autoplay;
    if (options.autoplayHuman) autoplay_.setPace(bot::Pace::Human());
    length_ = options.seconds.value_or(lengthSeconds);
    dumpPath_ = options.dumpState;
    return true;
}

bool RunTools::beforeFrame(GameSession& session) {
    if (!script_.apply(session)) return false;
    if (autoplayOn_) autoplay_.apply(session);
    return true;
}

// Counted in frames played (unscaled time), so a paused game cannot stall the run.
bool RunTools::timeUp(const Engine& engine) const { return engine.time.unscaledTime + kRunTimeEpsilon >= length_; }

RunEnd RunTools::finish(GameSession& session, std::string title) {
    if (autoplayOn_) autoplay_.finish(session);
    RunEnd end;
    end.title = std::move(title);
    end.dumpPath = dumpPath_;
    end.scriptDumpFailed = script_.dumpFailed();
    return end;
}

}  // namespace wr::app
