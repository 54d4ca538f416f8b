// The way on opens only when nothing is left to buy: the real level with a full store, and with
// that store one purchase short of each kind; and a level with a pad that stores nothing is
// refused as a hospital of the campaign.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_types.h"
#include "game/campaign/everything_bought.h"
#include "game/core/prefs_keys.h"
#include "game/hotspots/Manager_Hotspot.h"
#include "platform/engine/engine.h"
#include "platform/level/level.h"
#include "support/hospital_level.h"

namespace wr::game {
namespace {

// Everything the default hospital sells, bought.
void buyEverything(PrefsStore& p) {
    for (int bed : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) p.setInt(keys::UnlockBedKey(bed), 1);
    p.setInt(keys::UnlockAreaKey(1), 1);
    p.setInt(keys::BuyCashierHelp, 1);
    p.setInt(keys::BuyWaxTreatment, 1);
    p.setInt(keys::BuyHelperAssi, 1);
    for (const char* slot : {keys::PlayerHandItemLimitSlot, keys::PlayerMoveSpeedSlot, keys::PlayerBufferSpeedSlot,
                             keys::PlayerSkillSlot})
        p.setInt(slot, 3);
}

struct Short {
    const char* what;
    const char* key;
    int value;
    const char* leftWord;  // how LeftToBuy names what is missing
};

TEST(EverythingBought, TheRealLevelIsCompleteOnlyWithNothingShort) {
    Engine engine;
    ComponentRegistry registry;
    app::registerAllTypes(registry, engine.ui);
    Level level(registry, engine.ui);
    std::string error;
    ASSERT_TRUE(level.load(test::kHospitalLevel, engine.scene, &error)) << error;
    const std::vector<LevelPad> pads = PadsOfLevel(engine.scene);
    ASSERT_EQ(pads.size(), 13u);  // twelve beds and the east wing's gate, before any is opened
    EXPECT_EQ(PadStoringNothing(pads), nullptr);

    PrefsStore full;
    buyEverything(full);
    EXPECT_TRUE(EverythingBought(pads, full)) << LeftToBuy(pads, full).front();

    const Short table[] = {
        {"a bed in the main hall", "UNLOCK_BED4", 0, "Hospital/Pads/Pad_Bed_4"},
        {"a bed in the east wing", "UNLOCK_BED10", 0, "Area_East/Plane_1/Pad_Bed_10"},
        {"the east wing", "UNLOCK_AREA1", 0, "Hospital/Walls/Wall_East_Gate"},
        {"the cashier", keys::BuyCashierHelp, 0, "CASHIER"},
        {"the wax treatment", keys::BuyWaxTreatment, 0, "WAX"},
        {"the helper", keys::BuyHelperAssi, 0, "HELPER"},
        {"the last stack step", keys::PlayerHandItemLimitSlot, 2, "BTN_Stack"},
        {"the last speed step", keys::PlayerMoveSpeedSlot, 2, "BTN_Speed"},
        {"the last dispensing step", keys::PlayerBufferSpeedSlot, 2, "BTN_Buffer"},
        {"the last skill step", keys::PlayerSkillSlot, 2, "BTN_Skill"},
    };
    for (const Short& s : table) {
        SCOPED_TRACE(s.what);
        PrefsStore p;
        buyEverything(p);
        p.setInt(s.key, s.value);
        EXPECT_FALSE(EverythingBought(pads, p));
        EXPECT_EQ(LeftToBuy(pads, p), std::vector<std::string>{s.leftWord});
    }
}

TEST(EverythingBought, APadThatStoresNothingIsNamed) {
    Engine engine;
    GameObject& bed = engine.scene.createObject("Pad_Bed_1");
    GameObject& shop = engine.scene.createObject("Pad_Shop");
    auto& bedPad = bed.addComponent<Manager_Hotspot>("Manager_Hotspot");
    bedPad.currentHotspotType = EHotspotType::UPGRADE;
    bedPad.CURENT_ID = 1;
    auto& shopPad = shop.addComponent<Manager_Hotspot>("Manager_Hotspot");
    shopPad.currentHotspotType = EHotspotType::UPGRADE;
    shopPad.upgradeType = EUpgradeType::EXPANSION;
    shopPad.CURENT_ID = 1;
    engine.scene.createObject("Dispenser").addComponent<Manager_Hotspot>("Manager_Hotspot");
    const std::vector<LevelPad> pads = PadsOfLevel(engine.scene);
    ASSERT_EQ(pads.size(), 2u);  // the dispenser is no pad
    const LevelPad* none = PadStoringNothing(pads);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->path, "Pad_Shop");
}

}  // namespace
}  // namespace wr::game
