// The settings panel's accessibility rows: each stores its key and is back after a restart;
// left-handed play mirrors the drop button and the gear and nothing else; larger text draws
// every label 1.25 times larger; reduced motion stills the bouncing pointers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "game/core/prefs_keys.h"
#include "game/presentation/Misc_Accessibility.h"
#include "game/presentation/presentation_types.h"
#include "platform/gfx/font_atlas.h"
#include "platform/gfx/scene_drawing.h"
#include "platform/gfx/ui_drawing.h"
#include "platform/gfx/ui_layout.h"
#include "platform/gfx/widget_arrangement.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "support/hospital_level.h"
#include "support/run_game.h"
#include "support/test_world.h"

namespace wr::game {
namespace {

namespace k = keys;

// The panel's four rows, the battery saver and a bouncing pointer, as the hospital has them.
const char* const kLevel = R"({ "format": 1, "objects": [
  { "name": "Panel", "components": { "Misc_Accessibility": {
      "Large_Text_State": "Panel/Large/State", "Colour_Safe_State": "Panel/Colour/State",
      "Left_Handed_State": "Panel/Left/State", "Reduced_Motion_State": "Panel/Motion/State",
      "Battery_Saver_State": "Panel/Saver/State", "Left_Handed_Mirrored": ["Drop"] } },
    "children": [
      { "name": "Large", "components": { "Button": { "onClick": "Misc_Accessibility.BT_Accessibility_ON_Off:A11Y_LARGE_TEXT" } },
        "children": [ { "name": "State", "components": { "Label": { "text": "OFF" } } } ] },
      { "name": "Colour", "components": { "Button": { "onClick": "Misc_Accessibility.BT_Accessibility_ON_Off:A11Y_COLOUR_SAFE" } },
        "children": [ { "name": "State", "components": { "Label": { "text": "OFF" } } } ] },
      { "name": "Left", "components": { "Button": { "onClick": "Misc_Accessibility.BT_Accessibility_ON_Off:A11Y_LEFT_HANDED" } },
        "children": [ { "name": "State", "components": { "Label": { "text": "OFF" } } } ] },
      { "name": "Motion", "components": { "Button": { "onClick": "Misc_Accessibility.BT_Accessibility_ON_Off:A11Y_REDUCED_MOTION" } },
        "children": [ { "name": "State", "components": { "Label": { "text": "OFF" } } } ] },
      { "name": "Saver", "components": { "Button": { "onClick": "Misc_Accessibility.BT_Accessibility_ON_Off:BATTERY_SAVER" } },
        "children": [ { "name": "State", "components": { "Label": { "text": "OFF" } } } ] },
      { "name": "Other", "components": { "Button": { "onClick": "Misc_Accessibility.BT_Accessibility_ON_Off:TOTAL_GAME_MONEY" } } }
    ] },
  { "name": "Drop", "components": { "Button": { "anchor": "BottomRight", "offset": [-110, 90, 0] } } },
  { "name": "Pointer", "components": { "Image": { "offset": [0, 100, 0] }, "Misc_Bounce": {} } }
] })";

// A run of the game on a data folder: the store opened from it, the level started, one frame.
struct GameRun {
    // The world holds the engine and its stored settings; two runs on the same folder stand for
    // the game before and after a restart.
    test::TestWorld w;
    Log log;

    // The order matters: the types must be registered before the level names them, and the store
    // is opened before the level loads, so that the rows can show stored values from the first
    // frame. A failed open or load is reported here, but the test goes on.
    explicit GameRun(const std::string& folder) {
        registerPresentationTypes(w.registry, w.engine.ui);
        w.engine.prefs.setRanges(k::kStoredRanges);
        std::string error;
        EXPECT_TRUE(w.engine.prefs.open(folder, log, &error)) << error;
        EXPECT_EQ(w.load(kLevel), "");
        w.frames(1);
    }
    // Writes the settings out when the run ends, so a later run on the same folder can read them.
    ~GameRun() { w.engine.prefs.flush(); }
    // Clicks through the UI as a finger would, which also exercises the onClick text in the level,
    // then runs a frame so the effect can be seen. The row must exist in kLevel, because the found
    // object is used unchecked. A refused click ends this helper, not the test.
    void press(const char* row) {
        ASSERT_TRUE(w.engine.ui.click(w.engine.scene, *w.find(std::string("Panel/") + row)->getComponent<Button>()));
        w.frames(1);
    }
    // The word the player sees beside the row, ON or OFF, as opposed to the stored number.
    std::string state(const char* row) const {
        return w.find(std::string("Panel/") + row + "/State")->getComponent<Label>()->text;
    }
    // Height of the pointer's image offset; the level sets it to 100, which is its rest height.
    float pointerY() const { return w.find("Pointer")->getComponent<Image>()->offset.y; }
};

// Three runs share one folder for each row. The first switches the row on, the second must find it
// on and switches it off, and the third must find it off.
TEST(AccessibilitySettings, EachRowStoresItsKeyAndIsBackAfterARestart) {
    // The last three fields are what the engine's UI options must hold with the row on. Colour and
    // Motion leave all three at their defaults, so those rows are judged by their key and label
    // here.
    const struct {
        const char* row;
        const char* key;
        float textScale;   // with the row on
        bool mirrorsDrop;  // with the row on
        bool batterySaver;  // with the row on
    } rows[] = {
        {"Large", k::A11yLargeText, 1.25f, false, false},
        {"Colour", k::A11yColourSafe, 1.0f, false, false},
        {"Left", k::A11yLeftHanded, 1.0f, true, false},
        {"Motion", k::A11yReducedMotion, 1.0f, false, false},
        {"Saver", k::BatterySaver, 1.0f, false, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        // A new folder for each row, so a key stored by the row before cannot count as this one's.
        const std::string folder = test::freshDir("a11y");
        {
            // The inner block ends this run, and so flushes its settings, before the second run
            // opens the same folder.
            GameRun first(folder);
            EXPECT_EQ(first.w.engine.prefs.getInt(r.key), 0) << "off on a first run";
            EXPECT_EQ(first.state(r.row), "OFF");
            EXPECT_FLOAT_EQ(first.w.engine.uiOptions.textScale, 1.0f);
            EXPECT_TRUE(first.w.engine.uiOptions.mirrored.empty());
            EXPECT_FALSE(first.w.engine.uiOptions.batterySaver);
            first.press(r.row);
            EXPECT_EQ(first.w.engine.prefs.getInt(r.key), 1);
            EXPECT_EQ(first.state(r.row), "ON");
        }
        {
            GameRun second(folder);
            EXPECT_EQ(second.w.engine.prefs.getInt(r.key), 1);
            // A row must not write a neighbour's key: after pressing Left, A11Y_LEFT_HANDED reads
            // 1 and the other four read 0.
            for (const auto& other : rows)
                EXPECT_EQ(second.w.engine.prefs.getInt(other.key), other.key == r.key ? 1 : 0) << other.key;
            EXPECT_EQ(second.state(r.row), "ON") << "shown on from the first frame";
            EXPECT_FLOAT_EQ(second.w.engine.uiOptions.textScale, r.textScale);
            // The list holds the one name the level gives in Left_Handed_Mirrored, or nothing when
            // the row is off.
            EXPECT_EQ(second.w.engine.uiOptions.mirrored.size(), r.mirrorsDrop ? 1u : 0u);
            EXPECT_EQ(second.w.engine.uiOptions.batterySaver, r.batterySaver);
            second.press(r.row);
            EXPECT_EQ(second.w.engine.prefs.getInt(r.key), 0) << "a second press switches it off";
            EXPECT_EQ(second.state(r.row), "OFF");
            EXPECT_FLOAT_EQ(second.w.engine.uiOptions.textScale, 1.0f);
            EXPECT_TRUE(second.w.engine.uiOptions.mirrored.empty());
            EXPECT_FALSE(second.w.engine.uiOptions.batterySaver);
        }
        // Nothing is pressed in this run, so the 0 comes from what the second run left in the
        // folder.
        GameRun third(folder);
        EXPECT_EQ(third.w.engine.prefs.getInt(r.key), 0) << "off is remembered too";
    }
}

// The Other button calls the same handler as the rows but passes TOTAL_GAME_MONEY, so a level
// can't use the handler to switch any key it likes.
TEST(AccessibilitySettings, AButtonNamingAnyOtherKeyWritesNothing) {
    GameRun run(test::freshDir("a11y-other"));
    run.press("Other");
    EXPECT_EQ(run.w.engine.prefs.getInt(k::TotalGameMoney), 0);
    // Reading 0 above could also mean a stored 0; an empty store shows that no whole number was
    // written at all.
    EXPECT_TRUE(run.w.engine.prefs.ints().empty());
}

TEST(AccessibilitySettings, ReducedMotionStillsTheBouncingPointerAndLetsItGoAgain) {
    GameRun run(test::freshDir("a11y-motion"));
    // Steps the game and notes the pointer's height after each frame, so a whole stretch of
    // movement can be judged, not one moment of it.
    const auto heights = [&](int frames) {
        std::vector<float> ys;
        for (int i = 0; i < frames; ++i) {
            run.w.frames(1);
            ys.push_back(run.pointerY());
        }
        return ys;
    };
    const std::vector<float> bouncing = heights(40);
    // The peak over 40 frames is used because single frames may catch the pointer near its rest
    // height. More than 10 above 100 counts as bouncing.
    EXPECT_GT(*std::max_element(bouncing.begin(), bouncing.end()), 100.0f + 10.0f) << "it bounces by default";
    run.press("Motion");
    // All 40 frames must read 100, so the pointer returns to its rest height and does not freeze
    // in mid-bounce.
    for (const float y : heights(40)) EXPECT_FLOAT_EQ(y, 100.0f) << "it rests where it stands";
    run.press("Motion");
    const std::vector<float> again = heights(40);
    EXPECT_GT(*std::max_element(again.begin(), again.end()), 100.0f + 10.0f);
}

// The real level: with left-handed play on, DROP and the gear (with everything on them) sit
// mirrored in the safe area and every other widget stays where it was, on phones held either
// way, the desktop window and a phone whose notch takes one side only.
struct LeftHandedLayout : test::HospitalLevelFixture {};

// The comparisons are strict, so boxes that merely touch do not overlap: one from 0 to 10 and one
// from 10 to 20 give false.
bool overlap(const gfx::Rect& a, const gfx::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST_F(LeftHandedLayout, MirrorsTheDropButtonAndTheGearAndNothingElse) {
    engine.scene.find("Canvas/BTN_Remove_ITEM")->setActive(true);
    // The panel is opened just long enough to press the row and then closed, so its own buttons do
    // not count as obstacles in the overlap check below.
    GameObject* panel = engine.scene.find("Canvas/Settings/Settings_Panel");
    panel->setActive(true);
    // Pressing the real row fills the engine's options with the level's own list of mirrored
    // widgets, which is what the test is about.
    ASSERT_TRUE(engine.ui.click(engine.scene, *engine.scene.find("Canvas/Settings/Settings_Panel/BTN_Left_Handed")->getComponent<Button>()));
    panel->setActive(false);
    ASSERT_EQ(engine.prefs.getInt(k::A11yLeftHanded), 1);

    // An inset on one side puts the middle of the safe area off the middle of the screen, so
    // mirroring about the wrong one would show.
    gfx::DisplayInfo notchLeft;
    notchLeft.insetLeft = 141.0f;
    gfx::DisplayInfo notched;  // a phone with a notch and a home bar, at 3 pixels a point
    notched.pixelsPerPoint = 3.0f;
    // Insets are given in pixels: 47 points at 3 pixels a point make 141, and 34 make 102.
    notched.insetTop = 47.0f * 3.0f;
    notched.insetBottom = 34.0f * 3.0f;
    struct Screen {
        float w, h;
        gfx::DisplayInfo display;
    };
    const Screen screens[] = {{390, 844, {}}, {844, 390, {}}, {1280, 720, {}}, {1170, 2532, notched}, {2532, 1170, notchLeft}};
    // Default options, the layout to compare against.
    const UiOptions rightHanded;
    for (const Screen& s : screens) {
        SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
        const Mat4 vp = gfx::viewProjection(gfx::fitToAspect(gfx::sceneCamera(engine.scene), s.w / s.h), s.w / s.h);
        // Both layouts use the same scene, camera and screen, so any difference between them comes
        // from the options alone.
        const gfx::UiMetrics before = gfx::uiMetrics(s.w, s.h, s.display, rightHanded);
        const gfx::UiMetrics after = gfx::uiMetrics(s.w, s.h, s.display, engine.uiOptions);
        std::vector<gfx::PlacedWidget> a, b;
        gfx::layoutWidgets(engine.scene, vp, s.w, s.h, before, a);
        gfx::layoutWidgets(engine.scene, vp, s.w, s.h, after, b);
        // The widgets are compared by index, so both layouts must list the same ones in the same
        // order.
        ASSERT_EQ(a.size(), b.size());
        int mirrored = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            const std::string path = a[i].widget->object().path();
            ASSERT_EQ(a[i].widget.get(), b[i].widget.get()) << path;
            // A prefix match takes in the children too, so the button's text and the gear's icon
            // have to move with their buttons.
            const bool moves = path.starts_with("Canvas/BTN_Remove_ITEM") || path.starts_with("Canvas/Settings/BTN_Settings");
            const gfx::Rect& r = a[i].rect;
            // The box is reflected inside the safe area. If that starts at 141 and is 2391 wide, a
            // box at 2400 of width 100 goes to 2 * 141 + 2391 - 2400 - 100 = 173: 32 from the
            // right edge becomes 32 from the left.
            const float x = moves ? 2.0f * before.safe.x + before.safe.w - r.x - r.w : r.x;
            EXPECT_NEAR(b[i].rect.x, x, 0.01f) << path;
            EXPECT_FLOAT_EQ(b[i].rect.y, r.y) << path;
            EXPECT_FLOAT_EQ(b[i].rect.w, r.w) << path;
            EXPECT_FLOAT_EQ(b[i].rect.h, r.h) << path;
            // Widgets that stay put are done here; the checks below concern the mirrored ones.
            if (!moves) continue;
            ++mirrored;
            // Compares the centre of the box with the middle of the safe area, not of the screen.
            EXPECT_LT(b[i].rect.x + b[i].rect.w * 0.5f, before.safe.x + before.safe.w * 0.5f) << path << " now on the left";
            if (b[i].kind != gfx::WidgetKind::Button) continue;
            // Where it lands, nothing else a finger could hit is in the way.
            for (const gfx::PlacedWidget& other : b)
                if (other.kind == gfx::WidgetKind::Button && other.depth < 0.0f && &other != &b[i] &&
                    other.widget->object().activeInHierarchy()) {
                    EXPECT_FALSE(overlap(b[i].rect, other.rect)) << path << " covers " << other.widget->object().path();
                }
        }
        // Also catches a widget missing from the layout, which the loop alone would pass over in
        // silence.
        EXPECT_EQ(mirrored, 4) << "the drop button, its text, the gear button and its icon";
    }
}

TEST(LargerText, EveryLabelIsDrawnAQuarterLarger) {
    gfx::FontAtlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.load(WR_SOURCE_DIR "/content/fonts", &error)) << error;
    test::TestWorld world;
    // One label sized by its font size, one held up by its smallest capitals, one sign in the world.
    ASSERT_EQ(world.load(R"({"format": 1, "objects": [
        {"name": "Drop", "components": {"Label": {"text": "DROP", "fontSize": 60, "size": [200, 80, 0]}}},
        {"name": "Price", "components": {"Label": {"text": "HIRE", "fontSize": 10, "minCap": 16, "size": [100, 30, 0]}}},
        {"name": "Sign", "components": {"Label": {"text": "NEW BED", "fontSize": 30, "worldSpace": true, "size": [60, 20, 0]}}}]})"), "");
    // With no camera movement or perspective, the sign in the world is measured under the same
    // view at both text scales.
    const Mat4 vp = Mat4::identity();
    // Lays out and draws one label at the given text scale, returns the height of its tallest quad
    // and leaves the placed widgets in placed for the box checks.
    const auto drawn = [&](float textScale, const char* only, std::vector<gfx::PlacedWidget>* placed) {
        UiOptions options;
        options.textScale = textScale;
        // The other two labels are switched off, so the tallest quad can't belong to one of them.
        for (const char* name : {"Drop", "Price", "Sign"}) world.find(name)->setActive(std::string(name) == only);
        gfx::WidgetArranger arranger;
        arranger.arrange(world.engine.scene, vp, 390, 844, gfx::uiMetrics(390, 844, {}, options), atlas, {}, *placed);
        gfx::UiBatch batch(&atlas);
        gfx::drawWidgets(*placed, gfx::uiScale(390, 844), batch, 1.0f, 390);
        float tallest = 0.0f;
        for (std::size_t q = 0; q < batch.quadCount(); ++q) {
            // Each quad has four vertices; 0 and 2 are opposite corners, so their y difference is
            // its height.
            const gfx::UiVertex* v = &batch.vertices()[q * 4];
            tallest = std::max(tallest, v[2].y - v[0].y);
        }
        return tallest;
    };
    for (const char* name : {"Drop", "Price", "Sign"}) {
        SCOPED_TRACE(name);
        std::vector<gfx::PlacedWidget> plain, larger;
        // Uses the game's own constant but compares with a plain 1.25 below, so changing the
        // constant fails the test.
        const float h1 = drawn(1.0f, name, &plain), h2 = drawn(Misc_Accessibility::kLargerText, name, &larger);
        ASSERT_EQ(plain.size(), 1u);
        ASSERT_EQ(larger.size(), 1u);
        // The ratio cancels out the label's own size, so one check serves all three ways of sizing
        // it.
        EXPECT_NEAR(h2 / h1, 1.25f, 0.01f);
        // Fitted, every label's box is the box round the text it draws.
        EXPECT_NEAR(larger[0].rect.w / plain[0].rect.w, 1.25f, 0.02f);
        EXPECT_NEAR(larger[0].rect.h / plain[0].rect.h, 1.25f, 0.02f);
    }
}

}  // namespace
}  // namespace wr::game
