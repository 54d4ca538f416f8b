// The real level's screen UI on phone and desktop screens: every button a finger can hit,
// nothing outside the safe area, no button over another, with each dialog open in turn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_types.h"
#include "platform/engine/engine.h"
#include "platform/level/level.h"
#include "platform/gfx/scene_drawing.h"
#include "platform/gfx/ui_layout.h"

namespace wr::gfx {
namespace {

const std::string kHospital = std::string(WR_SOURCE_DIR) + "/content/levels/hospital.json";

// Loads the level afresh for each test. Member order matters: level is built from registry and
// engine.ui, so both must be declared before it, and they are destroyed after it.
struct PhoneLayout : ::testing::Test {
    Engine engine;
    ComponentRegistry registry;
    Level level{registry, engine.ui};

    void SetUp() override {
        // Runs before the load, which works from this same registry. If the load fails, the assert
        // leaves SetUp before start, and the test body is not run.
        app::registerAllTypes(registry, engine.ui);
        std::string error;
        ASSERT_TRUE(level.load(kHospital, engine.scene, &error)) << error;
        level.start(engine.scene);
    }
    // A wrong path fails the test, but the assert returns only from here, so the caller carries
    // on.
    void show(const char* path, bool on) {
        GameObject* o = engine.scene.find(path);
        ASSERT_NE(o, nullptr) << path;
        o->setActive(on);
    }
};

bool inside(const Rect& r, const Rect& safe) {
    const float e = 0.01f;
    return r.x >= safe.x - e && r.y >= safe.y - e && r.x + r.w <= safe.x + safe.w + e &&
           r.y + r.h <= safe.y + safe.h + e;
}

// Strict comparisons let neighbours touch: one ending at x 100 and another starting at 100 do not
// overlap.
bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST_F(PhoneLayout, EveryButtonIsFingerSizedInsideTheSafeAreaAndClearOfTheOthers) {
    struct Screen {
        float w, h;
        DisplayInfo display;
    };
    // Insets are in pixels, like the screen sizes, so 47 points at the top become 141.
    DisplayInfo notched;  // a phone with a notch and a home bar, at 3 pixels a point
    notched.pixelsPerPoint = 3.0f;
    notched.insetTop = 47.0f * 3.0f;
    notched.insetBottom = 34.0f * 3.0f;
    DisplayInfo notchedSideways;
    notchedSideways.pixelsPerPoint = 3.0f;
    notchedSideways.insetLeft = notchedSideways.insetRight = 47.0f * 3.0f;
    notchedSideways.insetBottom = 21.0f * 3.0f;
    const Screen screens[] = {
        {390, 844, {}},  {844, 390, {}}, {1280, 720, {}},
        {1170, 2532, notched}, {2532, 1170, notchedSideways},
    };
    const char* dialogs[] = {nullptr, "Canvas/Upgrade_Dialog", "Canvas/HireMe_Dialog", "Canvas/BUY_WAX_Dialog",
                             "Canvas/BUY_Shampoo_Dialog", "Canvas/Not_Enough_Dialog", "Canvas/Settings/Settings_Panel"};
    // These two stay on throughout, so they are checked on each screen and with each dialog.
    show("Canvas/BTN_Remove_ITEM", true);
    show("Canvas/BTN_Advert", true);
    std::vector<PlacedWidget> placed;
    for (const Screen& s : screens) {
        const UiMetrics m = uiMetrics(s.w, s.h, s.display);
        const Camera3D camera = fitToAspect(sceneCamera(engine.scene), s.w / s.h);
        for (const char* dialog : dialogs) {
            SCOPED_TRACE(testing::Message() << s.w << "x" << s.h << " with " << (dialog ? dialog : "no dialog"));
            if (dialog) show(dialog, true);
            layoutWidgets(engine.scene, viewProjection(camera, s.w / s.h), s.w, s.h, m, placed);
            // Points into placed, so it starts empty for each layout and is used only until the
            // next one refills placed.
            std::vector<const PlacedWidget*> buttons;
            for (const PlacedWidget& p : placed) {
                if (p.depth >= 0.0f) continue;  // signs in the world go where their objects are
                const std::string name = p.widget->object().path();
                EXPECT_TRUE(inside(p.rect, m.safe)) << name << " sticks out of the safe area";
                if (p.kind != WidgetKind::Button) continue;
                EXPECT_GE(p.rect.w, m.minTarget - 0.01f) << name;
                EXPECT_GE(p.rect.h, m.minTarget - 0.01f) << name;
                // Compares with earlier buttons only, so each pair is tested once and no button
                // meets itself.
                for (const PlacedWidget* other : buttons)
                    EXPECT_FALSE(overlap(p.rect, other->rect)) << name << " covers " << other->widget->object().path();
                buttons.push_back(&p);
            }
            // Without this, a layout that placed no buttons would pass.
            EXPECT_GE(buttons.size(), 2u);
            // Closed again so the next dialog is laid out without this one.
            if (dialog) show(dialog, false);
        }
    }
}

// Scale is the short side over 720, whichever way the screen is turned: 390 gives about 0.54. The
// target is 44 times the pixels per point, whatever the size: 132 at 3, 26.4 at 0.6.
TEST(UiMetrics, ScaleFollowsTheShortSideAndTheTargetTheDensity) {
    struct Case {
        float w, h, pixelsPerPoint, scale, minTarget;
    };
    const Case cases[] = {
        {1280, 720, 1.0f, 1.0f, 44.0f},
        {390, 844, 1.0f, 390.0f / 720.0f, 44.0f},
        {844, 390, 1.0f, 390.0f / 720.0f, 44.0f},
        {1170, 2532, 3.0f, 1170.0f / 720.0f, 132.0f},
        {1280, 720, 0.6f, 1.0f, 26.4f},  // a desktop monitor at 96 dpi
    };
    for (const Case& c : cases) {
        DisplayInfo d;
        d.pixelsPerPoint = c.pixelsPerPoint;
        const UiMetrics m = uiMetrics(c.w, c.h, d);
        EXPECT_FLOAT_EQ(m.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(m.minTarget, c.minTarget) << c.w << "x" << c.h;
    }
}

}  // namespace
}  // namespace wr::gfx
