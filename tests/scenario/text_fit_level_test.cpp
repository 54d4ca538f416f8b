// Every text of the real hospital fits on a phone either way up, on a desktop window and on a
// dense notched phone, at the level's sizes and a quarter larger: laid out as the window draws
// it at moments of play reached by playing (the first frame, the drag hint, each dialog open,
// everything bought, every hint line), none is cut by the screen or lies over another text or
// a button, none is below its smallest capitals, a text on a button stays on it, and a sign in the
// world is shown whole or not at all (a pad's price never without what it sells).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "app/script_player.h"
#include "game/presentation/tutorial_moment.h"
#include "platform/gfx/scene_drawing.h"
#include "platform/gfx/widget_arrangement.h"
#include "platform/input/input_script.h"
#include "platform/gfx/ui_drawing.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "support/run_game.h"

namespace wr {
namespace {

using gfx::PlacedWidget;
using gfx::Rect;
using gfx::WidgetKind;

struct Screen {
    const char* name;
    float w, h;
    gfx::DisplayInfo display;
};

gfx::DisplayInfo notchedPhone() {  // 3 pixels a point, a notch above and a home bar below
    gfx::DisplayInfo d;
    d.pixelsPerPoint = 3.0f;
    d.insetTop = 47.0f * 3.0f;
    d.insetBottom = 34.0f * 3.0f;
    return d;
}

const Screen kScreens[] = {
    {"390x844", 390, 844, {}},
    {"844x390", 844, 390, {}},
    {"1280x720", 1280, 720, {}},
    {"1170x2532", 1170, 2532, notchedPhone()},
};
const float kTextScales[] = {1.0f, 1.25f};

// What the hint line says once the tutorial is over (the next goal's words).
const char* const kNextGoalLines[] = {
    "HIRE A CASHIER", "BUY THE SYRUP TREATMENT", "HIRE A HELPER", "BUY AN UPGRADE", "OPEN THE NEW WING",
    "BUY A NEW BED", "TAKE THE MONEY FROM THE DESK", "STAND AT THE DESK TO BE PAID",
    "GIVE THE PATIENT THE MEDICINE", "FETCH A SYRUP FOR THE PATIENT", "FETCH A PILL FOR THE PATIENT",
};

bool overlap(const Rect& a, const Rect& b) {
    const float e = 0.5f;  // touching is not lying over
    return a.x + e < b.x + b.w && b.x + e < a.x + a.w && a.y + e < b.y + b.h && b.y + e < a.y + a.h;
}

bool inside(const Rect& r, const Rect& area) {
    const float e = 0.5f;
    return r.x >= area.x - e && r.y >= area.y - e && r.x + r.w <= area.x + area.w + e &&
           r.y + r.h <= area.y + area.h + e;
}

bool under(const GameObject& o, const GameObject& ancestor) {
    for (const GameObject* up = &o; up; up = up->parent())
        if (up == &ancestor) return true;
    return false;
}

const Label& labelOf(const PlacedWidget& p) { return static_cast<const Label&>(*p.widget); }

std::string nameOf(const PlacedWidget& p) {
    std::string name = p.widget->object().path();
    if (p.kind == WidgetKind::Label) name += " \"" + labelOf(p).text + "\"";
    return name;
}

class TextFitLevel : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        font_ = new gfx::FontAtlas;
        std::string error;
        ASSERT_TRUE(font_->load(WR_SOURCE_DIR "/content/fonts", &error)) << error;
    }
    static void TearDownTestSuite() {
        delete font_;
        font_ = nullptr;
    }

    std::string open(app::GameSession& session, const char* folder, const std::string& prefs) {
        app::Options options;
        options.level = std::string(WR_SOURCE_DIR) + "/content/levels/hospital.json";
        options.dataDir = test::freshDir(folder);
        options.headless = true;
        options.seed = 1;
        if (!prefs.empty()) test::writeText(options.dataDir + "/prefs.json", prefs);
        std::string error;
        if (session.open(options, &error)) session.start();
        return error;
    }

    // Lays the frame out on every screen at every text size and fails on each text that does
    // not fit, naming the moment, the screen and the texts.
    void check(const Engine& engine, const std::string& moment) {
        gfx::DrawList3D list;
        gfx::drawScene(engine.scene, engine.time.frameTime, list);
        for (const Screen& s : kScreens)
            for (const float textScale : kTextScales) {
                UiOptions options;
                options.textScale = textScale;
                const gfx::UiMetrics m = gfx::uiMetrics(s.w, s.h, s.display, options);
                const gfx::Camera3D camera = gfx::fitToAspect(gfx::sceneCamera(engine.scene), s.w / s.h);
                gfx::WidgetArranger arranger;
                std::vector<PlacedWidget> placed;
                arranger.arrange(engine.scene, gfx::viewProjection(camera, s.w / s.h), s.w, s.h, m, *font_,
                                 list.figures, placed);
                const std::string where = moment + " at " + s.name + (textScale != 1.0f ? " with texts x1.25" : "");
                checkFrame(placed, s, m, textScale, where);
            }
    }

    void fail(const std::string& what) {
        if (failures_.insert(what).second && failures_.size() <= 40) ADD_FAILURE() << what;
    }

    void checkFrame(const std::vector<PlacedWidget>& placed, const Screen& s, const gfx::UiMetrics& m,
                    float textScale, const std::string& where) {
        const Rect screen{0, 0, s.w, s.h};
        // A sign in the world behind a dialog's panel is covered by it, not read through it.
        const auto behindPanelOf = [&](const PlacedWidget& sign, const PlacedWidget& text) {
            for (const PlacedWidget& p : placed) {
                if (p.depth >= 0.0f || p.kind != WidgetKind::Image || !under(text.widget->object(), p.widget->object()))
                    continue;
                const auto& panel = static_cast<const Image&>(*p.widget);
                // Where the two meet lies on the panel: the sign is hidden there.
                const float x0 = std::max(sign.rect.x, text.rect.x), y0 = std::max(sign.rect.y, text.rect.y);
                const Rect meet{x0, y0, std::min(sign.rect.x + sign.rect.w, text.rect.x + text.rect.w) - x0,
                                std::min(sign.rect.y + sign.rect.h, text.rect.y + text.rect.h) - y0};
                if (gfx::isPlainPanel(panel) && panel.color.a >= 0.5f && inside(meet, p.rect)) return true;
            }
            return false;
        };
        std::vector<const PlacedWidget*> texts, buttons;
        std::set<const GameObject*> signsShown;
        for (const PlacedWidget& p : placed) {
            if (p.kind == WidgetKind::Button) buttons.push_back(&p);
            if (p.kind != WidgetKind::Label || labelOf(p).text.empty()) continue;
            texts.push_back(&p);
            if (p.depth >= 0.0f) signsShown.insert(p.widget->object().parent());
        }
        const gfx::TextSettings settings{gfx::pointPixels(m), textScale};
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const PlacedWidget& a = *texts[i];
            const bool world = a.depth >= 0.0f;
            if (!inside(a.rect, world ? screen : m.safe))
                fail(where + ": " + nameOf(a) + " is cut by the " + (world ? "screen's edge" : "safe area's edge"));
            if (a.textPx < gfx::floorTextPx(labelOf(a), settings, *font_) * 0.999f)
                fail(where + ": " + nameOf(a) + " is drawn below its smallest capitals");
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                const PlacedWidget& b = *texts[j];
                if (world != (b.depth >= 0.0f) && behindPanelOf(world ? a : b, world ? b : a)) continue;
                if (overlap(a.rect, b.rect)) fail(where + ": " + nameOf(a) + " lies over " + nameOf(b));
            }
            if (world) continue;  // a button on the screen goes see-through over a sign
            for (const PlacedWidget* b : buttons) {
                const GameObject& button = b->widget->object();
                if (under(a.widget->object(), button)) {
                    if (!inside(a.rect, b->rect)) fail(where + ": " + nameOf(a) + " sticks out of its button " + button.path());
                } else if (overlap(a.rect, b->rect)) {
                    fail(where + ": " + nameOf(a) + " lies over the button " + button.path());
                }
            }
        }
        // A sign shows whole: every text of a sign with one text shown is shown.
        for (const GameObject* owner : signsShown)
            for (const GameObject* part : owner->children()) {
                const Label* l = part->getComponent<Label>();
                if (!l || !l->worldSpace || l->text.empty() || !part->activeInHierarchy() || !l->isEnabled()) continue;
                bool shown = false;
                for (const PlacedWidget* t : texts) shown = shown || t->widget.get() == l;
                if (!shown) fail(where + ": " + owner->path() + " shows without its \"" + l->text + "\"");
            }
    }

    // Runs frames until `done` holds (checked after each frame) or `seconds` have passed;
    // false if it never held.
    template <class Done>
    bool runUntil(app::GameSession& session, app::ScriptPlayer* script, double seconds, Done done) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            if (script) script->apply(session.engine, session.engine.time.unscaledTime, [](const std::string&) { return true; });
            session.frame(1.0 / 60.0);
            if (done()) return true;
        }
        return false;
    }

    static gfx::FontAtlas* font_;
    std::set<std::string> failures_;
};

gfx::FontAtlas* TextFitLevel::font_ = nullptr;

bool shown(const Engine& engine, const char* path) {
    const GameObject* o = engine.scene.find(path);
    return o && o->activeInHierarchy();
}

// A first game: its first frame, the drag hint, and every line the hint line can say.
TEST_F(TextFitLevel, TheFirstGameAndEveryHintLine) {
    app::GameSession session;
    ASSERT_EQ(open(session, "text_fit_first", ""), "");
    session.frame(1.0 / 60.0);
    check(session.engine, "the first frame");
    ASSERT_TRUE(runUntil(session, nullptr, 15.0, [&] { return shown(session.engine, "Canvas/Tutorial_Hint"); }))
        << "the drag hint never showed";
    check(session.engine, "the drag hint");
    GameObject* line = session.engine.scene.find("Canvas/Tutorial_Step_Hint");
    ASSERT_NE(line, nullptr);
    Label* words = session.engine.scene.find("Canvas/Tutorial_Step_Hint/TXT")->getComponent<Label>();
    ASSERT_NE(words, nullptr);
    std::vector<std::string> lines;
    for (int m = 0; m <= static_cast<int>(game::TutorialMoment::Over); ++m)
        lines.emplace_back(game::TutorialMomentText(static_cast<game::TutorialMoment>(m)));
    lines.insert(lines.end(), std::begin(kNextGoalLines), std::end(kNextGoalLines));
    for (const std::string& text : lines) {
        if (text.empty()) continue;
        words->text = text;
        for (const auto& c : line->components())
            if (auto* panel = dynamic_cast<Widget*>(c.get())) panel->setEnabled(true);
        check(session.engine, "the drag hint with the hint line \"" + text + "\"");
    }
}

// A returning player with little money walks into each zone in turn; the settings open on the
// way, and a tap on an upgrade it cannot pay brings the not-enough notice.
TEST_F(TextFitLevel, EachDialogOpen) {
    app::GameSession session;
    ASSERT_EQ(open(session, "text_fit_dialogs", R"({"format": 1, "int": {"FirstTime_Default_Value_SET": 100,
        "PLAYER_Hand_ITEM_LIMIT": 4, "GAME_INFO_TUTORIAL": 4, "TOTAL_GAME_MONEY": 30}, "float": {}})"), "");
    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(parseInputScript(R"(0.2 press Canvas/Settings/BTN_Settings
        1.5 press Canvas/Settings/Settings_Panel/BTN_Close
        2 goto Hospital/Zones/Upgrade_Zone 0.3
        9 goto Hospital/CashDesk/Hireme_Trigger 0.3
        16 goto Hospital/Zones/Helper_Hire_Zone 0.3
        23 goto Hospital/WaxPlace/Lock_Wax/Buy_Zone 0.3)", "dialogs", commands, &error))
        << error;
    app::ScriptPlayer script(commands);
    struct Watch {
        const char* dialog;
        const char* zone;  ///< where the player stands, or null
        std::string moment;
        int openFor = 0;
    };
    std::vector<Watch> watches = {
        {"Canvas/Settings/Settings_Panel", nullptr, "the settings open"},
        {"Canvas/Not_Enough_Dialog", nullptr, "the not-enough notice"},
    };
    for (const char* zone : {"Hospital/Zones/Upgrade_Zone", "Hospital/CashDesk/Hireme_Trigger",
                             "Hospital/Zones/Helper_Hire_Zone", "Hospital/WaxPlace/Lock_Wax/Buy_Zone"})
        watches.push_back({nullptr, zone, std::string("the dialog of ") + zone});
    std::set<std::string> checked;
    // A dialog is read once it has had a moment to fill in its words; each zone's once.
    const auto look = [&] {
        const GameObject* player = session.engine.scene.findWithTag("Player");
        for (Watch& w : watches) {
            bool open = false;
            if (w.dialog) {
                open = shown(session.engine, w.dialog);
            } else if (const GameObject* zone = session.engine.scene.find(w.zone); zone && player) {
                const Vec3 d = player->position() - zone->position();
                const bool near = d.x * d.x + d.z * d.z < 1.5f * 1.5f;
                for (const char* dialog : {"Canvas/Upgrade_Dialog", "Canvas/HireMe_Dialog", "Canvas/BUY_WAX_Dialog"})
                    open = open || (near && shown(session.engine, dialog));
            }
            w.openFor = open ? w.openFor + 1 : 0;
            if (w.openFor != 10 || !checked.insert(w.moment).second) continue;
            check(session.engine, w.moment);
            // Too little money for an upgrade: a tap on one brings the not-enough notice.
            if (w.zone && std::string(w.zone) == "Hospital/Zones/Upgrade_Zone")
                session.engine.ui.tap(*session.engine.scene.find("Canvas/Upgrade_Dialog/BTN_Stack")->getComponent<Button>());
        }
        return checked.size() == watches.size();
    };
    runUntil(session, &script, 60.0, look);
    for (const Watch& w : watches) EXPECT_TRUE(checked.count(w.moment)) << w.moment << " never came";
}

// Everything bought: every bed, the wing, both hires and the wax treatment, then the shampoo
// zone's dialog.
TEST_F(TextFitLevel, AFullyBoughtHospital) {
    std::string bought;
    for (int id = 1; id <= 12; ++id) bought += ", \"UNLOCK_BED" + std::to_string(id) + "\": 1";
    app::GameSession session;
    ASSERT_EQ(open(session, "text_fit_bought", R"({"format": 1, "float": {}, "int": {"FirstTime_Default_Value_SET": 100,
        "PLAYER_Hand_ITEM_LIMIT": 4, "GAME_INFO_TUTORIAL": 4, "TOTAL_GAME_MONEY": 12345, "BUY_CASHIER_HELP": 1,
        "BUY_HELPER_ASSI": 1, "BUY_WAX_TREATMENT": 1, "UNLOCK_AREA1": 1)" + bought + "}}"), "");
    session.frame(1.0 / 60.0);
    check(session.engine, "a fully bought hospital");
    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(parseInputScript("0.2 goto Hospital/WaxPlace/Shampoo_Zone 0.3", "shampoo", commands, &error)) << error;
    app::ScriptPlayer script(commands);
    int openFor = 0;
    ASSERT_TRUE(runUntil(session, &script, 20.0, [&] {
        openFor = shown(session.engine, "Canvas/BUY_Shampoo_Dialog") ? openFor + 1 : 0;
        return openFor == 10;
    })) << "the shampoo dialog never opened";
    check(session.engine, "the shampoo dialog in a fully bought hospital");
}

// Every upgrade at its last step: the upgrades dialog's longest words stand beside the game's.
TEST_F(TextFitLevel, TheUpgradesDialogFullyUpgraded) {
    app::GameSession session;
    ASSERT_EQ(open(session, "text_fit_upgraded", R"({"format": 1,
        "int": {"FirstTime_Default_Value_SET": 100, "UPGRADE_Default_Value_SET_NEW_1": 100, "GAME_INFO_TUTORIAL": 4,
                "TOTAL_GAME_MONEY": 19000, "PLAYER_Hand_ITEM_LIMIT": 10, "PLAYER_Hand_ITEM_LIMIT_SLOT": 3,
                "PLAYER_MOVE_SPEED_SLOT": 3, "PLAYER_BUFFER_SPEED_SLOT": 3, "PLAYER_SKILL_SLOT": 3},
        "float": {"PLAYER_MOVE_SPEED": 9.0, "PLAYER_MOVE_SPEED_MIN": 7.0, "PLAYER_MOVE_SPEED_MAX": 9.0,
                  "PLAYER_BUFFER_SPEED": 0.7, "PLAYER_BUFFER_SPEED_MIN": 1.5, "PLAYER_BUFFER_SPEED_MAX": 0.7,
                  "PLAYER_SKILL": 100.0, "PLAYER_SKILL_MIN": 40.0, "PLAYER_SKILL_MAX": 100.0}})"), "");
    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(parseInputScript("0.2 goto Hospital/Zones/Upgrade_Zone 0.3", "upgrades", commands, &error)) << error;
    app::ScriptPlayer script(commands);
    int openFor = 0;
    ASSERT_TRUE(runUntil(session, &script, 20.0, [&] {
        openFor = shown(session.engine, "Canvas/Upgrade_Dialog") ? openFor + 1 : 0;
        return openFor == 10;
    })) << "the upgrades dialog never opened";
    check(session.engine, "the upgrades dialog fully upgraded");
}

}  // namespace
}  // namespace wr
