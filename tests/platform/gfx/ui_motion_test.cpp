/*
 * Drives the motion laid over the HUD through a small scene and explicit times in seconds, so no
 * real clock is involved. Each step lays the widgets out afresh and then lets the same UiMotion
 * adjust the placed rectangles, so a pop, a bump or a rising gain comes from what it remembers of
 * earlier calls. A change therefore needs one call before it as the baseline and one after it to
 * be noticed; the effect is timed from that second call.
 */
#include "platform/gfx/ui_motion.h"

#include <gtest/gtest.h>

#include "platform/gfx/font_atlas.h"
#include "platform/ui/label.h"
#include "support/test_world.h"

namespace wr::gfx {
namespace {

// On the 1280 by 720 screen the dialog's centre is (640, 360) and its button's is 100 below, at y
// 260. The dialog starts inactive, so a test can trigger the pop by showing it.
const char* const kHud = R"({"format": 1, "objects": [
  {"name": "Dialog", "active": false, "components": {"Image": {"anchor": "Center", "size": [400, 300, 0]}},
   "children": [{"name": "OK", "components": {"Button": {"offset": [0, -100, 0], "size": [200, 60, 0]}}}]},
  {"name": "Money", "components": {"Label": {"text": "50", "anchor": "TopRight", "offset": [-100, -40, 0], "size": [160, 50, 0]}}}
]})";

struct Motion : ::testing::Test {
    void SetUp() override { ASSERT_EQ(world.load(kHud), ""); }
    // The pointer leads into placed, which the next call fills again, so read it before calling
    // at() once more. Null means no placed widget has that name.
    const PlacedWidget* at(double seconds, const char* name) {
        layoutWidgets(world.engine.scene, Mat4::identity(), 1280, 720, placed);
        motion.apply(placed, seconds);
        for (const PlacedWidget& p : placed)
            if (p.widget->object().name() == name) return &p;
        return nullptr;
    }
    test::TestWorld world;
    UiMotion motion;
    std::vector<PlacedWidget> placed;
};

TEST_F(Motion, ADialogPopsInFromItsAnchorAndSettlesAtItsLaidOutSize) {
    ASSERT_NE(at(0.0, "Money"), nullptr);
    EXPECT_FLOAT_EQ(at(0.0, "Money")->rect.w, 160.0f) << "nothing pops at start-up";
    world.find("Dialog")->setActive(true);
    const PlacedWidget* first = at(1.0, "Dialog");
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->rect.w, 400.0f * UiMotion::kPopFrom, 0.01f);
    EXPECT_NEAR(first->rect.centre().x, 640.0f, 0.01f) << "grows from its anchor, the centre";
    const PlacedWidget* ok = at(1.0, "OK");
    // y grows upwards: the button settles at 260, and while the dialog is still small it sits
    // between that and 360.
    EXPECT_LT(ok->rect.centre().y, 360.0f) << "its button comes along, below the centre";
    EXPECT_GT(ok->rect.centre().y, 360.0f - 100.0f);
    EXPECT_FLOAT_EQ(at(1.0 + UiMotion::kPopSeconds, "Dialog")->rect.w, 400.0f);
    EXPECT_FLOAT_EQ(at(2.0, "OK")->rect.centre().y, 260.0f);
    // Hidden and shown again: it pops again.
    world.find("Dialog")->setActive(false);
    // The motion has to see a frame without the dialog; hiding and showing it between two calls
    // would leave nothing to notice.
    at(2.1, "Money");
    world.find("Dialog")->setActive(true);
    EXPECT_LT(at(2.2, "Dialog")->rect.w, 400.0f);
}

TEST_F(Motion, ALabelBumpsWhenItsTextChangesAndOnlyThen) {
    at(0.0, "Money");
    EXPECT_FLOAT_EQ(at(0.5, "Money")->rect.w, 160.0f);
    world.find("Money")->getComponent<Label>()->text = "75";
    at(1.0, "Money");
    // Halfway through the bump the label must be wider than 160 * 1.2 = 192.
    EXPECT_GT(at(1.0 + UiMotion::kBumpSeconds * 0.5, "Money")->rect.w, 160.0f * 1.2f);
    EXPECT_FLOAT_EQ(at(1.0 + UiMotion::kBumpSeconds, "Money")->rect.w, 160.0f);
}

TEST_F(Motion, ACounterThatGoesUpSendsItsGainFloatingUp) {
    at(0.0, "Money");
    FontAtlas font;
    std::string error;
    ASSERT_TRUE(font.load(WR_SOURCE_DIR "/content/fonts", &error)) << error;
    UiBatch batch;
    batch.setFont(&font);
    const auto quadsAt = [&](double t) {
        batch.clear();
        motion.drawRises(batch, t);
        return batch.quadCount();
    };
    EXPECT_EQ(quadsAt(0.1), 0u);
    world.find("Money")->getComponent<Label>()->text = "75";
    at(1.0, "Money");
    EXPECT_GT(quadsAt(1.1), 0u) << "a +25 rises";
    EXPECT_EQ(quadsAt(1.0 + UiMotion::kRiseSeconds), 0u) << "and is gone";
    world.find("Money")->getComponent<Label>()->text = "40";
    at(3.0, "Money");
    EXPECT_EQ(quadsAt(3.1), 0u) << "spending sends nothing up";
}

TEST_F(Motion, ACounterShowsItsOwnGainSoOnlyTheCoinFliesIntoIt) {
    Label* money = world.find("Money")->getComponent<Label>();
    money->style = LabelStyle::Counter;
    at(0.0, "Money");
    FontAtlas font;
    std::string error;
    ASSERT_TRUE(font.load(WR_SOURCE_DIR "/content/fonts", &error)) << error;
    UiBatch batch;
    batch.setFont(&font);
    money->text = "75";
    at(1.0, "Money");
    motion.drawRises(batch, 1.1);
    EXPECT_EQ(batch.quadCount(), 0u) << "no +25 over the total";
    // The batch still holds the first draw, which added nothing, so these quads belong to the
    // coin; passing the screen size is what brings it in.
    motion.drawRises(batch, 1.1, 1280, 720);
    EXPECT_GT(batch.quadCount(), 0u) << "the coin still flies in";
    ASSERT_NE(motion.counter(money->object().handle()), nullptr);
    EXPECT_EQ(motion.counter(money->object().handle())->gain, 25);
    EXPECT_EQ(money->text, "75");
}

TEST(MotionCoin, AFlyingCoinLeavesItsStartAndLandsOnTheCounter) {
    const Vec2 from{640, 360}, to{1180, 680};
    const Vec2 start = UiMotion::coinFlight(from, to, 0.0f);
    const Vec2 end = UiMotion::coinFlight(from, to, 1.0f);
    EXPECT_FLOAT_EQ(start.x, from.x);
    EXPECT_FLOAT_EQ(start.y, from.y);
    EXPECT_FLOAT_EQ(end.x, to.x);
    EXPECT_FLOAT_EQ(end.y, to.y);
    const Vec2 mid = UiMotion::coinFlight(from, to, 0.5f);
    // The straight midpoint is at y (360 + 680) / 2 = 520, and the hop has to lift the coin above
    // that.
    EXPECT_GT(mid.y, (from.y + to.y) * 0.5f) << "it hops on the way";
    EXPECT_FLOAT_EQ(UiMotion::coinFlight(from, to, 2.0f).x, to.x) << "past its time it stays landed";
}

}  // namespace
}  // namespace wr::gfx
