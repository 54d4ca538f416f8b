/*
 * Samples the easing curves through a table of function pointers, so they share the same checks
 * for start, end, clamping and overshoot. A few values of single curves are then pinned, along
 * with the bump, which ends where it began.
 */
#include "platform/gfx/tween.h"

#include <gtest/gtest.h>

namespace wr::tween {
namespace {

TEST(Tween, EveryCurveStartsAtZeroEndsAtOneAndClampsOutside) {
    struct Curve {
        const char* name;
        float (*f)(float);
        float highest;  // how far above 1 it may overshoot
    };
    const Curve curves[] = {{"easeInOut", easeInOut, 1.0f}, {"easeOut", easeOut, 1.0f},
                            {"pop", pop, 1.11f},             {"bounce", bounce, 1.0f}};
    for (const Curve& c : curves) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.f(0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(c.f(1.0f), 1.0f, 1e-5f);
        EXPECT_NEAR(c.f(-3.0f), 0.0f, 1e-5f) << "before the start it holds the start";
        EXPECT_NEAR(c.f(7.0f), 1.0f, 1e-5f) << "after the end it holds the end";
        float top = 0.0f;
        // Adding 0.01 repeatedly in floats may miss 1 exactly, so the end point rests on its own
        // check above.
        for (float t = 0.0f; t <= 1.0f; t += 0.01f) top = std::max(top, c.f(t));
        EXPECT_LE(top, c.highest + 1e-4f);
        EXPECT_GE(c.f(0.5f), 0.0f);
    }
    EXPECT_GT(pop(0.7f), 1.0f) << "a pop overshoots before it settles";
    EXPECT_NEAR(easeInOut(0.5f), 0.5f, 1e-5f);
}

TEST(Tween, ABumpRisesAndReturns) {
    EXPECT_NEAR(bump(0.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(bump(0.5f), 1.0f, 1e-5f);
    EXPECT_NEAR(bump(1.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(bump(2.0f), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace wr::tween
