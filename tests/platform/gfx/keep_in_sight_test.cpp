// What keeps the player and the signs readable: boxes between the eye and the player fade,
// signs in the world step clear of people and of each other, and what sits on the screen
// goes see-through over a sign in the world.
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <type_traits>

#include "platform/gfx/see_through.h"
#include "platform/gfx/sign_spacing.h"
#include "platform/ui/widget.h"
#include "support/test_world.h"

namespace wr::gfx {
namespace {

// The matrix has no rotation and uses size as its scale, so `at` is the centre: a box 1.6 high at
// y 0.8 stands on y = 0. The colour starts with alpha 1, so a lower alpha later can only come from
// the fading.
Instance3D box(Vec3 at, Vec3 size, Shape shape = Shape::Box) { return {shape, trs(at, {}, size), {1, 1, 1, 1}}; }

TEST(SeeThrough, OnlySolidBoxesBetweenTheEyeAndTheFigureFade) {
    // The eye is 20 up and 13 back, so the line to the foot is 20 * 0.6 / 13 = 0.92 high at z
    // -0.6. The first wall is 1.6 high there and cuts the line; the second, at z 1.2, lies beyond
    // the figure.
    const Vec3 eye{0, 20, -13}, foot{0, 0, 0};
    struct Case {
        const char* what;
        Instance3D inst;
        bool fades;
    };
    const Case cases[] = {
        {"a wall just before the figure", box({0, 0.8f, -0.6f}, {30, 1.6f, 0.4f}), true},
        {"a wall behind it", box({0, 0.8f, 1.2f}, {30, 1.6f, 0.4f}), false},
        {"a counter off to the side", box({6, 0.5f, -1}, {3, 1, 1.2f}), false},
        {"the floor under it", box({0, -0.1f, 0}, {30, 0.2f, 24}), false},
        {"a round thing in the way", box({0, 1, -0.8f}, {1, 2, 1}, Shape::Cylinder), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList3D list;
        list.instances.push_back(c.inst);
        fadeWhatHides(list, eye, foot, 2.1f);
        EXPECT_EQ(list.instances[0].color.a < 1.0f, c.fades);
    }
}

const char* const kSigns = R"({"format": 1,
  "objects": [
  {"name": "Pad", "children": [
    {"name": "Coin", "components": {"Image": {"worldSpace": true, "size": [30, 30, 0]}}},
    {"name": "Price", "components": {"Label": {"text": "100", "worldSpace": true, "size": [80, 30, 0]}}}]},
  {"name": "Bed", "children": [
    {"name": "Sign", "components": {"Image": {"worldSpace": true, "size": [30, 30, 0]}}, "children": [
      {"name": "Bubble", "components": {"Image": {"worldSpace": true, "size": [50, 50, 0]}}}]}]},
  {"name": "Far", "children": [
    {"name": "Sign", "components": {"Label": {"text": "FAR", "worldSpace": true, "size": [80, 30, 0]}}}]},
  {"name": "Gate", "children": [
    {"name": "Sells", "components": {"Label": {"text": "NEW WING", "worldSpace": true, "size": [80, 30, 0]}}},
    {"name": "Price", "components": {"Label": {"text": "580", "worldSpace": true, "size": [80, 30, 0]}}}]},
  {"name": "Tag", "children": [
    {"name": "Price", "components": {"Label": {"text": "40", "worldSpace": true, "size": [80, 30, 0]}}}]},
  {"name": "Off", "position": [-50, 0, 0], "children": [
    {"name": "Sign", "components": {"Label": {"text": "OFF", "worldSpace": true, "size": [80, 30, 0]}}}]},
  {"name": "Goal", "position": [0, -2, 0], "children": [
    {"name": "Arrow", "components": {"Image": {"worldSpace": true, "keepOnScreen": true, "size": [60, 60, 0]}}}]},
  {"name": "Drop", "components": {"Button": {"size": [100, 50, 0]}}},
  {"name": "Hint", "components": {"Label": {"text": "HINT", "size": [360, 50, 0]}}},
  {"name": "Dialog", "components": {"Image": {"size": [400, 300, 0]}}}
]})";

struct Signs : ::testing::Test {
    test::TestWorld world;
    SignSpacer spacer;
    std::vector<PlacedWidget> placed;
    const float w = 400, h = 800;

    void SetUp() override { ASSERT_EQ(world.load(kSigns), ""); }
    template <class W>
    void place(const char* path, Rect r, float depth) {
        GameObject* o = world.find(path);
        const WidgetKind kind = std::is_same_v<W, Button> ? WidgetKind::Button
                                : std::is_same_v<W, Image> ? WidgetKind::Image : WidgetKind::Label;
        placed.push_back({Ref<Widget>(o->getComponent<W>()), kind, r, depth, 1.0f, o->handle(), {}});
    }
    const PlacedWidget* at(const char* path) const {
        for (const PlacedWidget& p : placed)
            if (p.widget->object().path() == path) return &p;
        return nullptr;
    }
    // An eye a unit above the origin, ten behind it, looking along +z: the origin is drawn at
    // the middle, a little low.
    Mat4 viewProj() const { return perspective(60.0f, w / h, 0.3f, 100.0f) * viewFromPose({0, 1, -10}, {}); }
    void apply(const std::vector<FigureSpot>& figures) { spacer.apply(placed, figures, viewProj(), w, h); }
};

TEST_F(Signs, ASignOverAPersonMovesUpWithItsSiblings) {
    place<Image>("Pad/Coin", {150, 390, 30, 30}, 0.5f);
    place<Label>("Pad/Price", {185, 390, 80, 30}, 0.5f);
    apply({{{0, 0, 0}, 1.0f, 0.4f}});
    ASSERT_TRUE(at("Pad/Coin") && at("Pad/Price"));
    EXPECT_GT(at("Pad/Coin")->rect.y, 390.0f);
    EXPECT_FLOAT_EQ(at("Pad/Coin")->rect.y, at("Pad/Price")->rect.y) << "the coin stays beside its price";
}

TEST_F(Signs, ABubbleBehindASignMovesWithIt) {
    place<Image>("Bed/Sign/Bubble", {140, 380, 50, 50}, 0.55f);
    place<Image>("Bed/Sign", {150, 390, 30, 30}, 0.5f);
    apply({{{0, 0, 0}, 1.0f, 0.4f}});
    ASSERT_TRUE(at("Bed/Sign") && at("Bed/Sign/Bubble"));
    EXPECT_GT(at("Bed/Sign")->rect.y, 390.0f);
    EXPECT_FLOAT_EQ(at("Bed/Sign/Bubble")->rect.y - at("Bed/Sign")->rect.y, -10.0f) << "the bubble stays round its sign";
}

TEST_F(Signs, OfTwoSignsOnOneAnotherTheFartherStepsAsideAndOnlyOneOverAPersonWithNoRoomIsLeftOut) {
    place<Label>("Tag/Price", {100, 100, 80, 30}, 0.4f);
    place<Label>("Far/Sign", {110, 110, 80, 30}, 0.6f);
    apply({});
    ASSERT_TRUE(at("Tag/Price") && at("Far/Sign"));
    EXPECT_FLOAT_EQ(at("Tag/Price")->rect.y, 100.0f) << "the nearer keeps its place";
    EXPECT_NE(at("Far/Sign")->rect.y, 110.0f);

    // With nowhere clear to go: crowded by signs alone it stays put when all of it is clear of
    // the nearer ones, and goes whole when any part is on one (a price never shows without its
    // coin); over a person it goes.
    placed.clear();
    place<Label>("Far/Sign", {100, -200, 80, 1200}, 0.4f);  // nearer, taller than the screen
    place<Image>("Pad/Coin", {190, 110, 30, 30}, 0.6f);     // beside it
    place<Label>("Pad/Price", {260, 110, 80, 30}, 0.6f);
    apply({});
    EXPECT_TRUE(at("Far/Sign"));
    ASSERT_TRUE(at("Pad/Coin") && at("Pad/Price"));
    EXPECT_FLOAT_EQ(at("Pad/Price")->rect.y, 110.0f);
    placed.clear();
    place<Label>("Far/Sign", {100, -200, 80, 1200}, 0.4f);
    place<Image>("Pad/Coin", {110, 110, 30, 30}, 0.6f);  // on it
    place<Label>("Pad/Price", {260, 110, 80, 30}, 0.6f);  // clear of it
    apply({});
    EXPECT_TRUE(at("Far/Sign"));
    EXPECT_FALSE(at("Pad/Coin"));
    EXPECT_FALSE(at("Pad/Price")) << "a price without its coin";
    placed.clear();
    place<Label>("Tag/Price", {60, 100, 80, 30}, 0.4f);
    place<Label>("Far/Sign", {150, 390, 80, 30}, 0.6f);
    apply({{{0, -10, 0}, 20.0f, 0.4f}});  // a person taller than the screen
    EXPECT_TRUE(at("Tag/Price"));
    EXPECT_FALSE(at("Far/Sign"));
}

TEST_F(Signs, AButtonOverASignGoesSeeThroughASignUnderTheHintIsLeftOutAndADialogStays) {
    place<Label>("Tag/Price", {100, 100, 80, 30}, 0.4f);
    place<Label>("Far/Sign", {100, 600, 80, 30}, 0.6f);
    place<Button>("Drop", {90, 90, 100, 50}, -1.0f);
    place<Label>("Hint", {20, 590, 360, 50}, -1.0f);
    place<Image>("Dialog", {0, 0, 400, 300}, -1.0f);
    apply({});
    ASSERT_TRUE(at("Tag/Price") && at("Drop") && at("Hint") && at("Dialog"));
    EXPECT_LT(at("Drop")->opacity, 1.0f);
    EXPECT_FALSE(at("Far/Sign")) << "the hint line is read whole, over no sign";
    EXPECT_FLOAT_EQ(at("Hint")->opacity, 1.0f);
    EXPECT_FLOAT_EQ(at("Dialog")->opacity, 1.0f);
}

// A sign is read whole or not at all: reaching past the screen's side it moves in with all its
// parts; one whose text is not placed (its point out of view) goes; and crowded, one text on a
// nearer sign takes the whole sign out, so a price never shows without what it sells.
TEST_F(Signs, ASignMovesInWholeAndIsNeverShownInPart) {
    place<Image>("Pad/Coin", {-20, 400, 30, 30}, 0.5f);
    place<Label>("Pad/Price", {15, 400, 80, 30}, 0.5f);
    place<Label>("Gate/Price", {380, 200, 80, 30}, 0.5f);
    apply({});
    ASSERT_TRUE(at("Pad/Coin") && at("Pad/Price"));
    EXPECT_GE(at("Pad/Coin")->rect.x, 0.0f);
    EXPECT_FLOAT_EQ(at("Pad/Price")->rect.x - at("Pad/Coin")->rect.x, 35.0f) << "moved together";
    EXPECT_FALSE(at("Gate/Price")) << "its NEW WING is not placed";
    placed.clear();
    place<Label>("Pad/Price", {15, 400, 80, 30}, 0.5f);  // its coin's point past the edge, not placed
    apply({});
    EXPECT_FALSE(at("Pad/Price")) << "a price without its coin";

    placed.clear();
    place<Label>("Far/Sign", {100, -200, 80, 1200}, 0.4f);  // nearer, taller than the screen
    place<Label>("Gate/Sells", {110, 140, 80, 30}, 0.6f);  // on it
    place<Label>("Gate/Price", {260, 110, 80, 30}, 0.6f);  // clear of it
    apply({});
    EXPECT_TRUE(at("Far/Sign"));
    EXPECT_FALSE(at("Gate/Sells"));
    EXPECT_FALSE(at("Gate/Price")) << "a price without what it sells";
}

// A sign reads as the object under it: it never moves more than a step from where it hangs,
// and one whose object is off the screen is not brought in to float over another's place.
TEST_F(Signs, ASignStaysByItsObjectOrGoes) {
    // The nearer pad's two lines leave the far sign no clear place within a step.
    place<Label>("Gate/Sells", {100, 133, 80, 30}, 0.4f);
    place<Label>("Gate/Price", {100, 100, 80, 30}, 0.4f);
    place<Label>("Far/Sign", {110, 110, 80, 30}, 0.6f);
    apply({});
    EXPECT_TRUE(at("Gate/Sells") && at("Gate/Price"));
    EXPECT_FALSE(at("Far/Sign")) << "moved two steps it would sit by another sign's object";

    placed.clear();
    place<Label>("Off/Sign", {-30, 400, 80, 30}, 0.5f);  // its object far past the left side
    place<Label>("Far/Sign", {-30, 300, 80, 30}, 0.5f);  // its object in the middle
    apply({});
    EXPECT_FALSE(at("Off/Sign"));
    ASSERT_TRUE(at("Far/Sign"));
    EXPECT_GE(at("Far/Sign")->rect.x, 0.0f) << "moved in whole beside its object";
}

// The way to the goal is never left out: it rises over the signs in its way or, with no room,
// stays where it is; under a dialog or one of the screen's own texts (the hint line, the money)
// it moves to their nearest clear side, pointing at its target.
TEST_F(Signs, TheWayToTheGoalMovesClearOfTheScreensOwnAndTurnsToItsTarget) {
    struct Case {
        const char* what;
        const char* cover;
        Rect coverAt;
    };
    const Case cases[] = {
        {"the hint line", "Hint", {20, 590, 360, 50}},
        {"a dialog", "Dialog", {0, 0, 400, 300}},
    };
    const ScreenPoint target = worldToScreen(viewProj(), world.find("Goal")->position(), w, h);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        placed.clear();
        place<Image>("Goal/Arrow", {170, c.coverAt.y + 10, 60, 60}, 0.6f);
        if (std::string_view(c.cover) == "Hint") place<Label>("Hint", c.coverAt, -1.0f);
        else place<Image>("Dialog", c.coverAt, -1.0f);
        apply({});
        const PlacedWidget* arrow = at("Goal/Arrow");
        ASSERT_TRUE(arrow);
        const Rect& r = arrow->rect;
        const bool clear = r.x + r.w <= c.coverAt.x || r.x >= c.coverAt.x + c.coverAt.w || r.y + r.h <= c.coverAt.y ||
                           r.y >= c.coverAt.y + c.coverAt.h;
        EXPECT_TRUE(clear) << r.x << "," << r.y;
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= w && r.y + r.h <= h) << "on the screen";
        const float tx = target.x - (r.x + r.w * 0.5f), ty = target.y - (r.y + r.h * 0.5f);
        EXPECT_GT(std::cos(arrow->pointing) * tx + std::sin(arrow->pointing) * ty, 0.98f * std::hypot(tx, ty))
            << "points at its target";
    }

    placed.clear();
    place<Image>("Goal/Arrow", {170, 400, 60, 60}, 0.6f);
    place<Label>("Tag/Price", {175, 410, 80, 30}, 0.4f);  // its target's price, under it
    apply({});
    ASSERT_TRUE(at("Goal/Arrow") && at("Tag/Price"));
    EXPECT_FLOAT_EQ(at("Tag/Price")->rect.y, 410.0f);
    EXPECT_GE(at("Goal/Arrow")->rect.y, 440.0f) << "above the price";
    EXPECT_FLOAT_EQ(at("Goal/Arrow")->rect.x, 170.0f);

    placed.clear();
    place<Label>("Far/Sign", {100, -200, 80, 1200}, 0.4f);  // nearer, taller than the screen
    place<Image>("Goal/Arrow", {110, 110, 60, 60}, 0.6f);
    apply({});
    EXPECT_TRUE(at("Goal/Arrow"));
    EXPECT_FALSE(at("Far/Sign")) << "a text under the arrow";
}

}  // namespace
}  // namespace wr::gfx
