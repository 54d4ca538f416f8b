/*
 * Checks turnTowardVelocity by itself, with no surface or crowd: one call from the identity
 * heading per case, compared as a yaw in degrees.
 */
#include <gtest/gtest.h>

#include "platform/nav/nav_heading.h"

namespace wr::nav {
namespace {

TEST(NavHeading, TurnsTowardTheWalkByAtMostTheAngularSpeed) {
    struct Case { const char* name; Vec3 velocity; float dt; float expectedYaw; };
    const Case cases[] = {
        {"part of the way", {2, 0, 0}, 0.5f, 45.0f},
        {"lands exactly when within reach", {2, 0, 0}, 2.0f, 90.0f},
        {"ignores the vertical part", {2, 5, 0}, 2.0f, 90.0f},
        {"turns the short way round", {-2, 0, 0}, 0.5f, 315.0f},
        {"standing still keeps the heading", {0.001f, 0, 0}, 1.0f, 0.0f},
        {"straight up keeps the heading", {0, 3, 0}, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // At 90 degrees per second, 0.5 s allows 45. Walking toward -x means yaw 270, so the short
        // way goes back 45, to 315.
        const Quat q = turnTowardVelocity(Quat::identity(), c.velocity, 90.0f, c.dt);
        const Vec3 euler = toEuler(q);
        EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
        EXPECT_NEAR(euler.z, 0.0f, 1e-3f);
        EXPECT_NEAR(euler.y, c.expectedYaw, 0.05f);
    }
}

}  // namespace
}  // namespace wr::nav
