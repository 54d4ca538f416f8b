/*
 * Drives Engine.frame with chosen frame lengths and reads back, from a journal filled by Recorder
 * components, which lifecycle calls and steps ran and in what order. A frame's length is bounded,
 * scaled and added to game time; physics runs in fixed steps of 0.02 s, with the remainder carried
 * over, and then come the frame and late steps. Placing an active object gives create and enable
 * at once, while start waits for the object's first frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "support/recorder.h"

namespace wr {
namespace {

using test::Journal;
using test::Recorder;

struct LoopFixture : ::testing::Test {
    Journal journal;  // outlives the engine, whose teardown still reports
    Engine engine;

    // With place false the caller places the parent later, and the child comes with it.
    Recorder& spawn(const std::string& name, GameObject* parent = nullptr, bool place = true) {
        GameObject& o = engine.scene.createObject(name, parent);
        auto& r = o.addComponent<Recorder>("Recorder");
        // Set before place, because placing a live object records create and enable straight away.
        r.journal = &journal;
        if (place) engine.scene.place(o);
        return r;
    }
    int physicsStepsIn(double frameSeconds) {
        // Clearing first makes the count that of this one frame.
        journal.clear();
        engine.frame(frameSeconds);
        return journal.count("A:physics");
    }
};

TEST_F(LoopFixture, PhysicsStepsPerSixtiethFollowTheAccumulator) {
    spawn("A");
    std::vector<int> steps;
    for (int i = 0; i < 12; ++i) steps.push_back(physicsStepsIn(1.0 / 60.0));
    // At 0.02 s a step, the first sixtieth (0.0167 s) falls short; the second brings 0.0333 s,
    // runs one step and carries 0.0133 s. The sixth uses up the remainder exactly, so the pattern
    // of five steps in six frames begins again.
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1}));
    for (int i = 0; i < 48; ++i) physicsStepsIn(1.0 / 60.0);
    EXPECT_NEAR(engine.time.frameTime, 1.0, 1e-9);
    EXPECT_NEAR(engine.time.physicsTime, 1.0, 1e-9);
}

TEST_F(LoopFixture, TimeScaleAndClampShapeTheSteps) {
    struct Case { double scale; double frame; int frames; int steps; double gameTime; };
    const Case cases[] = {
        {0.0, 1.0 / 60.0, 60, 0, 0.0},     // paused: frames run, no physics, no game time
        {2.0, 1.0 / 60.0, 60, 100, 2.0},   // double speed
        {1.0, 1.0, 1, 16, 1.0 / 3.0},      // a 1 s frame is clamped to 1/3 s: 16 steps
        {1e300, 1.0, 1, 1666, 100.0 / 3},  // the scale is held to 100: a frame cannot run forever
        {-5.0, 1.0 / 60.0, 6, 0, 0.0},     // below 0 is a pause
    };
    // The clamp acts on the real frame before the scale: 1 s becomes 1/3 s, then times 100 gives
    // 33.33 s, or 1666 whole steps of 0.02 s.
    for (const Case& c : cases) {
        Journal j;
        Engine e;
        GameObject& o = e.scene.createObject("A");
        o.addComponent<Recorder>("Recorder").journal = &j;
        e.scene.place(o);
        e.setTimeScale(c.scale);
        for (int i = 0; i < c.frames; ++i) e.frame(c.frame);
        EXPECT_EQ(j.count("A:physics"), c.steps) << "scale " << c.scale;
        EXPECT_EQ(j.count("A:frame"), c.frames) << "scale " << c.scale;
        EXPECT_NEAR(e.time.frameTime, c.gameTime, 1e-9) << "scale " << c.scale;
    }
    // A scale written straight to the field, or a frame of no length, is bounded all the same.
    Journal j;
    Engine e;
    GameObject& o = e.scene.createObject("A");
    o.addComponent<Recorder>("Recorder").journal = &j;
    e.scene.place(o);
    e.time.timeScale = 1e300;
    e.frame(1.0);
    e.frame(std::nan(""));
    // Still 1666: the NaN frame added neither steps nor time.
    EXPECT_EQ(j.count("A:physics"), 1666);
    EXPECT_NEAR(e.time.frameTime, 100.0 / 3, 1e-9);
}

TEST_F(LoopFixture, OnlyTheStepsAComponentAskedForAreCalled) {
    struct Case { const char* name; unsigned steps; std::vector<std::string> journal; };
    const Case cases[] = {
        {"none", kNoSteps, {"none:start"}},
        {"physics", kPhysicsStep, {"physics:start", "physics:physics"}},
        {"frameLate", kFrameStep | kLateStep, {"frameLate:start", "frameLate:frame", "frameLate:late"}},
    };
    for (const Case& c : cases) {
        Journal j;
        Engine e;
        GameObject& o = e.scene.createObject(c.name);
        o.attach(std::make_unique<Recorder>(c.steps), "Recorder");
        // attach takes over the unique_ptr, so the recorder is reached again through the object's
        // component list.
        static_cast<Recorder*>(o.components().front().get())->journal = &j;
        e.scene.place(o);
        // Drops what placing recorded, leaving the one frame, which is just long enough for one
        // physics step.
        j.clear();
        e.frame(0.02);
        EXPECT_EQ(j.entries, c.journal) << c.name;
    }
}

TEST_F(LoopFixture, StepsRunInFrameOrderAndStartComesFirst) {
    spawn("A");
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"A:create", "A:enable"}));
    journal.clear();
    engine.frame(0.04);  // two physics steps
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"A:start", "A:physics", "A:physics",
                                                         "A:frame", "A:late"}));
}

TEST_F(LoopFixture, ObjectMadeDuringAFrameStartsWithTheNextOne) {
    struct Spawner : Component {
        Spawner() : Component(kFrameStep) {}
        LoopFixture* fx = nullptr;
        bool done = false;
        void onFrame() override {
            if (!done) fx->spawn("B");
            done = true;
        }
    };
    GameObject& s = engine.scene.createObject("S");
    s.addComponent<Spawner>("Spawner").fx = this;
    engine.scene.place(s);
    engine.frame(0.04);
    // B goes live at once, but no step of the running frame reaches it, not even late, which comes
    // after the spawn.
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"B:create", "B:enable"}));
    journal.clear();
    engine.frame(0.04);
    EXPECT_EQ(journal.entries.front(), "B:start");
    EXPECT_EQ(journal.count("B:physics"), 2);
}

TEST_F(LoopFixture, InactiveObjectsRunNothingUntilActivated) {
    GameObject& parent = engine.scene.createObject("P");
    parent.setActive(false);
    spawn("C", &parent, false);
    engine.scene.place(parent);
    engine.frame(0.04);
    EXPECT_TRUE(journal.entries.empty());
    parent.setActive(true);
    // create was held back while the parent was inactive and comes with the first activation.
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"C:create", "C:enable"}));
    parent.setActive(false);
    EXPECT_EQ(journal.entries.back(), "C:disable");
    parent.setActive(true);
    EXPECT_EQ(journal.count("C:create"), 1);  // creation happens once
    EXPECT_EQ(journal.count("C:enable"), 2);
}

TEST_F(LoopFixture, FirstFrameStepsFollowCreationOrderWhateverOrderObjectsWentLiveIn) {
    GameObject& hidden = engine.scene.createObject("H");
    hidden.setActive(false);
    spawn("Early", &hidden, false);
    engine.scene.place(hidden);
    spawn("Late");
    engine.frame(0.02);  // only Late is live
    hidden.setActive(true);
    spawn("Latest");
    // Switched off and on again before its first frame: still one first-frame step.
    hidden.setActive(false);
    hidden.setActive(true);
    journal.clear();
    engine.frame(0.02);
    EXPECT_EQ(journal.count("Early:start"), 1);
    const auto at = [&](const char* e) {
        return std::find(journal.entries.begin(), journal.entries.end(), e) - journal.entries.begin();
    };
    // The toggling made Early go live last, yet its object was created first, and creation
    // decides.
    EXPECT_LT(at("Early:start"), at("Latest:start"));
    // Late had its start in the earlier frame.
    EXPECT_EQ(journal.count("Late:start"), 0);
}

TEST_F(LoopFixture, DisabledBehaviourSkipsStepsAndStartWaitsForEnable) {
    Recorder& r = spawn("A");
    r.setEnabled(false);
    journal.clear();
    engine.frame(0.04);
    EXPECT_TRUE(journal.entries.empty());
    r.setEnabled(true);
    engine.frame(0.02);
    // One physics step for 0.02 s: the 0.04 s frame spent disabled is not made up for.
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"A:enable", "A:start", "A:physics",
                                                         "A:frame", "A:late"}));
}

}  // namespace
}  // namespace wr
