// The money on screen in the real hospital: the counter counts up to every new total while
// its label stays the plain currency, and a purchase the money does not cover shakes the
// button pressed (with what stands on it) and turns the next-goal arrow to the money for 3 s.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "game/core/Manager_Game.h"
#include "game/presentation/Misc_NextGoal.h"
#include "platform/engine/engine.h"
#include "platform/gfx/font_atlas.h"
#include "platform/gfx/ui_drawing.h"
#include "platform/level/level.h"
#include "platform/nav/scene_navigation.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "support/hospital_level.h"
#include "support/level_run.h"

namespace wr {
namespace {

using gfx::PlacedWidget;

// A returning player (tutorial done) with `money`, on a phone held upright.
struct MoneyMoments : ::testing::Test {
    SceneNavigation nav;
    Engine engine;
    ComponentRegistry registry;
    Level level{registry, engine.ui};
    gfx::UiMotion motion;
    std::vector<PlacedWidget> placed;

    void start(int money) {
        engine.prefs.setInt("FirstTime_Default_Value_SET", 100);
        engine.prefs.setInt("GAME_INFO_TUTORIAL", 4);
        engine.prefs.setInt("PLAYER_Hand_ITEM_LIMIT", 4);
        engine.prefs.setInt("TOTAL_GAME_MONEY", money);
        app::registerAllTypes(registry, engine.ui);
        engine.navigation = &nav;
        std::string error;
        ASSERT_TRUE(level.load(test::kHospitalLevel, engine.scene, &error)) << error;
        level.start(engine.scene);
        ASSERT_TRUE(nav.rebuild(engine));
        engine.frame(1.0 / 60.0);
    }
    /// Lays the screen out and moves it as the frame at `seconds` (the drawing's clock) would.
    void look(double seconds) {
        gfx::layoutWidgets(engine.scene, Mat4::identity(), 390, 844, placed);
        motion.apply(placed, seconds);
    }
    const PlacedWidget* placedAt(const char* path) const {
        for (const PlacedWidget& p : placed)
            if (p.widget && p.widget->object().path() == path) return &p;
        return nullptr;
    }
    template <class C>
    C* at(const char* path) {
        GameObject* o = engine.scene.find(path);
        return o ? o->getComponent<C>() : nullptr;
    }
};

TEST_F(MoneyMoments, TheCounterCountsUpToEachTotalWhileItsLabelStaysTheCurrency) {
    start(18670);
    game::Manager_Game* g = game::Manager_Game::Instance;
    const Label* label = at<Label>("Canvas/Currency/TXT_Currency");
    ASSERT_TRUE(g && label);
    ASSERT_EQ(label->style, LabelStyle::Counter);
    gfx::FontAtlas font;
    std::string error;
    ASSERT_TRUE(font.load(WR_SOURCE_DIR "/content/fonts", &error)) << error;
    gfx::UiBatch batch(&font);
    look(0.0);
    const auto drawn = [&] {
        const gfx::CounterFrame* f = motion.counter(label->object().handle());
        return f ? f->shown : -1;
    };
    EXPECT_EQ(drawn(), 18670);

    // A payment lands; the drawing counts up over a fraction of a second, frame by frame.
    g->IncreaseCurrency(110);
    long long last = 18670;
    for (double t = 1.0; t < 2.0; t += 1.0 / 60.0) {
        look(t);
        batch.clear();
        gfx::drawWidgets(placed, gfx::uiScale(390, 844), batch, 1.0f, 390, &motion);
        EXPECT_EQ(label->text, std::to_string(g->Currency)) << "drawing never writes the label, at " << t;
        EXPECT_GE(drawn(), last);
        EXPECT_LE(drawn(), 18780);
        last = drawn();
    }
    EXPECT_GT(batch.quadCount(), 0u);
    EXPECT_EQ(drawn(), 18780) << "landed exactly on the total";
    EXPECT_EQ(gfx::groupedDigits(drawn()), "18,780");
    EXPECT_EQ(motion.counter(label->object().handle())->gain, 110) << "the gain still shows beside it";

    // Spending: the label says the new total at once, the drawing follows it down.
    g->DecreaseCurrency(1000);
    EXPECT_EQ(label->text, "17780");
    look(2.1);
    EXPECT_GT(drawn(), 17780);
    look(2.1 + gfx::CounterRoll::kCountSeconds + 0.01);
    EXPECT_EQ(drawn(), 17780);
}

TEST_F(MoneyMoments, ShortOfMoneyThePressedButtonShakesWithWhatStandsOnIt) {
    start(150);
    engine.scene.find("Canvas/Upgrade_Dialog")->setActive(true);
    Button* speed = at<Button>("Canvas/Upgrade_Dialog/BTN_Speed");
    ASSERT_NE(speed, nullptr);
    look(10.0);
    const float restX = placedAt("Canvas/Upgrade_Dialog/BTN_Speed")->rect.x;
    const float priceX = placedAt("Canvas/Upgrade_Dialog/BTN_Speed/TXT_Price")->rect.x;
    const float stackX = placedAt("Canvas/Upgrade_Dialog/BTN_Stack")->rect.x;

    engine.ui.tap(*speed);
    engine.frame(1.0 / 60.0);
    EXPECT_TRUE(engine.scene.find("Canvas/Not_Enough_Dialog")->activeSelf()) << "the dialog shows as before";
    EXPECT_EQ(game::Manager_Game::Instance->Currency, 150);
    EXPECT_EQ(speed->shakeCount(), 1u);
    EXPECT_DOUBLE_EQ(game::Manager_Game::Instance->ShortOfMoneyAt, engine.time.frameTime);

    look(10.02);
    look(10.06);
    const float dx = placedAt("Canvas/Upgrade_Dialog/BTN_Speed")->rect.x - restX;
    EXPECT_GT(std::abs(dx), 1.0f) << "the pressed button shakes";
    EXPECT_FLOAT_EQ(placedAt("Canvas/Upgrade_Dialog/BTN_Speed/TXT_Price")->rect.x - priceX, dx) << "with its price";
    EXPECT_FLOAT_EQ(placedAt("Canvas/Upgrade_Dialog/BTN_Stack")->rect.x, stackX) << "only the one pressed";
    look(10.02 + gfx::UiMotion::kShakeSeconds);
    EXPECT_FLOAT_EQ(placedAt("Canvas/Upgrade_Dialog/BTN_Speed")->rect.x, restX) << "and settles";

    // A purchase that goes through shakes nothing.
    game::Manager_Game::Instance->IncreaseCurrency(5000);
    engine.ui.tap(*speed);
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(speed->shakeCount(), 1u);
}

// Played headless as a returning player with 150: a bed pad is within reach, an upgrade step is not.
TEST(MoneyMomentsPlayed, ShortOfMoneyTheArrowShowsTheWayToTheMoneyFor3sThenReturns) {
    const test::LevelFolder f("short");
    f.storeReturning(R"("TOTAL_GAME_MONEY": 150)");
    f.run("0.5 goto Hospital/Zones/Upgrade_Zone 0.3\n"
          "3.9 dump " + f.path("before.json") + "\n"
          "4.0 press Canvas/Upgrade_Dialog/BTN_Speed\n"
          "4.1 dump " + f.path("short.json") + "\n"
          "6.9 dump " + f.path("still.json") + "\n"
          "7.1 dump " + f.path("after.json") + "\n",
          7.2);
    const auto goal = [&](const char* file) {
        const nlohmann::json dump = f.dump(file);
        const nlohmann::json* o = test::dumpedObject(dump, "Next_Goal");
        return o ? o->at("components").at("Misc_NextGoal").at("goal").get<std::string>() : std::string("(none)");
    };
    const auto toMoney = [](const std::string& words) {
        return words == "TAKE THE MONEY FROM THE DESK" || words == "STAND AT THE DESK TO BE PAID" ||
               words == "GIVE THE PATIENT THE MEDICINE" || words.rfind("FETCH A ", 0) == 0;
    };
    const std::string before = goal("before.json");
    EXPECT_EQ(before, "BUY A NEW BED");
    EXPECT_TRUE(test::shown(f.dump("short.json"), "Canvas/Not_Enough_Dialog"));
    EXPECT_TRUE(toMoney(goal("short.json"))) << goal("short.json");
    EXPECT_TRUE(toMoney(goal("still.json"))) << goal("still.json");
    EXPECT_TRUE(test::shown(f.dump("still.json"), "Next_Goal/Pointer")) << "pointing, not hidden";
    EXPECT_EQ(goal("after.json"), before) << "back to what the money covers";
}

}  // namespace
}  // namespace wr
