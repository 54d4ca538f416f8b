/*
 * Pins down how floats become text: fixedText with a set number of decimals, shortestText with as
 * few digits as read back to the same float.
 */
#include <gtest/gtest.h>

#include <utility>

#include "platform/core/float_text.h"

namespace wr {
namespace {

// 0.35f is stored slightly below 0.35 and must still give 0.4, so the rounding cannot work from
// the exact stored value. A negative that rounds to zero loses its sign: -0.04 gives 0.0.
TEST(FloatText, FixedDecimalsRoundHalfAwayFromZero) {
    struct Case { float value; int decimals; const char* text; };
    const Case cases[] = {
        {7.0f, 1, "7.0"},        {(9.0f - 7.0f) / 3.0f, 1, "0.7"}, {(1.5f - 0.7f) / 3.0f, 1, "0.3"},
        {0.25f, 1, "0.3"},       {0.35f, 1, "0.4"},                {-0.25f, 1, "-0.3"},
        {20.0f, 0, "20"},        {2.5f, 0, "3"},                   {-2.5f, 0, "-3"},
        {(100.0f - 40.0f) / 3.0f, 0, "20"}, {-0.04f, 1, "0.0"},    {1.45f, 1, "1.5"},
    };
    for (const Case& c : cases) EXPECT_EQ(fixedText(c.value, c.decimals), c.text) << c.value;
}

TEST(FloatText, ShortestTextReadsBackExactly) {
    EXPECT_EQ(shortestText(0.7f), "0.7");
    EXPECT_EQ(shortestText(1.5f), "1.5");
    EXPECT_EQ(shortestText(7.0f), "7");
}

TEST(FloatText, ShortestTextWritesWholeNumbersOutInDigits) {
    const std::pair<float, const char*> cases[] = {
        {60.0f, "60"}, {100.0f, "100"}, {-40.0f, "-40"}, {1e7f, "10000000"},
        {1.5e9f, "1500000000"}, {1e20f, "1e+20"}, {2.5e-7f, "2.5e-07"}, {0.0f, "0"}};
    for (auto [value, text] : cases) EXPECT_EQ(shortestText(value), text) << text;
}

}  // namespace
}  // namespace wr
