/*
 * Feeds images, rects, lines and buttons to a batch and inspects the quads and vertices it
 * collects. Shape, fill and colour travel in the vertices, so the tests read them there and need
 * no graphics device.
 */
#include "platform/gfx/ui_batch.h"

#include <gtest/gtest.h>

namespace wr::gfx {
namespace {

TEST(UiBatch, SpriteNamesRoundTrip) {
    for (const char* name : {"Square", "RoundedSquare", "Circle", "Ring", "Pill", "Syrup", "Coin", "Lock", "Tick"}) {
        EXPECT_TRUE(spriteFromName(name).has_value()) << name;
    }
    // The lookup is case-sensitive, and an unknown name gives an empty optional.
    EXPECT_FALSE(spriteFromName("ring").has_value());
}

TEST(UiBatch, FillAmountTravelsWithEveryVertexOfTheImage) {
    struct Case {
        FillMethod method;
        float amount;
        std::size_t quads;
    };
    const Case cases[] = {
        {FillMethod::Radial, 0.0f, 0},  // nothing to show
        {FillMethod::Radial, 0.25f, 1},
        {FillMethod::Horizontal, 2.0f, 1},  // clamped to 1
        {FillMethod::None, 0.0f, 1},        // no fill method: amount ignored
    };
    for (const Case& c : cases) {
        UiBatch batch;
        batch.drawImage({10, 20, 100, 50}, Sprite::Ring, {}, c.method, c.amount);
        ASSERT_EQ(batch.quadCount(), c.quads);
        // The empty Radial case has no vertices, so for it this loop checks nothing and the quad
        // count is the whole test.
        for (const UiVertex& v : batch.vertices()) {
            EXPECT_EQ(v.fillKind, static_cast<float>(c.method));
            EXPECT_FLOAT_EQ(v.fillAmount, std::min(c.amount, 1.0f));
            // Each vertex carries the centre of the whole rect: 10 + 100 / 2 = 60 and 20 + 50 / 2
            // = 45.
            EXPECT_FLOAT_EQ(v.cx, 60.0f);
            EXPECT_FLOAT_EQ(v.cy, 45.0f);
        }
    }
    // A later plain rect must not inherit the image's fill.
    UiBatch batch;
    batch.drawImage({0, 0, 10, 10}, Sprite::Circle, {}, FillMethod::Radial, 0.5f);
    batch.drawRect({0, 0, 10, 10}, {});
    EXPECT_EQ(batch.vertices().back().fillKind, 0.0f);
}

TEST(UiBatch, LineQuadIsTurnedAlongTheSegment) {
    UiBatch batch;
    batch.drawLine({0, 0}, {0, 10}, 4, {});
    ASSERT_EQ(batch.quadCount(), 1u);
    const std::vector<UiVertex>& v = batch.vertices();
    for (const UiVertex& p : v) {
        EXPECT_NEAR(p.x, p.ly * -1.0f, 1e-4f);  // local y runs along screen -x
        EXPECT_NEAR(p.y - 5.0f, p.lx, 1e-4f);   // local x runs along screen +y
    }
    // The segment is 10 long and 4 wide, so half its length is 5 and the cap adds half the width:
    // 5 + 2 = 7.
    EXPECT_FLOAT_EQ(v[0].hw, 7.0f);  // half length plus the round cap
    EXPECT_FLOAT_EQ(v[0].radius, 2.0f);
}

TEST(UiBatch, ButtonGreysItsFaceWhenNotInteractable) {
    ButtonStyle style;
    UiBatch on, off;
    on.drawButton({0, 0, 200, 60}, "", false, true, style);
    off.drawButton({0, 0, 200, 60}, "", false, false, style);
    ASSERT_EQ(on.quadCount(), off.quadCount());
    ASSERT_GE(on.quadCount(), 2u);
    // Index 4 is the first corner of the second quad, the face, which comes after the ledge
    // beneath it.
    const UiVertex& faceOn = on.vertices()[4];
    const UiVertex& faceOff = off.vertices()[4];
    // Adding 0.5 before the cast rounds to the nearest byte: a channel of 0.5 gives 128, where
    // truncation alone would give 127.
    EXPECT_EQ(faceOn.rgba[1], static_cast<std::uint8_t>(style.face.g * 255 + 0.5f));
    EXPECT_EQ(faceOff.rgba[1], static_cast<std::uint8_t>(style.disabledFace.g * 255 + 0.5f));

    UiBatch pressed;
    pressed.drawButton({0, 0, 200, 60}, "", true, true, style);
    EXPECT_LT(pressed.vertices()[0].y, faceOn.y);  // the face sinks onto its ledge
}

}  // namespace
}  // namespace wr::gfx
