/*
 * Drives the camera follower through a CameraWard, which stores the tutorial step before a frame
 * runs. The first frame gives the follower its starting target from that step; after that,
 * advanceTo makes the calls, and the tests read the target, smoothSpeed, the player's mover and
 * the drag hint as time passes. Moments of change are bracketed, with one look shortly before and
 * one shortly after, so a frame of rounding does not matter.
 */
#include <gtest/gtest.h>

#include "game/presentation/camera_ward.h"

namespace wr::game {
namespace {

using test::CameraWard;
using test::kMarkerAt;

void expectNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// A first frame of 1/60 s runs no physics step, so the camera still sits where it was placed.
TEST(CameraFollow, FirstFramePlacesTheCameraByTheStoredStep) {
    struct Case { int step; bool onPlayer; };
    // Step 4 is the boundary: 3 still starts on marker 0, while 4 and the later 7 start on the
    // player.
    for (const Case c : {Case{0, false}, Case{2, false}, Case{3, false}, Case{4, true}, Case{7, true}}) {
        SCOPED_TRACE(c.step);
        CameraWard cw(c.step);
        cw.w.frames(1);
        const Vec3 player = cw.w.playerObj->position();
        if (c.onPlayer) {
            expectNear(cw.cam->position(), player + Vec3{0, 15, -15});
            EXPECT_TRUE(cw.followsPlayer());
            EXPECT_FLOAT_EQ(cw.follow->smoothSpeed, 0.5f);
            EXPECT_TRUE(cw.moverOn()) << "a returning player walks at once";
        } else {
            // The start on the marker is 30 up and 20 back, not the follower's own offset of 15
            // and 15, so the camera has a way to glide once physics steps run.
            expectNear(cw.cam->position(), kMarkerAt[0] + Vec3{0, 30, -20});
            EXPECT_TRUE(cw.followsMarker(0));
            EXPECT_FLOAT_EQ(cw.follow->smoothSpeed, 0.07f);
            EXPECT_FALSE(cw.moverOn()) << "a new game holds the player still";
        }
    }
}

// Each physics step covers the share smoothSpeed of the remaining way, whatever the frame length.
TEST(CameraFollow, TheFollowHalvesTheGapEachPhysicsStep) {
    CameraWard cw(4);
    cw.w.frames(1);
    const Vec3 start = cw.cam->position();
    // The shift opens a gap of 8 on x. At smoothSpeed 0.5 the first step covers 4; the two steps
    // of the next frame cover 2 and then 1, which makes 7.
    cw.w.playerObj->setPosition(cw.w.playerObj->position() + Vec3{8, 0, 0});
    cw.w.engine.frame(0.02);
    EXPECT_NEAR(cw.cam->position().x, start.x + 4.0f, 1e-3f);
    cw.w.engine.frame(0.04);  // two steps in one frame
    EXPECT_NEAR(cw.cam->position().x, start.x + 7.0f, 1e-3f);
    EXPECT_NEAR(cw.cam->position().y, start.y, 1e-3f);

    // A new game's camera closes in on marker 0 at 0.07 a step.
    CameraWard fresh(0);
    fresh.w.frames(1);
    const Vec3 goal = kMarkerAt[0] + Vec3{0, 15, -15};
    // Negative, because the camera starts above its goal: the goal is 1 + 15 = 16 and the camera
    // is at 1 + 30 = 31, so the gap is -15. One step at 0.07 leaves -13.95.
    const float gap = goal.y - fresh.cam->position().y;
    fresh.w.engine.frame(0.02);
    EXPECT_NEAR(goal.y - fresh.cam->position().y, gap * 0.93f, 1e-3f);
}

TEST(CameraFollow, TheFirstSwingReturnsUnfreezesAndShowsTheDragHintForTwoSeconds) {
    CameraWard cw(0);
    cw.w.frames(2);
    EXPECT_EQ(cw.pointer->_target.get(), cw.markers[0]) << "the arrow starts on marker 0";
    cw.advanceTo(1);
    EXPECT_TRUE(cw.followsMarker(1));
    EXPECT_FLOAT_EQ(cw.follow->smoothSpeed, 0.03f);
    EXPECT_EQ(cw.pointer->_target.get(), cw.markers[1]);
    EXPECT_EQ(cw.markersShown(), (std::vector<bool>{false, true, false, false}));

    // Counted from the call, the camera is still on the marker at 2.15 s and back on the player by
    // 2.25 s. The hint is off at 4.15 s and on by 4.25 s, still on at 6.15 s and off by 6.3 s.
    cw.w.seconds(2.15);
    EXPECT_TRUE(cw.followsMarker(1));
    EXPECT_FALSE(cw.moverOn());
    cw.w.seconds(0.1);
    EXPECT_TRUE(cw.followsPlayer());
    EXPECT_TRUE(cw.moverOn());
    EXPECT_FLOAT_EQ(cw.follow->smoothSpeed, 0.03f) << "the way back starts slow";
    cw.w.seconds(1.9);
    EXPECT_FALSE(cw.dragHint->activeSelf());
    cw.w.seconds(0.1);
    EXPECT_FLOAT_EQ(cw.follow->smoothSpeed, 0.07f);
    EXPECT_TRUE(cw.dragHint->activeSelf());
    cw.w.seconds(1.9);
    EXPECT_TRUE(cw.dragHint->activeSelf());
    cw.w.seconds(0.15);
    EXPECT_FALSE(cw.dragHint->activeSelf());
    // The camera came back to the player: target position plus offset.
    cw.w.seconds(3.0);
    // Covering a share of the gap at each step only approaches the goal, hence the wider tolerance
    // even after 3 s.
    expectNear(cw.cam->position(), cw.w.playerObj->position() + Vec3{0, 15, -15}, 0.05f);
}

TEST(CameraFollow, LaterSwingsNeverShowTheDragHint) {
    for (const int step : {2, 3}) {
        SCOPED_TRACE(step);
        CameraWard cw(0);
        cw.w.frames(2);
        cw.advanceTo(step);
        EXPECT_TRUE(cw.followsMarker(step));
        bool hintSeen = false;
        // Looks after each of 420 frames, so a hint shown only briefly would be caught too. Seven
        // seconds reach past the 6.3 s in which the first swing has shown and hidden it.
        for (int i = 0; i < 7 * 60; ++i) {
            cw.w.frames(1);
            hintSeen |= cw.dragHint->activeSelf();
        }
        EXPECT_FALSE(hintSeen);
        EXPECT_TRUE(cw.followsPlayer());
        EXPECT_FLOAT_EQ(cw.follow->smoothSpeed, 0.07f);
    }
}

TEST(CameraFollow, TheCallAtStepFourEndsTheTutorial) {
    CameraWard cw(0);
    cw.w.frames(2);
    cw.advanceTo(3);
    // In the first swing the speed changes from 0.03 to 0.07 about 4.2 s after the call. At 2.5 s
    // that change is still to come, so the checks after step 4 show that it no longer takes
    // effect.
    cw.w.seconds(2.5);  // back on the player
    // Marker 3 and the arrow are switched on by hand, so finding them off afterwards can only be
    // the work of the step 4 call.
    cw.markers[3]->setActive(true);
    cw.arrow->setActive(true);
    cw.advanceTo(4);
    EXPECT_EQ(cw.markersShown(), (std::vector<bool>{false, false, false, false}));
    EXPECT_FLOAT_EQ(cw.follow->smoothSpeed, 0.5f);
    EXPECT_EQ(cw.w.game->P_Hand_ITEM_LIMIT, 3) << "the stored hand limit";
    EXPECT_TRUE(cw.removeButton->activeSelf());
    EXPECT_FALSE(cw.arrow->activeSelf());
    EXPECT_TRUE(cw.followsPlayer());
    cw.w.seconds(3.0);
    EXPECT_FLOAT_EQ(cw.follow->smoothSpeed, 0.5f) << "the earlier swing's routine leaves the fast follow alone";
    EXPECT_FALSE(cw.dragHint->activeSelf());
}

// At step 0 the call only points at the marker: nothing brings the camera back.
TEST(CameraFollow, ACallAtStepZeroStaysOnItsMarker) {
    CameraWard cw(0);
    cw.w.frames(2);
    cw.advanceTo(0);
    cw.w.seconds(5.0);
    EXPECT_TRUE(cw.followsMarker(0));
    EXPECT_FALSE(cw.moverOn());
    EXPECT_EQ(cw.markersShown(), (std::vector<bool>{true, false, false, false}));
}

TEST(CameraFollow, MissingManagerMarkersAndArrowAreSkipped) {
    CameraWard cw(0);
    // Leaves entries 0 and 1 only. The call for step 3 then finds no marker and sets the target to
    // null, and a follower without a target keeps the camera where it is.
    cw.follow->All_Tutorial_Obj.resize(2);
    cw.w.scene.destroy(*cw.arrow);
    cw.w.frames(2);
    cw.advanceTo(3);  // no marker 3
    EXPECT_EQ(cw.follow->target.get(), nullptr);
    const Vec3 still = cw.cam->position();
    cw.w.frames(5);
    expectNear(cw.cam->position(), still);
    // At step 4 the call also sets the hand limit and shows the remove button through the game
    // manager. With that object gone, the camera must still end up on the player.
    cw.w.scene.destroy(*cw.w.gm);
    cw.w.frames(1);
    cw.advanceTo(4);
    cw.w.seconds(5.0);
    EXPECT_TRUE(cw.followsPlayer());
}

}  // namespace
}  // namespace wr::game
