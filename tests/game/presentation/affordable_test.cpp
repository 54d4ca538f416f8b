// Whether the money covers a price shows in the drawing alone: dimmed with a red price when
// short, pulsing when covered, no price once bought or at its last step.
#include <gtest/gtest.h>

#include "game/core/Manager_Game.h"
#include "game/core/core_types.h"
#include "game/hotspots/Manager_Hotspot.h"
#include "game/hotspots/hotspot_types.h"
#include "game/presentation/Misc_Affordable.h"
#include "game/presentation/presentation_types.h"
#include "platform/gfx/mesh_renderer.h"
#include "platform/ui/image.h"
#include "support/test_world.h"

namespace wr::game {
namespace {

// A level with four things for sale, each taking its price in its own way: Pad from its hotspot,
// Step and Zone from the level's upgrade price, and Hire from a fixed number with a key that marks
// it as bought.
struct AffordableWorld {
    test::TestWorld w;
    AffordableWorld() {
        registerCoreTypes(w.registry, w.engine.ui);
        registerHotspotTypes(w.registry, w.engine.ui);
        registerPresentationTypes(w.registry, w.engine.ui);
        // The values are chosen to tell outcomes apart. Border starts Green, so Grey means dimmed
        // and Faint means quiet. Lock stands at x 0 with size 30 and Coin at x -1 with size 34,
        // which shows whether the lock has taken the coin's place. Zone's label says 99999, a
        // price nothing here asks for.
        const std::string err = w.load(R"({ "sprites": ["Coin"], "materials": { "Green": { "color": [0, 1, 0] }, "Grey": { "color": [0.5, 0.5, 0.5] }, "Faint": { "color": [0.5, 0.5, 0.5, 0.2] } }, "objects": [
            { "name": "Game", "components": { "Manager_Game": { "Upgrade_price": 1000 } } },
            { "name": "Pad", "components": {
                "Manager_Hotspot": { "currentHotspotType": "UPGRADE", "upgradeType": "EXPANSION", "hotspotPrice": 100 },
                "Misc_Affordable": { "hotspot": "Pad", "priceLabel": "Pad/Price", "coin": "Pad/Coin", "pulse": ["Pad/Border"],
                                     "dim": ["Pad/Border"], "dimMaterial": "Grey", "lock": "Pad/Lock", "words": ["Pad/Sells"],
                                     "fill": ["Pad/Fill"], "shortMarks": ["Pad/Dashed"], "quietMaterial": "Faint" } },
              "children": [
                { "name": "Border", "components": { "MeshRenderer": { "shape": "Plane", "material": "Green" } } },
                { "name": "Fill", "components": { "MeshRenderer": { "shape": "Plane", "material": "Green" } } },
                { "name": "Sells", "components": { "Label": { "text": "NEW BED" } } },
                { "name": "Dashed", "active": false, "components": { "Image": { "sprite": "Coin" } } },
                { "name": "Lock", "active": false, "position": [0, 0.6, 0], "components": { "Image": { "sprite": "Coin", "size": [30, 30, 0] } } },
                { "name": "Coin", "position": [-1, 0.6, 0], "components": { "Image": { "sprite": "Coin", "offset": [0, -5, 0], "size": [34, 34, 0] } } },
                { "name": "Price", "components": { "Label": { "text": "100", "color": [1, 1, 1] } } } ] },
            { "name": "Step", "components": {
                "Button": { "color": [0.2, 0.6, 0.9] },
                "Misc_Affordable": { "priceFromUpgrades": true, "button": "Step", "priceLabel": "Step/Price", "coin": "Step/Coin" } },
              "children": [
                { "name": "Coin", "components": { "Image": { "sprite": "Coin" } } },
                { "name": "Price", "components": { "Label": { "text": "1000" } } } ] },
            { "name": "Zone", "components": { "Misc_Affordable": { "priceFromUpgrades": true, "priceLabel": "Zone/Price" } },
              "children": [ { "name": "Price", "components": { "Label": { "text": "99999" } } } ] },
            { "name": "Hire", "components": { "Button": {}, "Misc_Affordable": { "price": 1000, "boughtKey": "BUY_CASHIER_HELP", "priceLabel": "Hire/Price" } },
              "children": [ { "name": "Price", "components": { "Label": { "text": "1000" } } } ] } ] })");
        EXPECT_EQ(err, "");
    }
    // Sets the money directly. The tests run a frame afterwards, because the looks follow during
    // the update.
    void money(int amount) { w.find("Game")->getComponent<Manager_Game>()->Currency = amount; }
    Misc_Affordable::Look look(const char* path) { return w.find(path)->getComponent<Misc_Affordable>()->look(); }
    const Label& label(const char* path) { return *w.find(path)->getComponent<Label>(); }
};

// Takes the same pad from short to covered and back to short, so each look must also undo what the
// one before it drew.
TEST(Affordable, ShortIsDimmedWithARedPriceCoveredPulsesAndEveryRuleStaysPut) {
    AffordableWorld a;
    a.money(50);
    a.w.frames(1);
    EXPECT_EQ(a.look("Pad"), Misc_Affordable::Look::Short);
    EXPECT_EQ(a.w.find("Pad/Border")->getComponent<MeshRenderer>()->material, "Grey");
    EXPECT_GT(a.label("Pad/Price").color.r, 0.9f);
    EXPECT_LT(a.label("Pad/Price").color.g, 0.5f) << "red";
    EXPECT_EQ(a.look("Step"), Misc_Affordable::Look::Short);
    EXPECT_TRUE(a.w.find("Step")->getComponent<Button>()->interactable) << "a short button can still be pressed";

    a.money(100);  // exactly the pad's price
    // The border grows and shrinks, so the widest scale over 60 frames is kept; a single frame
    // might catch it near 1.
    float widest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        a.w.frames(1);
        widest = std::max(widest, a.w.find("Pad/Border")->localScale().x);
    }
    EXPECT_EQ(a.look("Pad"), Misc_Affordable::Look::Affordable);
    // The border's own material comes back, which means it was not lost when Grey replaced it.
    EXPECT_EQ(a.w.find("Pad/Border")->getComponent<MeshRenderer>()->material, "Green");
    EXPECT_FLOAT_EQ(a.label("Pad/Price").color.g, 1.0f) << "its own colour again";
    EXPECT_GT(widest, 1.03f) << "it pulses";
    EXPECT_EQ(a.label("Pad/Price").text, "100") << "the price label keeps the decimal price";

    // The price rises while the money stays at 100, so the look must follow the hotspot's current
    // price and not one read at the start.
    a.w.find("Pad")->getComponent<Manager_Hotspot>()->hotspotPrice = 150;  // more than the money again
    a.w.frames(1);
    EXPECT_EQ(a.look("Pad"), Misc_Affordable::Look::Short);
    // The scale must return to exactly 1, wherever in the pulse the price change caught it.
    EXPECT_FLOAT_EQ(a.w.find("Pad/Border")->localScale().x, 1.0f) << "no pulse when short";
}

// Zone has no button of its own, so its label is written from Upgrade_price: 99999 becomes 1000.
TEST(Affordable, AZoneSellingUpgradeStepsShowsTheLevelsStepPrice) {
    AffordableWorld a;
    a.w.frames(1);
    EXPECT_EQ(a.label("Zone/Price").text, "1000") << "the level's Upgrade_price, not the label's own text";
    EXPECT_EQ(a.label("Step/Price").text, "1000") << "a dialog button's label is left to the upgrade dialog";
}

TEST(Affordable, ABoughtOrMaxedStepShowsNoPrice) {
    AffordableWorld a;
    // 5000 covers both prices of 1000, so the looks checked below can't come from a lack of money.
    a.money(5000);
    a.w.frames(1);
    EXPECT_EQ(a.look("Step"), Misc_Affordable::Look::Affordable);
    // Seen showing first, so that finding it hidden later proves a change.
    EXPECT_TRUE(a.w.find("Step/Price")->activeSelf());
    // Two ways to count as bought: Step by its button no longer being interactable, Hire by its
    // boughtKey being stored as 1.
    a.w.find("Step")->getComponent<Button>()->interactable = false;  // its last step taken
    a.w.engine.prefs.setInt("BUY_CASHIER_HELP", 1);
    a.w.frames(1);
    for (const char* thing : {"Step", "Hire"}) {
        SCOPED_TRACE(thing);
        EXPECT_EQ(a.look(thing), Misc_Affordable::Look::Bought);
        EXPECT_FALSE(a.w.find((std::string(thing) + "/Price").c_str())->activeSelf());
    }
    // Checked apart from the loop because Hire has no coin.
    EXPECT_FALSE(a.w.find("Step/Coin")->activeSelf());
}

// Shapes beside the colours: with the colour-safe setting a short price has a lock in its coin's
// place, loses its fill and shows its dashed frame; a covered one keeps its coin and pulses.
TEST(Affordable, ColourSafeShortShowsTheLockAndTheDashedFrameCoveredKeepsTheCoin) {
    // The first two fields are the stored setting and the money against the pad's price of 100;
    // the rest say which marks must be showing.
    struct Case { int setting; int money; bool lock, coin, fill, dashed; };
    const Case cases[] = {
        {0, 50, false, true, true, false},   // the setting off: colours alone, as before
        {1, 50, true, false, false, true},   // short
        {1, 100, false, true, true, false},  // covered
        {2, 50, false, true, true, false},   // only 1 turns it on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.setting) + " / " + std::to_string(c.money));
        // A new world for each case, so marks switched on or off by the case before do not linger.
        AffordableWorld a;
        a.w.engine.prefs.setInt("A11Y_COLOUR_SAFE", c.setting);
        a.money(c.money);
        a.w.frames(2);
        const GameObject* lock = a.w.find("Pad/Lock");
        EXPECT_EQ(lock->activeSelf(), c.lock);
        EXPECT_EQ(a.w.find("Pad/Coin")->activeSelf(), c.coin);
        EXPECT_EQ(a.w.find("Pad/Fill")->activeSelf(), c.fill);
        EXPECT_EQ(a.w.find("Pad/Dashed")->activeSelf(), c.dashed);
        EXPECT_TRUE(a.w.find("Pad/Price")->activeSelf()) << "the price stays, in red when short";
        if (c.lock) {
            // The lock takes over both the coin's position and its size: x goes from 0 to -1 and
            // the width from 30 to 34.
            EXPECT_FLOAT_EQ(lock->position().x, -1.0f) << "in the coin's place";
            EXPECT_FLOAT_EQ(lock->getComponent<Image>()->size.x, 34.0f);
        }
    }
}

TEST(Affordable, AQuietOfferIsAFaintOutlineWithALockAndNoPriceOrWords) {
    AffordableWorld a;
    // 50 against a price of 100 with the setting on would normally give the colour-safe short
    // look, with the price and the dashed frame showing.
    a.w.engine.prefs.setInt("A11Y_COLOUR_SAFE", 1);  // the quiet look wins over the short one
    a.money(50);
    Misc_Affordable* pad = a.w.find("Pad")->getComponent<Misc_Affordable>();
    pad->quiet = true;
    a.w.frames(2);
    EXPECT_TRUE(pad->drawnQuiet());
    // Dashed is in this list because the colour-safe short look would have shown it.
    for (const char* hidden : {"Pad/Price", "Pad/Coin", "Pad/Sells", "Pad/Fill", "Pad/Dashed"}) EXPECT_FALSE(a.w.find(hidden)->activeSelf()) << hidden;
    const GameObject* lock = a.w.find("Pad/Lock");
    EXPECT_TRUE(lock->activeSelf());
    // Here the lock keeps the level's own x 0 and size 30, unlike in the colour-safe look.
    EXPECT_FLOAT_EQ(lock->position().x, 0.0f) << "centred, at its own place";
    EXPECT_FLOAT_EQ(lock->getComponent<Image>()->size.x, 30.0f);
    // Faint is the quietMaterial; the short look would have used Grey.
    EXPECT_EQ(a.w.find("Pad/Border")->getComponent<MeshRenderer>()->material, "Faint");
    EXPECT_EQ(a.w.find("Pad")->getComponent<Manager_Hotspot>()->hotspotPrice, 100) << "still on sale";

    // Money and setting are unchanged, so the pad must fall back to the colour-safe short look,
    // with its price and words showing again.
    pad->quiet = false;  // it joins the three
    a.w.frames(1);
    for (const char* shown : {"Pad/Price", "Pad/Sells"}) EXPECT_TRUE(a.w.find(shown)->activeSelf()) << shown;
    // The lock stays on through the change but has to move from x 0 to the coin's -1.
    EXPECT_FLOAT_EQ(a.w.find("Pad/Lock")->position().x, -1.0f) << "back to colour-safe short: the coin's place";
}

}  // namespace
}  // namespace wr::game
