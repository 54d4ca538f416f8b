#include "platform/gfx/ui_layout.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/button.h"
#include "support/test_world.h"

namespace wr::gfx {
namespace {

struct AnchorCase {
    Anchor anchor;
    float w, h;
    Vec3 offset, size;
    Rect expected;
};

TEST(UiLayout, AnchoredRectsCentreOnAnchorPlusScaledOffset) {
    const AnchorCase cases[] = {
        {Anchor::TopLeft, 1280, 720, {100, -50, 0}, {160, 40, 0}, {20, 650, 160, 40}},
        {Anchor::Top, 1280, 720, {0, -40, 0}, {200, 60, 0}, {540, 650, 200, 60}},
        {Anchor::TopRight, 1280, 720, {-110, -50, 0}, {160, 56, 0}, {1090, 642, 160, 56}},
        {Anchor::Left, 1280, 720, {60, 0, 0}, {100, 100, 0}, {10, 310, 100, 100}},
        {Anchor::Center, 1280, 720, {0, 0, 0}, {760, 520, 0}, {260, 100, 760, 520}},
        {Anchor::Right, 1280, 720, {-60, 10, 0}, {100, 100, 0}, {1170, 320, 100, 100}},
        {Anchor::BottomLeft, 1280, 720, {50, 50, 0}, {80, 60, 0}, {10, 20, 80, 60}},
        {Anchor::Bottom, 1280, 720, {0, 160, 0}, {420, 60, 0}, {430, 130, 420, 60}},
        {Anchor::BottomRight, 1280, 720, {-110, 90, 0}, {160, 64, 0}, {1090, 58, 160, 64}},
        // Half-size window: everything halves, corners stay corners.
        {Anchor::TopRight, 640, 360, {-110, -50, 0}, {160, 56, 0}, {545, 321, 80, 28}},
        // A wide window scales by its height: the UI never grows past the short side.
        {Anchor::BottomLeft, 2560, 720, {50, 50, 0}, {80, 60, 0}, {10, 20, 80, 60}},
        // A phone scales by its short side (390 / 720) in either orientation.
        {Anchor::TopRight, 390, 844, {-110, -50, 0}, {160, 56, 0}, {287.08333f, 801.75f, 86.66667f, 30.33333f}},
        {Anchor::TopRight, 844, 390, {-110, -50, 0}, {160, 56, 0}, {741.08333f, 347.75f, 86.66667f, 30.33333f}},
        // High-DPI drawable (2x): twice the pixels.
        {Anchor::Center, 2560, 1440, {10, 20, 0}, {100, 50, 0}, {1200, 710, 200, 100}},
    };
    for (const AnchorCase& c : cases) {
        const Rect r = anchoredRect(c.anchor, c.offset, c.size, c.w, c.h, uiScale(c.w, c.h));
        SCOPED_TRACE(testing::Message() << "anchor " << static_cast<int>(c.anchor) << " at " << c.w << "x" << c.h);
        EXPECT_FLOAT_EQ(r.x, c.expected.x);
        EXPECT_FLOAT_EQ(r.y, c.expected.y);
        EXPECT_FLOAT_EQ(r.w, c.expected.w);
        EXPECT_FLOAT_EQ(r.h, c.expected.h);
    }
}

// Three buttons: two overlapping (the later one on top), one greyed, one hidden, and one
// that follows an object in the world.
const char* const kButtons = R"({"format": 1, "objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 10, -10], "euler": [45, 0, 0],
   "components": {"Camera": {"fieldOfView": 60}}},
  {"name": "Canvas", "children": [
    {"name": "Under", "components": {"Button": {"anchor": "Center", "size": [200, 100, 0]}}},
    {"name": "Over", "components": {"Button": {"anchor": "Center", "offset": [100, 0, 0], "size": [200, 100, 0]}}},
    {"name": "Grey", "components": {"Button": {"anchor": "BottomLeft", "offset": [100, 100, 0], "size": [100, 100, 0],
                                               "interactable": false}}},
    {"name": "Hidden", "active": false, "components": {"Button": {"anchor": "TopLeft", "offset": [100, -100, 0],
                                                                  "size": [100, 100, 0]}}}]},
  {"name": "Sign", "position": [0, 0, 0], "components": {"Button": {"worldSpace": true, "size": [80, 80, 0]}}}
]})";

TEST(UiLayout, ButtonHitTestingFindsTheTopmostShownInteractableButton) {
    test::TestWorld world;
    ASSERT_EQ(world.load(kButtons), "");
    const Camera3D camera{{0, 10, -10}, fromEuler({45, 0, 0}), 60.0f};
    std::vector<PlacedWidget> placed;
    layoutWidgets(world.engine.scene, viewProjection(camera, 1280.0f / 720.0f), 1280, 720, placed);
    ASSERT_EQ(placed.size(), 4u) << "the hidden button must not be placed";

    // The camera looks straight at the origin, so the sign lands in the middle of the screen.
    struct Hit {
        float x, y;
        const char* expected;  // object name, or null for no button
    };
    const Hit hits[] = {
        {560, 360, "Under"},   // only the lower button
        {690, 360, "Over"},    // both: the later one is on top
        {790, 360, "Over"},
        {900, 360, nullptr},   // beside both
        {100, 100, nullptr},   // greyed button: not a tap target
        {100, 620, nullptr},   // where the hidden one would be
        {400, 500, nullptr},
    };
    for (const Hit& h : hits) {
        const Button* b = buttonAt(placed, h.x, h.y);
        SCOPED_TRACE(testing::Message() << "at " << h.x << "," << h.y);
        if (!h.expected) {
            EXPECT_EQ(b, nullptr) << b->object().name();
        } else {
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->object().name(), h.expected);
        }
    }
    const PlacedWidget& sign = placed.front();
    EXPECT_NEAR(sign.rect.centre().x, 640.0f, 0.5f);
    EXPECT_NEAR(sign.rect.centre().y, 360.0f, 0.5f);

    // Behind the camera a world-space widget is not placed at all.
    world.find("Sign")->setPosition({0, 10, -20});
    layoutWidgets(world.engine.scene, viewProjection(camera, 1280.0f / 720.0f), 1280, 720, placed);
    EXPECT_EQ(placed.size(), 3u);
}

// Drawing order: the world under the dialogs, and a far sign under a near one.
TEST(UiLayout, WorldSignsComeFirstFarthestFirstThenTheScreenInTreeOrder) {
    test::TestWorld world;
    ASSERT_EQ(world.load(R"({"format": 1, "objects": [
      {"name": "Dialog", "components": {"Image": {"anchor": "Center", "size": [400, 300, 0]}}},
      {"name": "Near", "position": [0, 0, -4], "components": {"Label": {"worldSpace": true, "size": [80, 30, 0]}}},
      {"name": "Banner", "components": {"Label": {"anchor": "Top", "size": [400, 60, 0]}}},
      {"name": "Far", "position": [0, 0, 6], "components": {"Image": {"worldSpace": true, "size": [80, 80, 0]}}}
    ]})"),
              "");
    const Camera3D camera{{0, 10, -10}, fromEuler({45, 0, 0}), 60.0f};
    std::vector<PlacedWidget> placed;
    layoutWidgets(world.engine.scene, viewProjection(camera, 1280.0f / 720.0f), 1280, 720, placed);
    ASSERT_EQ(placed.size(), 4u);
    const char* expected[] = {"Far", "Near", "Dialog", "Banner"};
    for (std::size_t i = 0; i < placed.size(); ++i) EXPECT_EQ(placed[i].widget->object().name(), expected[i]) << i;
}

// A pointer that keeps on screen: over its object while that is in view (pointing down), at the
// safe area's edge toward it while it is out of view or behind the camera.
TEST(UiLayout, AKeptOnScreenImageWaitsAtTheEdgePointingTowardItsObject) {
    test::TestWorld world;
    ASSERT_EQ(world.load(R"({"format": 1, "objects": [
      {"name": "Pointer", "components": {"Image": {"worldSpace": true, "keepOnScreen": true, "size": [100, 100, 0]}}},
      {"name": "Sign", "components": {"Image": {"worldSpace": true, "size": [100, 100, 0]}}}
    ]})"),
              "");
    const Camera3D camera{{0, 10, -10}, fromEuler({45, 0, 0}), 60.0f};
    const float w = 390.0f, h = 844.0f, scale = uiScale(w, h), half = 50.0f * scale;
    struct Case {
        const char* name;
        Vec3 at;
        bool pinned;
        float pointing;  // radians; checked when pinned
        int side;        // 0 right, 1 left, 2 top, 3 bottom
    };
    const float kPi = 3.14159265f;
    const Case cases[] = {
        {"in view", {0, 0, 0}, false, -kPi / 2, -1},
        {"far to the right", {40, 0, 0}, true, 0.0f, 0},
        {"far to the left", {-40, 0, 0}, true, kPi, 1},
        {"far ahead", {0, 0, 60}, true, kPi / 2, 2},
        {"behind the camera", {0, 0, -30}, true, -kPi / 2, 3},
    };
    std::vector<PlacedWidget> placed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.find("Pointer")->setPosition(c.at);
        world.find("Sign")->setPosition(c.at);
        layoutWidgets(world.engine.scene, viewProjection(camera, w / h), w, h, placed);
        const PlacedWidget* pointer = nullptr;
        for (const PlacedWidget& p : placed)
            if (p.widget->object().name() == "Pointer") pointer = &p;
        ASSERT_NE(pointer, nullptr) << "a pointer is always placed";
        EXPECT_EQ(pointer->pinned, c.pinned);
        EXPECT_EQ(placed.size(), c.pinned ? 1u : 2u) << "a plain sign out of view is left out";
        if (!c.pinned) {
            EXPECT_NEAR(pointer->pointing, -kPi / 2, 1e-4f) << "down onto its object";
            continue;
        }
        const Rect& r = pointer->rect;
        EXPECT_GE(r.x, -0.5f);
        EXPECT_GE(r.y, -0.5f);
        EXPECT_LE(r.x + r.w, w + 0.5f);
        EXPECT_LE(r.y + r.h, h + 0.5f);
        const float edge[] = {w - half, half, h - half, half};
        const float centre = c.side < 2 ? r.centre().x : r.centre().y;
        EXPECT_NEAR(centre, edge[c.side], 1.0f) << "against its edge";
        EXPECT_NEAR(std::cos(pointer->pointing), std::cos(c.pointing), 0.35f);
        EXPECT_NEAR(std::sin(pointer->pointing), std::sin(c.pointing), 0.35f);
    }
}

}  // namespace
}  // namespace wr::gfx
