#pragma once
// The engine: owns the scene and the services, and runs the frame loop in its fixed order.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/engine/step_poses.h"
#include "platform/input/input_state.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/services.h"
#include "platform/ui/ui_options.h"
#include "platform/ui/ui_system.h"

namespace wr {

/// A part of the platform that works on the whole scene at fixed points of the frame
/// (physics after each physics step, navigation after the routines).
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    /// Before the behaviours' physics steps of one step, so their queries see where objects are now.
    virtual void beforePhysicsStep(Engine&) {}
    /// After the behaviours' physics steps of one step; resolves and delivers triggers.
    virtual void afterPhysicsStep(Engine&) {}
    /// The navigation phase; `dt` is the frame's scaled duration in seconds.
    virtual void navigationStep(Engine&, float /*dt*/) {}
};

class Engine {
public:
    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    /// Runs one frame of `realSeconds` (clamped to 1/3 s, then scaled by the time scale).
    void frame(double realSeconds);

    /// A fast run (time away): physics steps of `step` seconds (0.02 .. 1/3) and the step
    /// calls of the `skipped` component types left out, until endFastRun. Nothing is drawn.
    void beginFastRun(double step, std::span<const ComponentTypeId> skipped);
    void endFastRun();
    bool inFastRun() const { return fastRun_; }

    /// Clamped to 0..GameTime::kMaxTimeScale (NaN: 0).
    void setTimeScale(double scale) {
        time.timeScale = scale > 0.0 ? std::min(scale, GameTime::kMaxTimeScale) : 0.0;
    }

    /// How far game time has run past the last physics step, as a fraction of a step (0..1).
    float stepAlpha() const {
        return static_cast<float>(std::clamp(time.accumulator / GameTime::kPhysicsStep, 0.0, 1.0));
    }

    /// Physics runs after every physics step, navigation in its phase; either may be null.
    FrameSystem* physics = nullptr;
    FrameSystem* navigation = nullptr;

    Log log;
    Random random;
    GameTime time;
    PrefsStore prefs;
    InputState input;
    Services services;
    UiSystem ui;
    RoutineScheduler routines;
    StepPoses stepPoses;  ///< drawing only: where step-moved objects were before and after the last step
    bool recordStepPoses = true;  ///< a run nobody watches skips them
    bool screenAwake = true;  ///< keep the device screen on while the game runs
    float listenerVolume = 1.0f;  ///< global volume of every audio source, 0..1
    UiOptions uiOptions;  ///< text size and mirrored widgets the player chose, read by the layout
    Scene scene;  // last: its components reach the members above while it is torn down

private:
    void runStarts();
    void runPhysicsSteps();
    std::uint64_t physicsSteps_ = 0;
    std::vector<char> skippedTypes_;  ///< by component type id: left out of a fast run's steps
    bool recordStepPosesBeforeFastRun_ = true;
    double accumulatorBeforeFastRun_ = 0.0;
    bool fastRun_ = false;
    template <class Step>
    void forEachLive(StepFlags which, Step step);
};

}  // namespace wr
