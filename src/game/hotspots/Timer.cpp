/*
 * Runs the countdown as a routine beside three public operations that share the time, the two
 * flags and the ring. Start launches CO_Timer, which shrinks the ring frame by frame and ends in
 * Finish when time is up, or in Stop when the ring is hidden or gone. Only Finish raises
 * timerFinished and only Start clears it, so a stop leaves the flag as it was.
 */
#include "game/hotspots/Timer.h"

#include "game/core/prefs_keys.h"
#include "game/core/required_refs.h"
#include "game/hotspots/hotspot_types.h"
#include "platform/engine/engine.h"

namespace wr::game {

namespace {
float storedDuration(const Engine& e) { return e.prefs.getFloat(keys::PlayerBufferSpeed); }
}  // namespace

void Timer::onStart() { RequireReference(*this, fillImage, "fillImage"); }

void Timer::showRing(bool shown) {
    if (Image* f = fillImage.get()) f->object().setActive(shown);
    if (Image* b = Back_Image.get()) b->object().setActive(shown);
}

void Timer::StartPickingCounter() {
    duration = storedDuration(engine());
    timerFinished = false;
    IsTimerRunning = true;
    // The ring has to be active before the routine runs, since CO_Timer takes a hidden ring as an
    // order to stop.
    showRing(true);
    if (Image* f = fillImage.get()) f->fillAmount = 1.0f;
    StartRoutine(CO_Timer(duration), "CO_Timer");
}

void Timer::StopPickingCounter() {
    duration = storedDuration(engine());
    time = duration;
    showRing(false);
    if (runs_ > 0) StopRoutines("CO_Timer");
    IsTimerRunning = false;
}

void Timer::FinishPickingCounter() {
    duration = storedDuration(engine());
    timerFinished = true;
    IsTimerRunning = false;
    time = duration;
    showRing(false);
}

Routine Timer::CO_Timer(float d) {
    // Counts this run until it ends or is cancelled with its frame.
    struct RunCount {
        int& n;
        explicit RunCount(int& count) : n(count) { ++n; }
        ~RunCount() { --n; }
    } counted(runs_);
    IsTimerRunning = true;
    const double startTime = engine().time.now();
    time = d;
    // Over at the first frame at or after d, by the same slack as every timed wait.
    while (engine().time.now() - startTime < d - GameTime::kTolerance) {
        time -= engine().time.deltaTime();
        Image* ring = fillImage.get();
        // A stored duration of 0 fails the loop test at once, so this never divides by zero; with
        // d = 4 and 1 s left the ring shows 0.25.
        if (ring) ring->fillAmount = time / d;
        // The ring's own flag tells a countdown whether it may go on.
        if (!ring || !ring->object().activeSelf()) {
            StopPickingCounter();
            co_return;
        }
        co_await WaitFrame(startTime + d);
    }
    if (Image* ring = fillImage.get(); ring && ring->object().activeSelf()) FinishPickingCounter();
}

void describe(TypeBuilder<Timer>& type) {
    type.field("duration", &Timer::duration)
        .field("fillImage", &Timer::fillImage, kFieldRequired)
        .field("Back_Image", &Timer::Back_Image)
        .field("timerFinished", &Timer::timerFinished)
        .field("IsTimerRunning", &Timer::IsTimerRunning)
        .shown<float>("time", [](const Timer& t) { return t.remaining(); });
}

}  // namespace wr::game
