#include <gtest/gtest.h>

#include "game/hotspots/Manager_Hotspot.h"
#include "game/hotspots/hotspot_types.h"
#include "game/presentation/presentation_types.h"
#include "support/test_world.h"

namespace wr::game {
namespace {

TEST(PadProgress, GrowsWithTheSharePaidAndShowsNothingForAFreePad) {
    test::TestWorld w;
    registerHotspotTypes(w.registry, w.engine.ui);
    registerPresentationTypes(w.registry, w.engine.ui);
    ASSERT_EQ(w.load(R"({ "objects": [
        { "name": "Pad", "components": { "Manager_Hotspot": { "currentHotspotType": "UPGRADE", "upgradeType": "EXPANSION",
                                                              "hotspotPrice": 200 } },
          "children": [ { "name": "Progress", "components": { "Misc_PadProgress": { "hotspot": "Pad" } } } ] },
        { "name": "Free", "components": { "Manager_Hotspot": { "currentHotspotType": "UPGRADE", "upgradeType": "EXPANSION" } },
          "children": [ { "name": "Progress", "components": { "Misc_PadProgress": { "hotspot": "Free" } } } ] } ] })"),
              "");
    w.frames(1);
    GameObject* progress = w.find("Pad/Progress");
    EXPECT_FLOAT_EQ(progress->localScale().x, 0.0f) << "nothing paid yet";
    auto* pad = w.find("Pad")->getComponent<Manager_Hotspot>();
    const struct {
        int price;
        float shown;
    } steps[] = {{150, 0.25f}, {20, 0.9f}, {0, 1.0f}};
    for (const auto& s : steps) {
        pad->hotspotPrice = s.price;
        w.frames(1);
        EXPECT_FLOAT_EQ(progress->localScale().x, s.shown) << s.price;
        EXPECT_FLOAT_EQ(progress->localScale().z, s.shown) << s.price;
        EXPECT_FLOAT_EQ(progress->localScale().y, 1.0f);
    }
    EXPECT_FLOAT_EQ(w.find("Free/Progress")->localScale().x, 1.0f) << "a pad with no price keeps its scene size";
}

}  // namespace
}  // namespace wr::game
