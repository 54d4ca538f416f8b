#include "platform/math/mat4.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/gfx/scene_drawing.h"
#include "platform/math/view_fit.h"

namespace wr {
namespace {

void expectNear(const Mat4& a, const Mat4& b, float tol = 1e-4f) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], tol) << "element " << i;
}

TEST(Mat4, TrsMatchesScaleThenRotateThenTranslate) {
    const Quat q = fromEuler({20, 35, -10});
    const Vec3 p{1, 2, 3}, s{2, 0.5f, 3}, v{0.3f, -1.2f, 0.7f};
    // The scale differs by axis, so applying it after the rotation would stretch v along the wrong
    // directions.
    const Vec3 expected = q.rotate({v.x * s.x, v.y * s.y, v.z * s.z}) + p;
    EXPECT_LT(length(transformPoint(trs(p, q, s), v) - expected), 1e-4f);
    expectNear(trs(p, q, s), translation(p) * rotation(q) * scaling(s));
}

TEST(Mat4, InverseUndoesAnAffineAndAProjectiveMatrix) {
    const Mat4 model = trs({4, -2, 9}, fromEuler({10, 80, 5}), {1, 2, 0.5f});
    expectNear(inverse(model) * model, Mat4::identity());
    const Mat4 proj = perspective(60, 16.0f / 9.0f, 0.3f, 100.0f);
    expectNear(proj * inverse(proj), Mat4::identity());
}

// The camera sits behind and above the origin, looking at it: +x must land right, +y up.
TEST(Mat4, WorldToScreenKeepsRightRightAndUpUp) {
    const Mat4 view = lookAt({0, 10, -10}, {0, 0, 0});
    const Mat4 vp = perspective(60, 1280.0f / 720.0f, 0.3f, 100.0f) * view;
    const ScreenPoint centre = worldToScreen(vp, {0, 0, 0}, 1280, 720);
    ASSERT_TRUE(centre.inFront);
    EXPECT_NEAR(centre.x, 640.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 360.0f, 1e-2f);
    EXPECT_GT(centre.depth, 0.0f);
    EXPECT_LT(centre.depth, 1.0f);
    EXPECT_GT(worldToScreen(vp, {2, 0, 0}, 1280, 720).x, 660.0f);
    EXPECT_GT(worldToScreen(vp, {0, 2, 0}, 1280, 720).y, 380.0f);
    EXPECT_GT(worldToScreen(vp, {0, 0, 2}, 1280, 720).y, 380.0f);  // farther away is higher up
    // The eye looks along (0, -10, 10); this point is the eye minus that, straight behind it.
    EXPECT_FALSE(worldToScreen(vp, {0, 20, -20}, 1280, 720).inFront);
}

TEST(Mat4, DepthRunsFromNearToFar) {
    const Mat4 vp = perspective(60, 1.0f, 1.0f, 50.0f) * viewFromPose({}, Quat::identity());
    EXPECT_NEAR(worldToScreen(vp, {0, 0, 1}, 100, 100).depth, 0.0f, 1e-5f);
    EXPECT_NEAR(worldToScreen(vp, {0, 0, 50}, 100, 100).depth, 1.0f, 1e-5f);
}

TEST(Mat4, ScreenRayPassesBackThroughThePixel) {
    const Mat4 vp = perspective(50, 1.5f, 0.3f, 200.0f) * lookAt({3, 12, -9}, {0, 0, 2});
    Vec3 origin, dir;
    screenToRay(vp, 900, 200, 1200, 800, &origin, &dir);
    // The distance 7 is arbitrary: any visible point on the ray must land on the pixel it came
    // from.
    const ScreenPoint p = worldToScreen(vp, origin + dir * 7.0f, 1200, 800);
    EXPECT_NEAR(p.x, 900.0f, 0.05f);
    EXPECT_NEAR(p.y, 200.0f, 0.05f);
    EXPECT_NEAR(length(dir), 1.0f, 1e-5f);
}

// A camera fitted to each screen shape: upright phones draw the view's centre low, square and
// wider screens in the middle; and the ground the surroundings are sized by (groundFootprint) is
// the ground the drawn corners of the screen show.
TEST(Mat4, AFittedViewDrawsItsCentreLowOnlyUprightAndItsCornersWhereTheFootprintSays) {
    struct Case {
        float w, h, drop;
    };
    const Case cases[] = {{390, 844, kUprightCentreDrop}, {720, 1280, kUprightCentreDrop},
                          {780, 1000, kUprightCentreDrop * (1.0f - 0.78f) / (1.0f - kFullDropAspect)},
                          {800, 800, 0.0f}, {844, 390, 0.0f}, {1280, 720, 0.0f}};
    gfx::Camera3D framed;
    framed.position = {2, 20, -14};
    framed.rotation = fromEuler({56, 0, 0});
    framed.fovYDegrees = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const float aspect = c.w / c.h;
        const gfx::Camera3D cam = gfx::fitToAspect(framed, aspect);
        EXPECT_NEAR(cam.centreDrop, c.drop, 1e-4f);
        const Mat4 vp = gfx::viewProjection(cam, aspect);
        const ScreenPoint centre = worldToScreen(vp, cam.position + cam.rotation.rotate({0, 0, 10}), c.w, c.h);
        EXPECT_NEAR(centre.x, c.w * 0.5f, 0.05f);
        EXPECT_NEAR(centre.y, c.h * 0.5f * (1.0f - c.drop), 0.05f);
        std::array<Vec3, 4> corners;
        ASSERT_TRUE(groundFootprint(cam.position, cam.rotation, cam.fovYDegrees, aspect, 0.0f, &corners, cam.centreDrop));
        const float sx[4] = {0, 1, 1, 0}, sy[4] = {0, 0, 1, 1};
        for (int i = 0; i < 4; ++i) {
            const ScreenPoint p = worldToScreen(vp, corners[static_cast<std::size_t>(i)], c.w, c.h);
            EXPECT_NEAR(p.x, sx[i] * c.w, 0.1f) << "corner " << i;
            EXPECT_NEAR(p.y, sy[i] * c.h, 0.1f) << "corner " << i;
        }
    }
}


// Upright, a camera given a near edge draws its target only as low as keeps the ground before
// that edge to the bottom kNearEdgeShare of the screen: the full drop close to the edge, the
// least far from it, and between the two the row at that share looks at the edge itself.
TEST(Mat4, AnUprightViewDropsItsCentreOnlyAsFarAsTheNearEdgeNeeds) {
    const float w = 390, h = 844, aspect = w / h;
    gfx::Camera3D framed;
    framed.rotation = fromEuler({56.31f, 0, 0});
    framed.fovYDegrees = 30;
    framed.nearEdge = -12.6f;
    struct Case {
        const char* what;
        float cameraZ;
        float drop;  // negative: between the least and the full, the edge at the share's row
    };
    const Case cases[] = {
        {"well back over the street", -32.0f, kUprightCentreDrop},
        {"over the street", -26.5f, -1.0f},
        {"nearer the edge", -22.0f, -1.0f},
        {"far into the building", -10.0f, kUprightLeastDrop},
        {"the edge behind the camera", 0.0f, kUprightLeastDrop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        framed.position = {10, 31.06f, c.cameraZ};
        const gfx::Camera3D cam = gfx::fitToAspect(framed, aspect);
        if (c.drop >= 0.0f) {
            EXPECT_NEAR(cam.centreDrop, c.drop, 1e-4f);
            continue;
        }
        EXPECT_GT(cam.centreDrop, kUprightLeastDrop);
        EXPECT_LT(cam.centreDrop, kUprightCentreDrop);
        const ScreenPoint edge = worldToScreen(gfx::viewProjection(cam, aspect), {10, 0, framed.nearEdge}, w, h);
        EXPECT_NEAR(edge.y, kNearEdgeShare * h, 0.5f);
    }
    framed.nearEdge = gfx::Camera3D{}.nearEdge;  // none: always the full drop
    framed.position = {10, 31.06f, -10.0f};
    EXPECT_NEAR(gfx::fitToAspect(framed, aspect).centreDrop, kUprightCentreDrop, 1e-4f);
}

}  // namespace
}  // namespace wr
