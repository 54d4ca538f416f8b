/*
 * Feeds pointer and axis input to a single player on an empty floor and checks how it walks, turns
 * and animates. PlayerRig runs whole engine frames, and a frame may hold no physics step, one or
 * several: walking happens in the steps, while the stored speed and the height are applied late in
 * the frame. A drag is measured from the point where the press was recorded, and keys are a second
 * input that adds its own walking. Expected distances are therefore counted in physics steps.
 */
#include <gtest/gtest.h>

#include "game/player/Controller_Player.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/scene_physics.h"

namespace wr::game {
namespace {

// 7 * 0.02 = 0.14 units. It holds as long as the rig keeps the speed at 7.
constexpr float kStep = 7.0f * 0.02f;  // units walked per physics step at speed 7

// A player on an empty floor, as the level builds it.
struct PlayerRig {
    // The engine has to stay the first member: physics and the input reference below are bound to
    // it during construction.
    Engine engine;
    ScenePhysics physics{engine};
    GameObject* player = nullptr;
    Controller_Player* ctl = nullptr;
    Animator* animator = nullptr;
    CharacterMover* mover = nullptr;
    InputState& in = engine.input;

    PlayerRig() {
        // The controller takes its speed from this key late in every frame, and a missing key
        // reads as 0, so without it the player would stop after the first frame.
        engine.prefs.setFloat("PLAYER_MOVE_SPEED", 7.0f);
        GameObject& o = engine.scene.createObject("Player");
        o.setPosition({0, Controller_Player::kFloorHeight, 0});
        auto& c = o.addComponent<Collider>("Collider");
        c.shape = ColliderShape::Capsule;
        c.radius = 0.4f;
        mover = &o.addComponent<CharacterMover>("CharacterMover");
        animator = &o.addComponent<Animator>("Animator");
        ctl = &o.addComponent<Controller_Player>("Controller_Player");
        ctl->movementSpeed = 7.0f;
        ctl->rotationSpeed = 720.0f;
        ctl->animator = animator;
        // Placed last, once the components are attached and the controller's fields are filled in.
        engine.scene.place(o);
        player = &o;
    }
    /// Frames of `steps` physics steps each.
    void frames(int n, int steps = 1) {
        // One step lasts 0.02 s, so steps = 3 makes frames of 0.06 s that walk three times.
        for (int i = 0; i < n; ++i) engine.frame(0.02 * steps);
    }
    Vec3 pos() const { return player->position(); }
    float yaw() const { return player->eulerAngles().y; }
    bool running() const { return animator->GetBool("IsRunning"); }
    int logged(const std::string& line) const {
        int n = 0;
        // Adds the result of the comparison, 1 for an identical line and 0 otherwise.
        for (const auto& l : engine.log.lines()) n += l == line;
        return n;
    }
};

struct PlayerMovement : ::testing::Test, PlayerRig {};

TEST_F(PlayerMovement, PressInsideTheDeadZoneNeitherMovesNorTurns) {
    in.pointerPress(640, 360);
    frames(1);
    // 0.6 px on both axes gives sqrt(0.36 + 0.36) = 0.8485 px. The distance is still recorded,
    // though it is too short to count as a drag.
    in.pointerMove(640.6f, 360.6f);  // 0.85 px from the start
    frames(5);
    EXPECT_TRUE(approxEqual(pos(), {0, 1.06f, 0}));
    EXPECT_FLOAT_EQ(yaw(), 0.0f);
    EXPECT_TRUE(approxEqual(ctl->MovementVector, Vec3::zero()));
    EXPECT_FALSE(running());
    EXPECT_NEAR(ctl->MouseStartToCurrentDistance, 0.8485f, 1e-3f);
}

TEST_F(PlayerMovement, DragDistanceBeyondTheDeadZoneDoesNotChangeTheSpeed) {
    struct Case { float pixels; int stepsPerFrame; };
    // 2 px is already a full drag and must walk as fast as 300 px. The last case runs three steps
    // per frame: 5 * 3 * 0.14 = 2.1 units instead of 0.7.
    for (const Case c : {Case{2, 1}, Case{300, 1}, Case{300, 3}}) {
        PlayerRig t;
        t.in.pointerPress(640, 360);
        t.frames(1, c.stepsPerFrame);  // every step of the press frame sees the press: no walking
        EXPECT_TRUE(approxEqual(t.pos(), {0, 1.06f, 0})) << c.pixels;
        t.in.pointerMove(640 + c.pixels, 360);
        t.frames(5, c.stepsPerFrame);
        const float expected = 5.0f * static_cast<float>(c.stepsPerFrame) * kStep;
        EXPECT_NEAR(t.pos().x, expected, 1e-4f) << c.pixels << " px";
        EXPECT_NEAR(t.pos().z, 0.0f, 1e-6f) << c.pixels << " px";
        EXPECT_TRUE(approxEqual(t.ctl->MovementVector, {1, 0, 0}));
        EXPECT_TRUE(t.running());
    }
}

TEST_F(PlayerMovement, DraggingBackPastTheStartReversesButPartWayDoesNotSlow) {
    in.pointerPress(640, 360);
    frames(1);
    in.pointerMove(740, 360);
    frames(3);
    EXPECT_NEAR(pos().x, 3 * kStep, 1e-4f);
    // 10 px right of the start is still a drag to the right at full speed, since the direction
    // comes from the start point and not from the last movement. Crossing to 100 px left of it
    // then undoes three steps, from 0.84 back to 0.42.
    in.pointerMove(650, 360);  // back most of the way, still right of the start
    frames(3);
    EXPECT_NEAR(pos().x, 6 * kStep, 1e-4f);
    in.pointerMove(540, 360);
    frames(3);
    EXPECT_NEAR(pos().x, 3 * kStep, 1e-4f);
    EXPECT_TRUE(approxEqual(ctl->MovementVector, {-1, 0, 0}));
}

TEST_F(PlayerMovement, KeysMoveAndTurnButLeaveMovementVectorZeroAndNotRunning) {
    in.setAxis("Horizontal", 1);
    for (int k = 1; k <= 3; ++k) {
        frames(1);
        // 720 degrees per second over 0.02 s is 14.4 per step. Reaching 90 takes 6.25 steps, so
        // the seven frames below finish the turn without overshooting.
        EXPECT_NEAR(yaw(), 14.4f * static_cast<float>(k), 1e-3f) << "turn is capped at 720 deg/s";
    }
    frames(7);
    EXPECT_NEAR(pos().x, 10 * kStep, 1e-4f);
    EXPECT_NEAR(yaw(), 90.0f, 1e-3f);
    // MovementVector and the running flag follow the drag alone, so a player walking by keys
    // leaves both untouched.
    EXPECT_TRUE(approxEqual(ctl->MovementVector, Vec3::zero()));
    EXPECT_FALSE(running());
}

TEST_F(PlayerMovement, KeysAndDragBothApplyAndTheDragDirectionWins) {
    in.setAxis("Horizontal", 1);
    in.pointerPress(640, 360);
    frames(1);
    // Taken after the press frame, because the keys already walk during it while the drag does
    // not.
    const Vec3 start = pos();
    in.pointerMove(640, 410);  // screen up: world +z
    frames(4);
    // The two inputs are added, not blended: four full steps along x from the keys and four along
    // z from the drag.
    EXPECT_NEAR(pos().x - start.x, 4 * kStep, 1e-4f);
    EXPECT_NEAR(pos().z - start.z, 4 * kStep, 1e-4f);
    EXPECT_TRUE(approxEqual(ctl->MovementVector, {0, 0, 1}));
    EXPECT_TRUE(running());
}

TEST_F(PlayerMovement, DiagonalKeysWalkAtTheSameSpeed) {
    in.setAxis("Horizontal", 1);
    in.setAxis("Vertical", -1);
    frames(10);
    // The direction is normalised, so ten steps cover 1.4 units along the diagonal, about 0.99 on
    // each axis, and not 1.4 on both.
    EXPECT_NEAR(length(pos() - Vec3{0, 1.06f, 0}), 10 * kStep, 1e-4f);
    EXPECT_NEAR(pos().x, -pos().z, 1e-5f);
}

TEST_F(PlayerMovement, HeldPressWithoutARecordedStartLogsAndAnchorsWhereThePointerIs) {
    struct Case {
        const char* what;
        Vec3 press;
        double pressFrame;  // seconds; 0.01 runs no physics step
        Vec3 held;
        double heldFrame;   // seconds; brings the accumulator to exactly one step
    };
    // In the first case the recorded start is (0, 0), the same value that stands for no start. In
    // the second the press frame runs no step, so no step ever sees the press begin. Both must
    // recover by anchoring at the held position.
    const Case cases[] = {
        {"press at pixel (0, 0)", {0, 0, 0}, 0.02, {50, 20, 0}, 0.02},
        {"press in a frame without a physics step", {640, 360, 0}, 0.01, {690, 360, 0}, 0.01},
    };
    for (const Case& c : cases) {
        PlayerRig t;
        t.in.pointerPress(c.press.x, c.press.y);
        t.engine.frame(c.pressFrame);
        t.in.pointerMove(c.held.x, c.held.y);
        t.engine.frame(c.heldFrame);
        EXPECT_EQ(t.logged("Reset Start POS...."), 1) << c.what;
        EXPECT_TRUE(approxEqual(t.ctl->MouseStart, c.held)) << c.what;
        // The anchoring step itself must not walk, since the distance from the new start is 0.
        EXPECT_FLOAT_EQ(t.ctl->MouseStartToCurrentDistance, 0.0f) << c.what;
        EXPECT_TRUE(approxEqual(t.pos(), {0, 1.06f, 0})) << c.what;
        // 100 px away from the new anchor the drag works as usual, and the message must not be
        // logged again.
        t.in.pointerMove(c.held.x + 100, c.held.y);
        t.frames(1);
        EXPECT_NEAR(t.pos().x, kStep, 1e-4f) << c.what;
        EXPECT_EQ(t.logged("Reset Start POS...."), 1) << c.what;
    }
}

TEST_F(PlayerMovement, HeightIsHeldAfterEveryFrame) {
    player->setPosition({2, 3, 0});
    in.setAxis("Vertical", 1);
    // The first frame is too short for a physics step, yet the height of 3 must already be
    // corrected, so the correction cannot depend on a step. The frame of 0.06 s runs several steps
    // and the last one lasts no time at all.
    for (double seconds : {0.01, 0.02, 0.01, 0.06, 0.0}) {
        engine.frame(seconds);
        EXPECT_FLOAT_EQ(pos().y, 1.06f) << "frame of " << seconds << " s";
    }
}

TEST_F(PlayerMovement, NoPhysicsStepNoMovement) {
    in.setAxis("Horizontal", 1);
    engine.frame(0.01);
    EXPECT_FLOAT_EQ(pos().x, 0.0f);
    // The unused 0.01 s is carried over: together with this frame it makes up one whole step.
    engine.frame(0.01);
    EXPECT_NEAR(pos().x, kStep, 1e-5f);
}

TEST_F(PlayerMovement, SpeedKeyTakesEffectFromTheNextLateStep) {
    in.setAxis("Horizontal", 1);
    frames(1);
    engine.prefs.setFloat("PLAYER_MOVE_SPEED", 9.0f);
    float x = pos().x;
    frames(1);  // its physics step still walks at 7; its late step reads 9
    EXPECT_NEAR(pos().x - x, kStep, 1e-5f);
    EXPECT_FLOAT_EQ(ctl->movementSpeed, 9.0f);
    x = pos().x;
    frames(1);
    EXPECT_NEAR(pos().x - x, 9.0f * 0.02f, 1e-5f);
    // The next frame still walks at 9 and reads the missing key at its end, so standing still is
    // checked from the frame after that.
    engine.prefs.clear();  // a missing key reads 0: the character stands
    frames(1);
    x = pos().x;
    frames(1);
    EXPECT_FLOAT_EQ(pos().x, x);
}

TEST_F(PlayerMovement, SwitchedOffMoverSwallowsMovesButTurningStillApplies) {
    mover->setEnabled(false);
    in.setAxis("Horizontal", -1);
    frames(3);
    EXPECT_TRUE(approxEqual(pos(), {0, 1.06f, 0}));
    // Three steps turn 43.2 degrees to the left, which reads as 316.8 because angles are reported
    // from 0 to 360.
    EXPECT_NEAR(yaw(), 360.0f - 3 * 14.4f, 1e-3f);
}

TEST_F(PlayerMovement, ReleaseReturnsTheJoystickToIdle) {
    in.pointerPress(640, 360);
    frames(1);
    // Pointer y grows upwards, so going from 360 to 200 is a drag down the screen, towards -z.
    in.pointerMove(640, 200);
    frames(2);
    EXPECT_TRUE(running());
    EXPECT_TRUE(approxEqual(ctl->MovementVector, {0, 0, -1}));
    in.pointerRelease();
    frames(1);
    EXPECT_FALSE(running());
    EXPECT_TRUE(approxEqual(ctl->MovementVector, Vec3::zero()));
    // Zero is what the controller takes for no recorded start, so the next press begins from a
    // clean state.
    EXPECT_TRUE(approxEqual(ctl->MouseStart, Vec3::zero()));
    EXPECT_FLOAT_EQ(ctl->MouseStartToCurrentDistance, 0.0f);
}

}  // namespace
}  // namespace wr::game
