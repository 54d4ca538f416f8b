/*
 * Checks how a price pad's progress object follows the hotspotPrice of the hotspot it names. The
 * tests run a frame at the full price, then lower the price directly, run one more frame and read
 * the result. The share shown is what has been paid of the starting price. The second test follows
 * the burst from its place under the pad, through its release when the price reaches 0, to its
 * removal by its own Misc_AutoHide.
 */
#include <gtest/gtest.h>

#include "game/hotspots/Manager_Hotspot.h"
#include "game/hotspots/hotspot_types.h"
#include "game/presentation/presentation_types.h"
#include "platform/audio/particle_effect.h"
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
        // The pad starts at 200. With 150 left, 50 of 200 is paid, or 0.25; with 20 left it is 180
        // of 200, or 0.9; with 0 left it is the whole.
        float shown;
    } steps[] = {{150, 0.25f}, {20, 0.9f}, {0, 1.0f}};
    for (const auto& s : steps) {
        pad->hotspotPrice = s.price;
        w.frames(1);
        EXPECT_FLOAT_EQ(progress->localScale().x, s.shown) << s.price;
        EXPECT_FLOAT_EQ(progress->localScale().z, s.shown) << s.price;
        // Only x and z grow; the height keeps its scale of 1.
        EXPECT_FLOAT_EQ(progress->localScale().y, 1.0f);
    }
    // Without a starting price there is no share to work out, so the scale is left alone instead
    // of being set to 0.
    EXPECT_FLOAT_EQ(w.find("Free/Progress")->localScale().x, 1.0f) << "a pad with no price keeps its scene size";
}

TEST(PadProgress, TheLastOfThePriceSetsOffABurstThatOutlivesThePad) {
    test::TestWorld w;
    registerHotspotTypes(w.registry, w.engine.ui);
    registerPresentationTypes(w.registry, w.engine.ui);
    ASSERT_EQ(w.load(R"({ "objects": [
        { "name": "Pad", "components": { "Manager_Hotspot": { "currentHotspotType": "UPGRADE", "upgradeType": "EXPANSION",
                                                              "hotspotPrice": 30 } },
          "children": [ { "name": "Progress", "components": { "Misc_PadProgress": { "hotspot": "Pad", "Confetti": "Pad/Progress/Burst" } },
                          "children": [ { "name": "Burst", "active": false,
                                          "components": { "ParticleEffect": {},
                                                          "Misc_AutoHide": { "showSeconds": 0.5, "destroyWhenHidden": true } } } ] } ] } ] })"),
              "");
    w.frames(1);
    GameObject* burst = w.find("Pad/Progress/Burst");
    auto* pad = w.find("Pad")->getComponent<Manager_Hotspot>();
    pad->hotspotPrice = 10;
    w.frames(1);
    EXPECT_FALSE(burst->activeSelf()) << "nothing goes off while some is still owed";
    pad->hotspotPrice = 0;
    w.frames(1);
    // The old path no longer finds it, while its bare name finds the same object: it was moved out
    // of the pad, not copied.
    EXPECT_EQ(w.find("Pad/Progress/Burst"), nullptr) << "the burst left the pad";
    ASSERT_EQ(w.find("Burst"), burst);
    EXPECT_TRUE(burst->activeSelf());
    EXPECT_EQ(burst->getComponent<ParticleEffect>()->playCount, 1);
    w.engine.scene.destroy(*w.find("Pad"));
    // With the frame that set it off, 21 frames make 0.35 s, short of the 0.5 s of showSeconds.
    // The next 20 bring it to about 0.68 s, and destroyWhenHidden then removes the object where it
    // would otherwise only be switched off.
    w.frames(20);
    EXPECT_NE(w.find("Burst"), nullptr) << "it plays on once the pad is gone";
    w.frames(20);
    EXPECT_EQ(w.find("Burst"), nullptr) << "and then goes for good";
}

}  // namespace
}  // namespace wr::game
