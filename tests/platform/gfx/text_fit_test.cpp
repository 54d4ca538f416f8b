// How a label's text fits its box: its own size while it fits, then shrunk to its floor, then
// two lines, then a wider box kept inside the safe area; and how it is drawn so.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "platform/gfx/text_fit.h"
#include "platform/gfx/ui_drawing.h"
#include "platform/gfx/widget_arrangement.h"
#include "platform/ui/label.h"
#include "support/test_world.h"

namespace wr::gfx {
namespace {

struct TextFit : ::testing::Test {
    static void SetUpTestSuite() {
        font = new FontAtlas;
        std::string error;
        ASSERT_TRUE(font->load(WR_SOURCE_DIR "/content/fonts", &error)) << error;
    }
    static void TearDownTestSuite() {
        delete font;
        font = nullptr;
    }
    static float width(std::string_view text, float size) { return font->measure(text, size, FontStyle::Bold); }
    static FontAtlas* font;
};

FontAtlas* TextFit::font = nullptr;

TEST_F(TextFit, ATextShrinksToItsFloorThenBreaksIntoTwoLinesAtTheBestSpace) {
    const std::string text = "TAKE THE MONEY FROM THE DESK";
    const float full = width(text, 30.0f);
    struct Case {
        const char* what;
        float room;
        float size;         // expected, pixels
        std::string first;  // expected first line ("": one line)
    };
    // The widest of the two lines of the best break, at a size of 1.
    const float twoLineWidth = std::max(width("TAKE THE MONEY", 1.0f), width("FROM THE DESK", 1.0f));
    const Case cases[] = {
        {"room to spare: its own size", full * 1.5f, 30.0f, ""},
        {"just too narrow: a little smaller", full * 0.8f, 24.0f, ""},
        {"too narrow at its floor: two lines at the size that fits", twoLineWidth * 25.0f, 25.0f, "TAKE THE MONEY"},
        {"two lines at their own size", twoLineWidth * 32.0f, 30.0f, "TAKE THE MONEY"},
        {"too narrow for two lines: two lines at the floor", twoLineWidth * 10.0f, 20.0f, "TAKE THE MONEY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TextLines t = fitLines(text, 30.0f, 20.0f, c.room, *font);  // its own size 30, its floor 20
        EXPECT_NEAR(t.sizePx, c.size, 0.01f);
        if (c.first.empty()) {
            EXPECT_EQ(t.lineBreak, 0u);
            EXPECT_LE(t.width, c.room + 0.01f);
        } else {
            ASSERT_GT(t.lineBreak, 0u);
            EXPECT_EQ(text.substr(0, t.lineBreak), c.first);
            EXPECT_NEAR(t.width, twoLineWidth * t.sizePx, 0.01f);
        }
    }
    // A single word has nowhere to break: it stays whole at its floor and the caller widens.
    const TextLines word = fitLines("PNEUMONOULTRAMICROSCOPIC", 30.0f, 20.0f, 50.0f, *font);
    EXPECT_EQ(word.lineBreak, 0u);
    EXPECT_FLOAT_EQ(word.sizePx, 20.0f);
}

// Labels on a narrow phone: the floor (in points, larger with the text scale) wins over the
// layout's size, a label on the screen stays inside the safe area, and one drawn in two lines
// is drawn as two rows of glyphs inside its box, on a strip grown to hold them.
TEST_F(TextFit, LabelsKeepTheirFloorAndTheSafeAreaAndDrawTheirTwoLines) {
    test::TestWorld world;
    ASSERT_EQ(world.load(R"({"format": 1, "objects": [
        {"name": "Strip", "components": {"Image": {"anchor": "Top", "offset": [0, -186, 0],
                                                   "size": [700, 56, 0]}},
         "children": [{"name": "Hint", "components": {"Label": {"text": "TAKE THE MONEY FROM THE DESK", "minCap": 16,
             "fontSize": 26, "anchor": "Top", "offset": [0, -186, 0], "size": [680, 50, 0]}}}]},
        {"name": "Corner", "components": {"Label": {"text": "12,345", "fontSize": 40, "align": "Left",
                                                    "anchor": "TopRight", "offset": [-60, -50, 0], "size": [160, 56, 0]}}}
    ]})"), "");
    const Rect safe{0, 0, 390, 844};
    for (const float textScale : {1.0f, 1.25f}) {
        SCOPED_TRACE(textScale);
        std::vector<PlacedWidget> placed;
        layoutWidgets(world.engine.scene, Mat4::identity(), 390, 844, placed);
        ASSERT_EQ(placed.size(), 3u);
        const TextSettings settings{1.0f, textScale};
        fitTexts(placed, safe, *font, settings);
        const PlacedWidget& strip = placed[0];
        const PlacedWidget& hint = placed[1];
        const auto& hintLabel = static_cast<const Label&>(*hint.widget);
        EXPECT_GE(hint.textPx, floorTextPx(hintLabel, settings, *font) - 0.01f);
        EXPECT_NEAR(font->capHeight(floorTextPx(hintLabel, settings, *font), FontStyle::Bold), 16.0f * textScale, 0.01f);
        EXPECT_LE(strip.rect.y, hint.rect.y) << "the strip behind it grows to hold it";
        EXPECT_GE(strip.rect.y + strip.rect.h, hint.rect.y + hint.rect.h);
        for (const PlacedWidget& p : placed) {
            if (p.kind != WidgetKind::Label) continue;
            EXPECT_GE(p.rect.x, safe.x + 8.0f - 0.01f) << p.widget->object().name();
            EXPECT_LE(p.rect.x + p.rect.w, safe.x + safe.w - 8.0f + 0.01f) << p.widget->object().name();
        }
        UiBatch batch(font);
        drawWidgets({hint}, uiScale(390, 844), batch);
        std::set<int> rows;  // glyph baselines, rounded
        for (std::size_t q = 0; q < batch.quadCount(); ++q) {
            const UiVertex* v = &batch.vertices()[q * 4];
            EXPECT_GE(v[0].x, hint.rect.x - 3.0f);
            EXPECT_LE(v[1].x, hint.rect.x + hint.rect.w + 3.0f);
            rows.insert(static_cast<int>(std::round(v[0].y / 4.0f)));
        }
        if (hint.lineBreak) {
            EXPECT_GE(rows.size(), 2u) << "two lines of glyphs";
        }
        if (textScale > 1.0f) {
            EXPECT_GT(hint.lineBreak, 0u) << "a quarter larger, the hint line needs two lines at 390";
        }
    }
}

// The screen's own small texts step aside for a dialog drawn over them; a dialog's own texts
// and a banner drawn after it stay.
TEST_F(TextFit, AScreenTextUnderADialogIsLeftOutWithItsGroup) {
    test::TestWorld world;
    ASSERT_EQ(world.load(R"({"format": 1, "objects": [
        {"name": "Line", "components": {"Image": {"anchor": "Top", "offset": [0, -200, 0], "size": [700, 56, 0]}},
         "children": [{"name": "TXT", "components": {"Label": {"text": "A HINT", "anchor": "Top", "offset": [0, -200, 0]}}}]},
        {"name": "Money", "components": {"Label": {"text": "50", "anchor": "TopRight", "offset": [-60, -40, 0]}}},
        {"name": "Dialog", "components": {"Image": {"anchor": "Center", "size": [760, 520, 0]}},
         "children": [{"name": "Title", "components": {"Label": {"text": "UPGRADES", "offset": [0, 210, 0]}}}]},
        {"name": "Banner", "components": {"Label": {"text": "NOT ENOUGH MONEY", "anchor": "Center", "offset": [0, 100, 0]}}}
    ]})"), "");
    std::vector<PlacedWidget> placed;
    WidgetArranger arranger;
    arranger.arrange(world.engine.scene, Mat4::identity(), 1280, 720, uiMetrics(1280, 720), *font, {}, placed);
    std::set<std::string> shown;
    for (const PlacedWidget& p : placed) shown.insert(p.widget->object().path());
    EXPECT_EQ(shown, (std::set<std::string>{"Money", "Dialog", "Dialog/Title", "Banner"}));
}

}  // namespace
}  // namespace wr::gfx
