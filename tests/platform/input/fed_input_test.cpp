// What a recording hears: every feed that changes the input state, and every tap queued.
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/input_state.h"
#include "platform/ui/button.h"
#include "support/test_world.h"

namespace wr {
namespace {

// One feed as the listener received it. The defaulted comparison lets a whole sequence be checked
// at once, order and values included; its floats compare exactly.
struct Heard {
    FedKind kind;
    float x, y;
    bool operator==(const Heard&) const = default;
};

// Eleven feeds go in and seven are heard. The release with nothing held, the move to the same
// place, the repeated axis value and the unknown axis change no state and stay silent.
TEST(FedInput, EveryChangingFeedIsHeardInOrderAndNoOpsAreNot) {
    InputState in;
    std::vector<Heard> heard;
    in.onFed = [&](FedKind k, float x, float y) { heard.push_back({k, x, y}); };
    in.pointerRelease();            // nothing held: no change
    in.pointerPress(10, 20);
    in.pointerMove(10, 20);         // where it already is
    in.pointerMove(30, 40);
    in.setAxis("Horizontal", 3.0f); // clamped before it is heard
    in.setAxis("Horizontal", 1.0f); // no change
    in.setAxis("Vertical", -0.5f);
    in.setAxis("Jump", 1.0f);       // no such axis
    in.pointerRelease();
    in.pointerPress(5, 5);          // press and release between two samples both count
    in.pointerRelease();
    const std::vector<Heard> expected = {
        {FedKind::Press, 10, 20}, {FedKind::Move, 30, 40},   {FedKind::Horizontal, 1, 0},
        {FedKind::Vertical, -0.5f, 0}, {FedKind::Release, 0, 0}, {FedKind::Press, 5, 5},
        {FedKind::Release, 0, 0}};
    EXPECT_EQ(heard, expected);
}

TEST(FedInput, FeedingWhatWasHeardGivesTheSameSampledState) {
    // Only `a` has a listener. `b` is fed purely from what that listener heard, so a change that
    // went unreported would show up as a difference between the two.
    InputState a, b;
    std::vector<Heard> heard;
    a.onFed = [&](FedKind k, float x, float y) { heard.push_back({k, x, y}); };
    // Passes on the feeds heard since the last call, then samples both states once, the way a
    // frame would, and compares everything a game can read here.
    const auto replay = [&] {
        for (const Heard& h : heard) {
            switch (h.kind) {
            case FedKind::Press: b.pointerPress(h.x, h.y); break;
            case FedKind::Move: b.pointerMove(h.x, h.y); break;
            case FedKind::Release: b.pointerRelease(); break;
            // An axis event carries its value in x and leaves y at 0.
            case FedKind::Horizontal: b.setAxis("Horizontal", h.x); break;
            case FedKind::Vertical: b.setAxis("Vertical", h.x); break;
            }
        }
        // Without this the next round would feed the old events to `b` again.
        heard.clear();
        a.sample();
        b.sample();
        EXPECT_EQ(a.pointerDown(), b.pointerDown());
        EXPECT_EQ(a.pointerHeld(), b.pointerHeld());
        EXPECT_EQ(a.pointerReleased(), b.pointerReleased());
        EXPECT_EQ(a.pointerPosition().x, b.pointerPosition().x);
        EXPECT_EQ(a.pointerPosition().y, b.pointerPosition().y);
        EXPECT_EQ(a.axisRaw("Horizontal"), b.axisRaw("Horizontal"));
        EXPECT_EQ(a.axisRaw("Vertical"), b.axisRaw("Vertical"));
    };
    a.pointerPress(100, 100);
    replay();
    a.pointerMove(120, 90);
    a.setAxis("Vertical", 1);
    replay();
    // The pointer is already there, so nothing is heard. Both states must still agree after a
    // sample with no feeds, when the one-frame flags have moved on.
    a.pointerMove(120, 90);
    replay();
    // A release, a press and another release fall between two samples, so their order has to
    // survive for both states to agree.
    a.pointerRelease();
    a.pointerPress(7, 8);
    a.pointerRelease();
    replay();
}

// The listener runs inside tap(), before any frame delivers the click, and it also hears the
// button whose object is inactive.
TEST(FedInput, EveryTapIsHeardAsItIsQueuedEvenOnAButtonNotShown) {
    test::TestWorld world;
    ASSERT_EQ(world.load(R"({"format": 1, "objects": [{"name": "Canvas", "children": [
        {"name": "OK", "components": {"Button": {"onClick": ""}}},
        {"name": "Hidden", "active": false, "components": {"Button": {"onClick": ""}}}]}]})"), "");
    std::vector<std::string> heard;
    world.engine.ui.onTap = [&](Button& b) { heard.push_back(b.object().path()); };
    Button* ok = world.find("Canvas/OK")->getComponent<Button>();
    Button* hidden = world.find("Canvas/Hidden")->getComponent<Button>();
    world.engine.ui.tap(*ok);
    world.engine.ui.tap(*hidden);
    world.engine.ui.tap(*ok);
    EXPECT_EQ(heard, (std::vector<std::string>{"Canvas/OK", "Canvas/Hidden", "Canvas/OK"}));
    // Runs the frame that delivers the queued taps; the count must stay at three.
    world.frames(1);
    EXPECT_EQ(heard.size(), 3u) << "delivering is not tapping again";
}

}  // namespace
}  // namespace wr
