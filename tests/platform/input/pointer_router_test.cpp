/*
 * Feeds hand-made window input through the pointer router and checks where a press ends up: as a
 * tap on a button, or as a drag that moves the joystick. The fixture loads a one-button level and
 * lays it out once; step then routes one frame and samples the engine's input, so the expectations
 * read sampled state. Where a press starts decides its role until release. The last test presses
 * the game's own pointer instead and asks the joystick to follow it.
 */
#include "platform/input/pointer_router.h"

#include <gtest/gtest.h>

#include "platform/gfx/scene_drawing.h"
#include "platform/ui/button.h"
#include "support/test_world.h"

namespace wr {
namespace {

// One button in the middle of a 1280 x 720 screen (540..740 x 310..410).
const char* const kLevel = R"({"format": 1, "objects": [
  {"name": "Canvas", "children": [
    {"name": "OK", "components": {"Button": {"anchor": "Center", "size": [200, 100, 0], "onClick": ""}}}]}]})";

struct RouterTest : ::testing::Test {
    void SetUp() override {
        // A fatal failure here leaves SetUp and skips the test body, so the lookup below is not
        // reached with a level that did not load.
        ASSERT_EQ(world.load(kLevel), "");
        button = world.find("Canvas/OK")->getComponent<Button>();
        // The rectangles are computed once per test. A test that moves or resizes the button must
        // lay it out again, or the router will still hit the old place.
        gfx::layoutWidgets(world.engine.scene, Mat4::identity(), 1280, 720, placed);
    }
    // One frame of window input at (x, y): what the pointer did, then the engine samples it.
    void step(bool down, bool held, bool released, float x, float y) {
        raw.pointerDown = down;
        raw.pointerHeld = held;
        raw.pointerReleased = released;
        raw.pointerX = x;
        raw.pointerY = y;
        router.route(raw, placed, world.engine.input, world.engine.ui);
        world.engine.input.sample();
    }

    test::TestWorld world;
    Button* button = nullptr;
    std::vector<gfx::PlacedWidget> placed;
    // Kept between steps: step overwrites the pointer fields but leaves the axes, so a key set by
    // a test stays held until the test changes it.
    RawInput raw;
    PointerRouter router;
};

TEST_F(RouterTest, PressOnAButtonTapsItAndNeverReachesTheJoystick) {
    step(true, true, false, 640, 360);
    EXPECT_TRUE(button->pressedLook);
    EXPECT_FALSE(world.engine.input.pointerDown());
    EXPECT_FALSE(world.engine.input.pointerHeld());
    EXPECT_FALSE(router.joystick().visible);
    EXPECT_EQ(world.engine.ui.pendingTaps(), 0u) << "a tap lands on release";
    step(false, true, false, 650, 370);
    EXPECT_FALSE(world.engine.input.pointerHeld());
    step(false, false, true, 650, 370);
    EXPECT_FALSE(button->pressedLook);
    EXPECT_EQ(world.engine.ui.pendingTaps(), 1u);
    EXPECT_FALSE(world.engine.input.pointerReleased());
}

TEST_F(RouterTest, SlidingOffTheButtonBeforeReleaseCancelsTheTap) {
    step(true, true, false, 640, 360);
    // x = 900 is past the button's right edge at 740, while y = 360 is still within 310..410.
    step(false, true, false, 900, 360);
    EXPECT_FALSE(button->pressedLook) << "the pressed look follows the finger";
    EXPECT_FALSE(world.engine.input.pointerHeld()) << "a button press never turns into a drag";
    step(false, false, true, 900, 360);
    EXPECT_EQ(world.engine.ui.pendingTaps(), 0u);
}

TEST_F(RouterTest, PressBesideButtonsDrivesTheJoystick) {
    step(true, true, false, 200, 200);
    EXPECT_TRUE(world.engine.input.pointerDown());
    EXPECT_TRUE(router.joystick().visible);
    step(false, true, false, 260, 180);
    EXPECT_TRUE(world.engine.input.pointerHeld());
    EXPECT_FLOAT_EQ(world.engine.input.pointerPosition().x, 260.0f);
    EXPECT_FLOAT_EQ(router.joystick().origin.x, 200.0f);
    EXPECT_FLOAT_EQ(router.joystick().knob.y, 180.0f);
    // Dragging over the button while steering stays a drag.
    step(false, true, false, 640, 360);
    // The release is inside the button's rectangle, yet no tap may follow, because the press began
    // at (200, 200), outside it.
    step(false, false, true, 640, 360);
    EXPECT_TRUE(world.engine.input.pointerReleased());
    EXPECT_EQ(world.engine.ui.pendingTaps(), 0u);
    EXPECT_FALSE(router.joystick().visible);
}

TEST_F(RouterTest, ClickInsideOneFrameStillTaps) {
    // Press and release arrive in the same frame with held already false, so a router that looked
    // at held alone would lose the click.
    step(true, false, true, 640, 360);
    EXPECT_EQ(world.engine.ui.pendingTaps(), 1u);
    EXPECT_FALSE(button->pressedLook);
    EXPECT_FALSE(world.engine.input.pointerDown());
}

TEST_F(RouterTest, GreyedButtonLetsThePressThroughToTheJoystick) {
    // Changed after SetUp made the layout, so the router must honour the flag without a new one.
    button->interactable = false;
    step(true, true, false, 640, 360);
    EXPECT_TRUE(world.engine.input.pointerDown());
    EXPECT_FALSE(button->pressedLook);
}

TEST_F(RouterTest, KeysSetTheAxesOnlyWhenTheyChange) {
    raw.horizontal = 1.0f;
    step(false, false, false, 0, 0);
    EXPECT_FLOAT_EQ(world.engine.input.axisRaw("Horizontal"), 1.0f);
    world.engine.input.setAxis("Vertical", -1.0f);  // as an input script would
    // raw is the same as in the step before, so there is no key change to write. Copying the axes
    // every frame would overwrite the script's -1.
    step(false, false, false, 0, 0);
    EXPECT_FLOAT_EQ(world.engine.input.axisRaw("Vertical"), -1.0f);
    raw.horizontal = 0.0f;
    step(false, false, false, 0, 0);
    EXPECT_FLOAT_EQ(world.engine.input.axisRaw("Horizontal"), 0.0f);
}

// A script presses and drags the game's pointer directly: the joystick shows as a finger would.
TEST_F(RouterTest, APointerFedStraightToTheGameShowsTheJoystick) {
    InputState& in = world.engine.input;
    step(false, false, false, 0, 0);
    router.followFedPointer(in);
    EXPECT_FALSE(router.joystick().visible);
    in.pointerPress(200, 150);
    // The order matters: feed the pointer, step so that it is sampled, then follow. The idle
    // window input routed here must not cancel the fed press.
    step(false, false, false, 0, 0);
    router.followFedPointer(in);
    ASSERT_TRUE(router.joystick().visible);
    EXPECT_FLOAT_EQ(router.joystick().origin.x, 200.0f);
    in.pointerMove(260, 190);
    step(false, false, false, 0, 0);
    router.followFedPointer(in);
    EXPECT_FLOAT_EQ(router.joystick().origin.x, 200.0f) << "the ring stays where the press was";
    EXPECT_FLOAT_EQ(router.joystick().knob.x, 260.0f);
    EXPECT_FLOAT_EQ(router.joystick().knob.y, 190.0f);
    in.pointerRelease();
    step(false, false, false, 0, 0);
    router.followFedPointer(in);
    EXPECT_FALSE(router.joystick().visible);
    // A real finger's joystick is never taken over by the fed one.
    step(true, true, false, 100, 100);
    router.followFedPointer(in);
    EXPECT_FLOAT_EQ(router.joystick().origin.x, 100.0f);
}

}  // namespace
}  // namespace wr
