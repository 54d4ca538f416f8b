#include "platform/engine/engine.h"

#include <algorithm>

namespace wr {

Engine::Engine() : services(log), scene(*this, routines, time) {}

Engine::~Engine() = default;

template <class Step>
void Engine::forEachLive(StepFlags which, Step step) {
    // Components added during the walk have not started, so the snapshot size is enough.
    const auto& list = scene.stepList(which);
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count && i < list.size(); ++i) {
        Component* c = list[i];
        if (!skippedTypes_.empty() && c->typeId_ < skippedTypes_.size() && skippedTypes_[c->typeId_]) continue;
        if (c->started_ && c->live_ && !c->destroyed_ && c->object_->activeInHierarchy()) step(*c);
    }
}

void Engine::beginFastRun(double step, std::span<const ComponentTypeId> skipped) {
    time.physicsStep = std::clamp(step, GameTime::kPhysicsStep, GameTime::kMaxFrame);
    accumulatorBeforeFastRun_ = time.accumulator;
    time.accumulator = 0.0;  // the fast run's steps start on its own grid
    skippedTypes_.clear();
    for (const ComponentTypeId id : skipped) {
        if (id >= skippedTypes_.size()) skippedTypes_.resize(id + 1, 0);
        skippedTypes_[id] = 1;
    }
    recordStepPosesBeforeFastRun_ = recordStepPoses;
    fastRun_ = true;
    recordStepPoses = false;
}

void Engine::endFastRun() {
    time.physicsStep = GameTime::kPhysicsStep;
    time.accumulator = accumulatorBeforeFastRun_;  // the normal steps go on where they were
    skippedTypes_.clear();
    recordStepPoses = recordStepPosesBeforeFastRun_;
    fastRun_ = false;
}

void Engine::runStarts() {
    auto& pending = scene.pendingStarts();
    const std::size_t count = pending.size();
    // First-frame steps run in creation order, whatever order the components went live in.
    const auto byCreation = [](const Component* a, const Component* b) { return a->serial_ < b->serial_; };
    if (!std::is_sorted(pending.begin(), pending.end(), byCreation))
        std::sort(pending.begin(), pending.end(), byCreation);  // serials are unique: no buffer needed
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = pending[i];
        c->queuedStart_ = false;  // one switched off again is queued anew when it next goes live
        if (c->started_ || c->destroyed_ || !c->live_) continue;
        c->started_ = true;
        c->onStart();
    }
    // Those that went live during the walk start with the next frame.
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(count));
}

void Engine::runPhysicsSteps() {
    const double length = time.physicsStep;
    while (time.accumulator + GameTime::kTolerance >= length) {
        time.accumulator -= length;
        time.physicsTime += length;
        time.inPhysicsStep = true;
        const std::uint64_t step = ++physicsSteps_;
        if (recordStepPoses) forEachLive(kPhysicsStep, [&](Component& c) { stepPoses.before(c.object(), step); });
        if (physics) physics->beforePhysicsStep(*this);
        forEachLive(kPhysicsStep, [](Component& c) { c.onPhysics(); });
        if (physics) physics->afterPhysicsStep(*this);
        if (recordStepPoses) forEachLive(kPhysicsStep, [&](Component& c) { stepPoses.after(c.object(), step); });
        stepPoses.stepDone(step);
        time.inPhysicsStep = false;
    }
    if (time.accumulator < 0.0) time.accumulator = 0.0;
}

void Engine::frame(double realSeconds) {
    const double clamped = realSeconds > 0.0 ? std::min(realSeconds, GameTime::kMaxFrame) : 0.0;  // NaN: 0
    // Written straight to the field, a scale is still bounded here: the physics loop runs the product.
    const double scale = time.timeScale > 0.0 ? std::min(time.timeScale, GameTime::kMaxTimeScale) : 0.0;
    const double scaled = clamped * scale;
    ++time.frameCount;
    const bool fast = inFastRun();
    if (!fast) time.unscaledTime += clamped;  // time away is no real frame: tools count only the play
    else time.awayTime += scaled;
    time.frameDelta = scaled;
    time.frameTime += scaled;
    time.accumulator += scaled;

    input.sample();
    runStarts();
    runPhysicsSteps();
    ui.deliverTaps(scene);
    forEachLive(kFrameStep, [](Component& c) { c.onFrame(); });
    routines.resume(time.frameTime, time.frameCount);
    if (navigation) navigation->navigationStep(*this, static_cast<float>(scaled));
    forEachLive(kLateStep, [](Component& c) { c.onLate(); });
    scene.flushDestroys();
    // A fast run saves in its own snapshots, each stamped with the game time it reached.
    if (!fast) prefs.flushIfDirty();
}

}  // namespace wr
