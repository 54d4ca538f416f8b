// The simulation's own sine, cosine and arc functions: as close to the maths library as floats
// can tell, over the whole range the game meets, with the library's answers at the edges.
#include "platform/math/det_math.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace wr::det {
namespace {

// Ulps between two floats of the same sign (or both near zero).
double ulpsApart(float a, float b) {
    const float scale = std::max({std::fabs(a), std::fabs(b), std::numeric_limits<float>::min()});
    return std::fabs(static_cast<double>(a) - b) / (std::nextafter(scale, HUGE_VALF) - scale);
}

TEST(DetMath, TrigMatchesTheLibraryOverTheGamesAngles) {
    double worstSin = 0, worstCos = 0, worstTan = 0;
    for (int i = -200000; i <= 200000; ++i) {
        const float x = static_cast<float>(i) * 0.0005f;  // -100 .. 100 radians
        const double s = std::sin(static_cast<double>(x)), c = std::cos(static_cast<double>(x));
        // Against the double library rounded once: absolute error relative to 1 (the value's scale).
        worstSin = std::max(worstSin, std::fabs(sinf(x) - s));
        worstCos = std::max(worstCos, std::fabs(cosf(x) - c));
        if (std::fabs(c) > 1e-3) worstTan = std::max(worstTan, ulpsApart(tanf(x), static_cast<float>(std::tan(static_cast<double>(x)))));
    }
    EXPECT_LT(worstSin, 6e-8);
    EXPECT_LT(worstCos, 6e-8);
    EXPECT_LE(worstTan, 1.0);
}

TEST(DetMath, ArcFunctionsMatchTheLibrary) {
    double worst = 0;
    for (int i = -1000; i <= 1000; ++i) {
        const float v = static_cast<float>(i) / 1000.0f;
        worst = std::max(worst, ulpsApart(asinf(v), static_cast<float>(std::asin(static_cast<double>(v)))));
        worst = std::max(worst, ulpsApart(acosf(v), static_cast<float>(std::acos(static_cast<double>(v)))));
        worst = std::max(worst, ulpsApart(atanf(v * 50.0f), static_cast<float>(std::atan(v * 50.0))));
    }
    for (int i = 0; i < 720; ++i) {
        const double a = i * 0.5 * 3.14159265358979 / 180.0;
        for (const float r : {1e-3f, 1.0f, 7.5f, 3e4f}) {
            const float y = static_cast<float>(r * std::sin(a)), x = static_cast<float>(r * std::cos(a));
            worst = std::max(worst, ulpsApart(atan2f(y, x), static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)))));
        }
    }
    EXPECT_LE(worst, 1.0);
}

TEST(DetMath, EdgesAgreeWithTheLibrary) {
    const float inf = HUGE_VALF;
    struct Case { float y, x; };
    for (const Case c : {Case{0.0f, 0.0f}, {-0.0f, 0.0f}, {0.0f, -0.0f}, {-0.0f, -0.0f}, {1.0f, 0.0f},
                         {-1.0f, -0.0f}, {inf, 1.0f}, {1.0f, inf}, {1.0f, -inf}, {-1.0f, -inf},
                         {inf, inf}, {-inf, -inf}, {inf, -inf}, {-2.0f, 0.0f}})
        EXPECT_FLOAT_EQ(atan2f(c.y, c.x), std::atan2(c.y, c.x)) << c.y << ", " << c.x;
    EXPECT_TRUE(std::isnan(sinf(inf)));
    EXPECT_TRUE(std::isnan(cosf(std::nanf(""))));
    EXPECT_TRUE(std::isnan(asinf(1.5f)));
    EXPECT_TRUE(std::isnan(acosf(-1.0001f)));
    EXPECT_TRUE(std::isnan(atan2f(std::nanf(""), 1.0f)));
    EXPECT_EQ(asinf(1.0f), std::asin(1.0f));
    EXPECT_EQ(acosf(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(acosf(-1.0f), std::acos(-1.0f));
    EXPECT_EQ(sinf(0.0f), 0.0f);
    EXPECT_EQ(cosf(0.0f), 1.0f);
    EXPECT_EQ(hypotf(3.0f, 4.0f), 5.0f);
    EXPECT_EQ(hypotf(-inf, 1.0f), inf);
    EXPECT_FLOAT_EQ(hypotf(1e30f, 1e30f), std::hypot(1e30f, 1e30f));
}

}  // namespace
}  // namespace wr::det
