/*
 * Loads the real hospital level and presses its purchase buttons, checking that the level file
 * connects each button to the right purchase at the price on its label. Each case builds its own
 * Hospital, since a purchase changes the stored settings and the balance. A test must look at
 * error before it presses anything, because a level that failed to load is never started.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/game_types.h"
#include "game/core/Manager_Game.h"
#include "platform/level/level.h"
#include "platform/nav/scene_navigation.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

namespace wr::game {
namespace {

/// The hospital level itself, started and one frame in.
struct Hospital {
    SceneNavigation nav;  // outlives the scene's agents
    Engine engine;
    ComponentRegistry registry;
    Level level{registry, engine.ui};
    std::string error;

    Hospital() {
        app::registerAllTypes(registry, engine.ui);
        engine.navigation = &nav;
        // A failed load ends the constructor early with the reason in error; nothing is started
        // and no frame runs.
        if (!level.load(std::string(WR_SOURCE_DIR) + "/content/levels/hospital.json", engine.scene, &error)) return;
        level.start(engine.scene);
        // Rebuilt once the level's objects are in place and before the first frame, so navigation
        // already matches the level when they begin to move.
        nav.rebuild(engine);
        engine.frame(1.0 / 60.0);
    }
    /// Taps the button at `path` after showing its dialog.
    bool press(const std::string& path) {
        GameObject* b = engine.scene.find(path);
        if (!b || !b->getComponent<Button>()) return false;
        // The button's parent is its dialog. It is shown first so that the tap reaches a visible
        // button.
        b->parent()->setActive(true);
        return engine.ui.click(engine.scene, *b->getComponent<Button>());
    }
};

TEST(HospitalPurchaseButtons, EachBuysWhatItShows) {
    struct Case {
        const char* button;
        const char* key;
        int price;
    };
    const Case cases[] = {
        {"Canvas/Upgrade_Dialog/BTN_Stack", "PLAYER_Hand_ITEM_LIMIT_SLOT", 1600},
        {"Canvas/Upgrade_Dialog/BTN_Speed", "PLAYER_MOVE_SPEED_SLOT", 1600},
        {"Canvas/Upgrade_Dialog/BTN_Buffer", "PLAYER_BUFFER_SPEED_SLOT", 1600},
        {"Canvas/Upgrade_Dialog/BTN_Skill", "PLAYER_SKILL_SLOT", 1600},
        {"Canvas/HireMe_Dialog/BTN_Hire_Cashier", "BUY_CASHIER_HELP", 1000},
        {"Canvas/HireMe_Dialog/BTN_Hire_Helper", "BUY_HELPER_ASSI", 2500},
        {"Canvas/BUY_WAX_Dialog/BTN_Buy_Wax", "BUY_WAX_TREATMENT", 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Hospital h;
        ASSERT_EQ(h.error, "");
        // Enough for the dearest item at 2500, so no purchase can fail for lack of money.
        Manager_Game::Instance->Currency = 5000;
        ASSERT_TRUE(h.press(c.button));
        EXPECT_EQ(h.engine.prefs.getInt(c.key), 1);
        // For example, 5000 - 1600 = 3400 after the stack upgrade.
        EXPECT_EQ(Manager_Game::Instance->Currency, 5000 - c.price);
        // The price the button shows is the price it takes.
        GameObject* price = h.engine.scene.find(std::string(c.button) + "/TXT_Price");
        ASSERT_TRUE(price && price->getComponent<Label>());
        EXPECT_EQ(price->getComponent<Label>()->text, std::to_string(c.price));
    }
}

TEST(HospitalPurchaseButtons, TheAdvertButtonShowsAnAdvert) {
    Hospital h;
    ASSERT_EQ(h.error, "");
    ASSERT_TRUE(h.press("Canvas/BTN_Advert"));
    EXPECT_EQ(h.engine.services.adverts.shownCount, 1);
}

}  // namespace
}  // namespace wr::game
