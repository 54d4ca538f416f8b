#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "support/recorder.h"

namespace wr {
namespace {

using test::Journal;

class Waiter : public Component {
public:
    // Frame and late steps are both asked for so that their entries bracket the point where
    // routines resume.
    Waiter() : Component(kFrameStep | kLateStep) {}
    Journal* journal = nullptr;
    double waitSeconds = 0.1;

    Routine Wait_Then_Note() {
        journal->add("r", "begin");
        co_await WaitSeconds(waitSeconds);
        journal->add("r", "after-seconds");
        co_await WaitFrame();
        journal->add("r", "after-frame");
    }
    Routine Wait_Forever() {
        for (;;) {
            co_await WaitFrame();
            journal->add("loop", "tick");
        }
    }
    /// Ticks every frame until game time `end`, as a ring's countdown does.
    Routine Count_Down_To(double end) {
        while (engine().time.now() < end) {
            journal->add("count", "tick");
            co_await WaitFrame(end);
        }
        journal->add("count", "over");
    }
    /// Ends every run of its own name from inside a run, as a countdown that stops itself.
    Routine Stop_Self() {
        co_await WaitFrame();
        StopRoutines("Stop_Self");
        journal->add("self", "after-stop");
        co_await WaitFrame();
        journal->add("self", "never");
    }
    /// Throws once its wait is over, from inside the engine's frame.
    Routine Throw_Later() {
        co_await WaitFrame();
        throw std::runtime_error("a routine's fault");
    }
    void onFrame() override { journal->add("w", "frame"); }
    void onLate() override { journal->add("w", "late"); }
};

struct RoutineFixture : ::testing::Test {
    Journal journal;
    Engine engine;
    Waiter* waiter = nullptr;
    GameObject* object = nullptr;

    void SetUp() override {
        object = &engine.scene.createObject("W");
        waiter = &object->addComponent<Waiter>("Waiter");
        waiter->journal = &journal;
        engine.scene.place(*object);
        engine.frame(1.0 / 60.0);  // first-frame steps done
        journal.clear();
    }
    std::vector<std::string> frameWith(const char* mark) {
        journal.clear();
        engine.frame(1.0 / 60.0);
        std::vector<std::string> out = journal.entries;
        (void)mark;
        return out;
    }
};

TEST_F(RoutineFixture, RunsAtOnceThenResumesAfterFrameStepsWhenGameTimeIsUp) {
    waiter->StartRoutine(waiter->Wait_Then_Note());
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"r:begin"}));
    int frames = 0;
    while (journal.count("r:after-seconds") == 0 && frames < 100) {
        // Keeps just the latest frame's entries, so the check after the loop sees the frame that
        // resumed the run.
        journal.clear();
        engine.frame(1.0 / 60.0);
        ++frames;
    }
    EXPECT_EQ(frames, 6);  // the sixth sixtieth reaches 0.1 s
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"w:frame", "r:after-seconds", "w:late"}));
    journal.clear();
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"w:frame", "r:after-frame", "w:late"}));
    EXPECT_EQ(engine.routines.waiting(), 0u);
}

TEST_F(RoutineFixture, WaitsFollowGameTimeNotFrames) {
    struct Case { double scale; int frames; bool resumed; };
    // Game time reached: 600 frames at scale 0 give none, 3 at scale 2 give 0.1 s, which is
    // enough, and 5 at scale 1 give 0.083 s, which is not.
    for (const Case c : {Case{0.0, 600, false}, Case{2.0, 3, true}, Case{1.0, 5, false}}) {
        journal.clear();
        engine.setTimeScale(c.scale);
        waiter->StartRoutine(waiter->Wait_Then_Note());
        for (int i = 0; i < c.frames; ++i) engine.frame(1.0 / 60.0);
        EXPECT_EQ(journal.count("r:after-seconds") == 1, c.resumed) << "scale " << c.scale;
        // Ends the runs still waiting, which could otherwise resume during the next case.
        waiter->StopAllRoutines();
    }
}

TEST_F(RoutineFixture, ZeroWaitStillWaitsForTheNextFrame) {
    waiter->waitSeconds = 0.0;
    waiter->StartRoutine(waiter->Wait_Then_Note());
    EXPECT_EQ(journal.count("r:after-seconds"), 0);
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(journal.count("r:after-seconds"), 1);
}

// A countdown that names its end still ticks every frame; a fast run can see the end (and
// that nobody else waits on a frame) and take long frames up to it.
TEST_F(RoutineFixture, ACountdownsFrameWaitTicksEveryFrameAndTellsWhenItEnds) {
    const double end = engine.time.now() + 0.1;
    waiter->StartRoutine(waiter->Count_Down_To(end));
    EXPECT_FALSE(engine.routines.anyWaitsForFrame());
    EXPECT_DOUBLE_EQ(engine.routines.nextWake(end + 1.0), end);
    EXPECT_DOUBLE_EQ(engine.routines.nextWake(end - 0.05), end - 0.05);  // none sooner than asked
    for (int i = 0; i < 3; ++i) engine.frame(1.0 / 60.0);
    EXPECT_EQ(journal.count("count:tick"), 4);  // the start and each frame
    waiter->StartRoutine(waiter->Wait_Forever());
    EXPECT_TRUE(engine.routines.anyWaitsForFrame());  // a plain frame wait says no end
    waiter->StopAllRoutines();
    waiter->StartRoutine(waiter->Count_Down_To(end));
    engine.frame(end - engine.time.now());
    EXPECT_EQ(journal.count("count:over"), 1);
    EXPECT_EQ(engine.routines.waiting(), 0u);
}

TEST_F(RoutineFixture, EndsWhenItsObjectIsDeactivatedOrDestroyed) {
    waiter->StartRoutine(waiter->Wait_Forever());
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(journal.count("loop:tick"), 1);
    object->setActive(false);
    EXPECT_EQ(engine.routines.waiting(), 0u);
    object->setActive(true);
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(journal.count("loop:tick"), 1);  // not restarted by activation

    waiter->StartRoutine(waiter->Wait_Forever());
    engine.scene.destroy(*object);
    engine.frame(1.0 / 60.0);  // still alive during the frame of the destroy
    EXPECT_EQ(journal.count("loop:tick"), 2);
    // The destroy took effect at the end of that frame, after the tick, and took the run with it.
    EXPECT_EQ(engine.routines.waiting(), 0u);
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(journal.count("loop:tick"), 2);
}

TEST_F(RoutineFixture, ARunThatStopsItsOwnNameEndsAtItsNextWait) {
    waiter->StartRoutine(waiter->Stop_Self(), "Stop_Self");
    waiter->StartRoutine(waiter->Stop_Self(), "Stop_Self");
    // Both runs are due in this frame; the first to resume stops the other before it can write its
    // entry.
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(journal.count("self:after-stop"), 1);  // the first stopped the second too
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(journal.count("self:never"), 0);
    EXPECT_EQ(engine.routines.waiting(), 0u);
}

TEST_F(RoutineFixture, ANameBuiltAtRunTimeStillStopsItsRunsAfterTheTextIsGone) {
    for (int bed = 1; bed <= 2; ++bed) {
        std::string name = "Heal_Bed_" + std::to_string(bed) + "_with_a_name_too_long_for_small_buffers";
        waiter->StartRoutine(waiter->Wait_Forever(), name);
        std::fill(name.begin(), name.end(), '#');  // the caller's text is reused for something else
    }
    ASSERT_EQ(engine.routines.waiting(), 2u);
    // Put together afresh, so the run has to be found by the name's content, not its address.
    waiter->StopRoutines("Heal_Bed_" + std::to_string(1) + "_with_a_name_too_long_for_small_buffers");
    EXPECT_EQ(engine.routines.waiting(), 1u);
    waiter->StopRoutines(std::string(64, '#'));
    EXPECT_EQ(engine.routines.waiting(), 1u);
    waiter->StopRoutines(std::string("Heal_Bed_2_with_a_name_too_long_for_small_buffers"));
    EXPECT_EQ(engine.routines.waiting(), 0u);
}

TEST_F(RoutineFixture, RoutineOnAnInactiveObjectDoesNotStart) {
    object->setActive(false);
    waiter->StartRoutine(waiter->Wait_Forever());
    EXPECT_EQ(engine.routines.waiting(), 0u);
}

}  // namespace
}  // namespace wr

namespace wr {
namespace {

TEST_F(RoutineFixture, EveryEndedRunGivesItsFrameBackFinishedStoppedOrCancelled) {
    // Measured against a baseline, so frames alive beforehand do not matter.
    const std::size_t before = routine_frames::live();
    waiter->StartRoutine(waiter->Wait_Then_Note());
    waiter->StartRoutine(waiter->Wait_Forever(), "Forever");
    waiter->StartRoutine(waiter->Stop_Self(), "Stop_Self");
    EXPECT_EQ(routine_frames::live(), before + 3);
    for (int i = 0; i < 12; ++i) engine.frame(1.0 / 60.0);
    // Twelve frames are 0.2 s: enough for the 0.1 s wait and the extra frame after it, while the
    // endless run stays.
    EXPECT_EQ(routine_frames::live(), before + 1) << "the finished and the self-stopped runs are gone";
    waiter->StartRoutine(waiter->Wait_Forever(), "Forever");
    // Cancels both endless runs at once.
    object->setActive(false);
    EXPECT_EQ(routine_frames::live(), before);
}

// A fault inside a timed routine is one the game cannot step past: it ends the run at once,
// never half-way through a frame with the routine silently dropped.
TEST_F(RoutineFixture, AnExceptionEscapingARoutineEndsTheRun) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            waiter->StartRoutine(waiter->Throw_Later());
            engine.frame(1.0 / 60.0);
            engine.frame(1.0 / 60.0);
        },
        "");
    waiter->StartRoutine(waiter->Wait_Then_Note());
    EXPECT_EQ(journal.count("r:begin"), 1) << "the test's own engine runs on";
}

}  // namespace
}  // namespace wr
