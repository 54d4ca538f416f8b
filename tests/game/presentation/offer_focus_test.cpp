// One thing at a time: the next goal's offer and the cheapest others, three in all, say their
// price and words; the rest are quiet outlines with a lock; the one underfoot always speaks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/Manager_Game.h"
#include "game/hotspots/Manager_Hotspot.h"
#include "game/player/Controller_Player.h"
#include "game/presentation/Misc_Affordable.h"
#include "game/presentation/Misc_NextGoal.h"
#include "game/presentation/offer_focus.h"
#include "platform/physics/collider.h"
#include "platform/physics/scene_physics.h"
#include "support/hospital_level.h"

namespace wr::game {
namespace {

TEST(OfferFocus, TheGoalsOfferAndTheCheapestOthersThreeInAllAndTheOneUnderfoot) {
    struct Case {
        const char* name;
        std::vector<FocusOffer> offers;
        // One flag per offer, in the order of offers and not of price.
        std::vector<bool> shown;
    };
    // After the price come three flags: on sale, the goal's offer, underfoot. A bare price is on
    // sale with the other two off.
    const FocusOffer sold{100, false};
    const std::vector<Case> cases = {
        {"no goal: the three cheapest", {{400}, {40}, {200}, {60}, {1000}}, {false, true, true, true, false}},
        {"the goal's offer and the two cheapest others", {{400}, {40}, {200}, {60}, {1000, true, true}},
         {false, true, false, true, true}},
        {"the goal among the cheapest: the next cheapest joins", {{400}, {40, true, true}, {200}, {60}},
         {false, true, true, true}},
        {"equal prices: the first", {{50}, {50}, {50}, {50}}, {true, true, true, false}},
        {"bought offers take no place", {sold, {300}, sold, {200}, {100}, {900}}, {false, true, false, true, true, false}},
        {"fewer than three on sale: all of them", {{10}, sold}, {true, false}},
        {"underfoot a quiet one speaks besides the three", {{1}, {2}, {3}, {4, true, false, true}},
         {true, true, true, true}},
        {"underfoot one of the three: still three", {{1, true, false, true}, {2}, {3}, {4}}, {true, true, true, false}},
        {"a bought one underfoot stays silent", {{1}, {2}, {3}, {100, false, false, true}}, {true, true, true, false}},
        {"nothing on sale", {}, {}},
    };
    // Kept across the rows on purpose: each call has to replace what the last one left. The row
    // with no offers expects an empty list right after one that gave four flags.
    std::vector<bool> shown;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChooseOffersInFocus(c.offers, shown);
        EXPECT_EQ(shown, c.shown);
    }
}

// The shipped level: which pads and zones speak on the first frames, and after.
struct FocusLevel : test::HospitalLevelFixture {
    ScenePhysics physics{engine};  // the pads' triggers see the player
    // Offers still for sale on the floor. Those tied to a button, without a price, already bought
    // or switched off are left out, as they do not compete for the three places. The scene's own
    // order is kept, which cheapest() relies on for ties.
    std::vector<Misc_Affordable*> floorOffers() const {
        std::vector<Misc_Affordable*> out;
        engine.scene.forEachObject([&](GameObject& o) {
            Misc_Affordable* a = o.getComponent<Misc_Affordable>();
            if (a && !a->button.get() && a->Price() > 0 && !a->Bought() && o.activeInHierarchy()) out.push_back(a);
        });
        return out;
    }
    // Besides answering, each call checks that the offer is drawn in one of its two whole states:
    // price, words and fill together, or the lock alone. A missing label or lock counts as not
    // shown, so an offer with neither fails here as well.
    static bool speaks(const Misc_Affordable& a) {
        const bool price = a.priceLabel.get() && a.priceLabel.get()->object().activeSelf();
        const bool lock = a.lock.get() && a.lock.get()->activeSelf();
        for (const ObjectRef& w : a.words) EXPECT_EQ(w.get()->activeSelf(), price) << a.object().path() << ": words go with the price";
        for (const ObjectRef& f : a.fill) EXPECT_EQ(f.get()->activeSelf(), price) << a.object().path() << ": a quiet one is an outline";
        EXPECT_NE(price, lock) << a.object().path() << ": a quiet one shows a lock instead";
        return price;
    }
    // Sorted by path, as cheapest() is, so that the two lists compare as sets.
    std::vector<std::string> speaking() const {
        std::vector<std::string> out;
        for (const Misc_Affordable* a : floorOffers())
            if (speaks(*a)) out.push_back(a->object().path());
        std::sort(out.begin(), out.end());
        return out;
    }
    /// The `n` cheapest floor offers (level order among equal prices), by path.
    std::vector<std::string> cheapest(std::size_t n, const GameObject* besides = nullptr) const {
        std::vector<Misc_Affordable*> all = floorOffers();
        // The sort must be stable: with equal prices at the cut after the third place, a plain
        // sort could pick a different pad from the one first in the level.
        std::stable_sort(all.begin(), all.end(), [](const Misc_Affordable* x, const Misc_Affordable* y) { return x->Price() < y->Price(); });
        std::vector<std::string> out;
        // The given object takes one of the n places whatever its price, and the loop skips it so
        // that it is not listed twice. With n = 3 that makes the goal's offer and the two cheapest
        // others.
        if (besides) out.push_back(besides->path());
        for (const Misc_Affordable* a : all)
            if (out.size() < n && &a->object() != besides) out.push_back(a->object().path());
        std::sort(out.begin(), out.end());
        return out;
    }
    void seconds(double s) {
        // Whole frames at 60 a second, the fraction dropped: 0.5 s runs 30 frames.
        for (int i = 0; i < static_cast<int>(s * 60.0); ++i) engine.frame(1.0 / 60.0);
    }
};

TEST_F(FocusLevel, ThreeOffersSpeakTheRestAreQuietAndThePadUnderfootAlwaysSpeaks) {
    seconds(0.5);
    // With three or fewer offers nothing would be quiet, and the checks below would prove nothing.
    ASSERT_GT(floorOffers().size(), 5u);
    EXPECT_EQ(speaking(), cheapest(3)) << "in the tutorial: the three cheapest";

    // The player stands on a quiet pad: its price shows besides the three.
    Manager_Hotspot* far = nullptr;
    // There is no break, so the last quiet pad in scene order is the one used.
    for (Misc_Affordable* a : floorOffers())
        if (a->hotspot.get() && a->drawnQuiet()) far = a->hotspot.get();
    ASSERT_TRUE(far);
    GameObject& player = Manager_Game::Instance->Player.get()->object();
    const Collider* box = far->object().getComponent<Collider>();
    ASSERT_TRUE(box);
    // The trigger's centre is an offset from the pad, so it is added to the pad's position;
    // standing on the pad's origin could miss the trigger.
    player.setPosition(far->object().position() + Vec3{box->center.x, 0.1f, box->center.z});
    seconds(0.3);
    ASSERT_TRUE(far->Player) << "the pad sees the player";
    std::vector<std::string> expected = cheapest(3);
    // The pad was quiet, so it was not one of the three and makes a fourth entry. It is added at
    // the end, hence the new sort.
    expected.push_back(far->object().path());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(speaking(), expected);
    for (Misc_Affordable* a : floorOffers())
        if (a->hotspot.get() == far) {
            EXPECT_FALSE(a->drawnQuiet());
        }

    // After the tutorial: the next goal's offer and the two cheapest others.
    engine.prefs.setInt("GAME_INFO_TUTORIAL", 4);
    // Off the pad again, or it would go on speaking as the one underfoot and make a fourth.
    player.setPosition({0, 1, 0});
    seconds(0.3);
    const Misc_NextGoal* goal = engine.scene.find("Next_Goal")->getComponent<Misc_NextGoal>();
    // Only a Buy goal targets an offer; with another kind the path put into the expected list
    // below would not be a floor offer's.
    ASSERT_EQ(goal->kind(), GoalKind::Buy);
    EXPECT_EQ(speaking(), cheapest(3, goal->target().get()));
}

}  // namespace
}  // namespace wr::game
