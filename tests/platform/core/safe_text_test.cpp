/*
 * Covers cleaning text for display: validUtf8 replaces bytes that are not valid UTF-8, shownName
 * keeps a name to one line of limited length.
 */
#include <gtest/gtest.h>

#include "platform/core/safe_text.h"

namespace wr {
namespace {

TEST(SafeText, InvalidBytesBecomeTheReplacementCharacter) {
    const std::string r = "\xEF\xBF\xBD";
    // Bad sequences cost one replacement per byte, not one per sequence. The literal with \xFF is
    // split before b because a hex escape would take the b as another digit.
    const struct {
        std::string in, out;
    } cases[] = {
        {"plain", "plain"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"a\xFF" "b", "a" + r + "b"},
        {"\xC0\xAF", r + r},              // overlong '/'
        {"\xED\xA0\x80", r + r + r},      // a UTF-16 surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},  // beyond U+10FFFF
        {"cut \xE2\x82", "cut " + r + r},
    };
    for (const auto& c : cases) EXPECT_EQ(validUtf8(c.in), c.out) << c.in;
}

TEST(SafeText, ShownNamesAreOneShortLine) {
    EXPECT_EQ(shownName("Bed_1"), "Bed_1");
    EXPECT_EQ(shownName("a\nb\tc\x7F"), "a?b?c?");
    EXPECT_EQ(shownName(std::string(100, 'x'), 10), "xxxxxxxxxx...");
    EXPECT_EQ(shownName("\xC3\xA9\xC3\xA9\xC3\xA9", 2), "\xC3\xA9\xC3\xA9...");  // cut by characters, not bytes
}

}  // namespace
}  // namespace wr
