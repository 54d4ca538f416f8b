#pragma once
// Game time as the frame loop advances it.
#include <cstdint>

namespace wr {

struct GameTime {
    static constexpr double kPhysicsStep = 0.02;      ///< seconds of game time per physics step
    static constexpr double kMaxFrame = 1.0 / 3.0;    ///< longest frame the loop accepts, seconds
    /// Fastest game time may run: a frame then holds at most kMaxFrame * 100 / kPhysicsStep
    /// (about 1,700) physics steps, so no time scale can stall the loop.
    static constexpr double kMaxTimeScale = 100.0;
    /// Slack in comparing game times: frame durations summed in floating point land a hair
    /// off the exact total, so a wait of d is over once d minus this has passed.
    static constexpr double kTolerance = 1e-9;

    double frameTime = 0.0;      ///< game seconds at the current frame
    double physicsTime = 0.0;    ///< game seconds at the current (or last) physics step
    double unscaledTime = 0.0;   ///< real seconds of frames run, ignoring the time scale
    double awayTime = 0.0;       ///< game seconds of frameTime played by fast runs (time away), not real frames
    double frameDelta = 0.0;     ///< scaled duration of the current frame, seconds
    double timeScale = 1.0;
    double accumulator = 0.0;
    /// Seconds of game time per physics step: kPhysicsStep, longer only in a fast run (Engine::beginFastRun).
    double physicsStep = kPhysicsStep;
    std::uint64_t frameCount = 0;
    bool inPhysicsStep = false;
    int targetFrameRate = -1;    ///< -1: platform default

    /// Game time now: the physics step's time inside a physics step, else the frame's.
    double now() const { return inPhysicsStep ? physicsTime : frameTime; }
    /// Duration of the current step: the physics step's (0.02) inside one, else the frame's.
    float deltaTime() const {
        return static_cast<float>(inPhysicsStep ? physicsStep : frameDelta);
    }
};

}  // namespace wr
