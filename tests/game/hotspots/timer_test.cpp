/*
 * Checks a countdown that drains a ring image over a stored number of seconds and then raises
 * `timerFinished`. StartPickingCounter reads the time anew, shows the ring and its backing image
 * and begins a run that later frames carry on. A run ends by reaching its time, by
 * StopPickingCounter or by the ring being hidden, and only the first of these raises the flag.
 */
#include <gtest/gtest.h>

#include "game/hotspots/Timer.h"
#include "platform/engine/engine.h"

namespace wr::game {
namespace {

struct TimerRig : ::testing::Test {
    Engine engine;
    GameObject* ring = nullptr;
    Image* fill = nullptr;
    Image* back = nullptr;
    Timer* timer = nullptr;

    // Ring and backing start hidden, so a test that sees them active knows that the start showed
    // them. The images are assigned before the object is placed, and one frame runs before the
    // test body.
    TimerRig() {
        engine.prefs.setFloat("PLAYER_BUFFER_SPEED", 1.5f);
        GameObject& o = engine.scene.createObject("Dispenser");
        ring = &engine.scene.createObject("Ring", &o);
        ring->setActive(false);
        fill = &ring->addComponent<Image>("Image");
        GameObject& b = engine.scene.createObject("Back", &o);
        b.setActive(false);
        back = &b.addComponent<Image>("Image");
        timer = &o.addComponent<Timer>("Timer");
        timer->fillImage = fill;
        timer->Back_Image = back;
        engine.scene.place(o);
        engine.frame(1.0 / 60.0);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60.0);
    }
};

// The flag is up with no frame in between, so a caller can read the result straight after the
// start.
TEST_F(TimerRig, ADispensingTimeOfZeroOrLessFinishesInsideTheStart) {
    for (const float d : {0.0f, -1.0f}) {
        engine.prefs.setFloat("PLAYER_BUFFER_SPEED", d);
        timer->StartPickingCounter();
        EXPECT_TRUE(timer->timerFinished) << d;
        EXPECT_FALSE(timer->IsTimerRunning);
        EXPECT_FALSE(ring->activeSelf());
        EXPECT_FALSE(back->object().activeSelf());
    }
}

TEST_F(TimerRig, TheRingDrainsOverTheStoredTimeAndTheFlagRisesAtTheFirstFrameAtOrAfterIt) {
    // 90 frames of 1/60 s make 1.5 s; their sum in floating point may land a hair short of it.
    timer->StartPickingCounter();
    EXPECT_TRUE(ring->activeSelf());
    EXPECT_TRUE(back->object().activeSelf());
    // No frame has run since the start, yet the ring is below full: the start takes the first step
    // itself. One frame of 1/60 s out of 1.5 s is about 0.011, which leaves about 0.989.
    EXPECT_LT(fill->fillAmount, 1.0f);
    EXPECT_GT(fill->fillAmount, 0.98f);
    int finishedOn = 0;
    for (int frame = 1; frame <= 120 && finishedOn == 0; ++frame) {
        frames(1);
        if (timer->timerFinished) finishedOn = frame;
        else EXPECT_TRUE(timer->IsTimerRunning) << "frame " << frame;
    }
    // The loop gives up after 120 frames, so a run that never finishes shows up here as 0.
    EXPECT_EQ(finishedOn, 90);
    EXPECT_LT(fill->fillAmount, 0.02f);
    EXPECT_FALSE(ring->activeSelf());
    EXPECT_FALSE(timer->IsTimerRunning);
}

TEST_F(TimerRig, HidingTheRingStopsTheRunWithoutFinishing) {
    timer->StartPickingCounter();
    frames(10);
    ring->setActive(false);
    frames(1);
    EXPECT_FALSE(timer->IsTimerRunning);
    EXPECT_FALSE(back->object().activeSelf());
    // Two seconds, longer than the whole 1.5 s, so a run that had merely paused would have
    // finished.
    frames(120);
    EXPECT_FALSE(timer->timerFinished);
    // The full time is back, not the 1.3 s or so that were left when the ring was hidden.
    EXPECT_FLOAT_EQ(timer->remaining(), 1.5f);
}

TEST_F(TimerRig, StopEndsTheRunAndLeavesAFinishedFlagUp) {
    timer->StartPickingCounter();
    frames(10);
    timer->StopPickingCounter();
    ring->setActive(true);  // a run still going would now finish
    frames(120);
    EXPECT_FALSE(timer->timerFinished);

    engine.prefs.setFloat("PLAYER_BUFFER_SPEED", 0.0f);
    timer->StartPickingCounter();
    ASSERT_TRUE(timer->timerFinished);
    // Stopping does not lower a flag that is already up, so a result can still be read after the
    // stop.
    timer->StopPickingCounter();
    EXPECT_TRUE(timer->timerFinished);
    EXPECT_FALSE(ring->activeSelf());
}

TEST_F(TimerRig, ASecondStartRunsBesideTheFirstAndTheFirstToEndFinishes) {
    timer->StartPickingCounter();
    frames(30);
    timer->StartPickingCounter();
    // Half a second of the first run is used up by now, leaving about 1 s. The bound of 1.1 s
    // below lies between that and the 1.5 s that the second run would need alone.
    const double second = engine.time.frameTime;
    while (!timer->timerFinished && engine.time.frameTime < second + 3) frames(1);
    EXPECT_LT(engine.time.frameTime - second, 1.5 - 0.4) << "the first run ends first";
}

}  // namespace
}  // namespace wr::game
