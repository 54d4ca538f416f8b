// Every row of the purchase catalogue, on the real hospital: bought through the game's own way
// (its button, or its pad paid down to 0), then the game quit and started again on the same
// store. The store must hold the purchase under its key, and the restored scene must look as it
// did right after the purchase: the same objects shown, the same buttons live, the same labels.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "game/beds/Controller_HospitalBed.h"
#include "game/core/Manager_Game.h"
#include "game/core/prefs_keys.h"
#include "game/core/purchase_catalogue.h"
#include "game/hotspots/Manager_Hotspot.h"
#include "game/patients/Controller_Customer.h"
#include "game/player/Controller_Player.h"
#include "platform/level/level.h"
#include "platform/nav/scene_navigation.h"
#include "platform/physics/character_mover_component.h"
#include "platform/physics/collider.h"
#include "platform/physics/scene_physics.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

namespace wr::game {
namespace {

constexpr double kFrame = 1.0 / 60.0;

/// The hospital started on a store given as the prefs file's text.
struct Hospital {
    SceneNavigation nav;  // outlives the scene's agents
    Engine engine;
    ComponentRegistry registry;
    Level level{registry, engine.ui};
    ScenePhysics physics{engine, physics::WorldSettings{2.0f}};  // as the game has it: the pads' triggers
    std::string error;

    explicit Hospital(const std::string& store) {
        app::registerAllTypes(registry, engine.ui);
        engine.navigation = &nav;
        if (!store.empty() && !engine.prefs.parse(store, &error)) return;
        if (!level.load(std::string(WR_SOURCE_DIR) + "/content/levels/hospital.json", engine.scene, &error)) return;
        // Which offers speak follows the next goal from frame to frame; a restore is judged on
        // what the purchases themselves show, so every offer speaks here.
        if (GameObject* focus = engine.scene.find("Offer_Focus")) focus->setActive(false);
        level.start(engine.scene);
        nav.rebuild(engine);
        run(0.5);  // past the pads' restore at 0.1 s
    }
    void run(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) engine.frame(kFrame);
    }
    bool press(const std::string& path) {
        GameObject* b = engine.scene.find(path);
        if (!b || !b->getComponent<Button>()) return false;
        b->parent()->setActive(true);
        return engine.ui.click(engine.scene, *b->getComponent<Button>());
    }
    /// Puts the player, standing still, in the middle of the pad.
    void standOn(const GameObject& pad) {
        Controller_Player* p = Manager_Game::Instance->Player.get();
        ASSERT_NE(p, nullptr);
        CharacterMover* mover = p->object().getComponent<CharacterMover>();
        if (mover) mover->setEnabled(false);
        Vec3 centre = pad.position();
        if (const auto* c = pad.getComponent<Collider>(); c && c->isTrigger) centre = pad.transformPoint(c->center);
        p->object().setPosition({centre.x, p->object().position().y, centre.z});
        if (mover) mover->setEnabled(true);
    }
    /// Opens every dialog a purchase is made in, as a player looking at them would.
    void openDialogs() {
        for (const Purchasable& row : Catalogue())
            if (row.dialog)
                if (GameObject* d = engine.scene.find(row.dialog)) d->setActive(true);
        run(2 * kFrame);
    }
    std::vector<Manager_Hotspot*> pads(EUpgradeType type) const {
        std::vector<Manager_Hotspot*> found;
        engine.scene.forEachObject([&](GameObject& o) {
            if (auto* h = o.getComponent<Manager_Hotspot>())
                if (h->currentHotspotType == EHotspotType::UPGRADE && h->upgradeType == type) found.push_back(h);
        });
        return found;
    }
};

/// A store after the tutorial with money to spend and, where given, the east wing open.
std::string storeWith(int money, bool wingOpen) {
    std::string ints = R"("FirstTime_Default_Value_SET": 100, "PLAYER_Hand_ITEM_LIMIT": 4, "GAME_INFO_TUTORIAL": 4)";
    ints += R"(, "TOTAL_GAME_MONEY": )" + std::to_string(money);
    if (wingOpen) ints += R"(, "UNLOCK_AREA1": 1)";
    return R"({"format": 1, "int": {)" + ints + "}}";
}

/// Patients, and what a bed shows of the patient on it, come and go by themselves.
bool patientsOwn(const GameObject& o) {
    for (const GameObject* a = &o; a; a = a->parent()) {
        if (a->getComponent<Controller_Customer>()) return true;
        if (const GameObject* up = a->parent())
            if (const auto* bed = up->getComponent<Controller_HospitalBed>())
                if (a == bed->Circle_effect_Obj.get() || (bed->ImageTreatment && a == &bed->ImageTreatment->object()))
                    return true;
    }
    return false;
}

/// What a player sees of the level's own objects: which are shown, which buttons are live and
/// what each label reads. Patients and the hint arrow come and go by themselves.
std::map<std::string, std::string> looks(const Engine& engine) {
    static const std::set<std::string> moving = {"Next_Goal/Pointer"};
    std::map<std::string, std::string> seen;
    engine.scene.forEachObject([&](GameObject& o) {
        if (o.isPendingDestroy() || patientsOwn(o)) return;
        const std::string path = o.path();
        if (moving.count(path) || path.rfind("Canvas/TXT_", 0) == 0) return;
        std::string look = o.activeSelf() ? "shown" : "hidden";
        if (const Button* b = o.getComponent<Button>()) look += b->interactable ? " live" : " dead";
        if (const Label* l = o.getComponent<Label>()) look += " '" + l->text + "'";
        seen[path] = look;
    });
    return seen;
}

/// Level objects whose look differs between two views (patients and other copies left out).
std::vector<std::string> differences(const std::map<std::string, std::string>& want,
                                     const std::map<std::string, std::string>& got) {
    std::vector<std::string> out;
    for (const auto& [path, look] : want) {
        const auto it = got.find(path);
        if (it == got.end()) out.push_back(path + ": was " + look + ", now gone");
        else if (it->second != look) out.push_back(path + ": was " + look + ", now " + it->second);
    }
    for (const auto& [path, look] : got)
        if (!want.count(path)) out.push_back(path + ": new, " + look);
    return out;
}

/// The objects whose look comes from the store rather than from the moment: buttons, labels of
/// the dialogs and pads, and every object the game manager shows or hides for a purchase.
std::map<std::string, std::string> lasting(const std::map<std::string, std::string>& all) {
    std::map<std::string, std::string> kept;
    for (const auto& [path, look] : all) {
        const bool dialog = path.rfind("Canvas/", 0) == 0 && path.find('/', 7) != std::string::npos;
        const bool world = path.rfind("Hospital/", 0) == 0 || path.rfind("Area_", 0) == 0 || path.rfind("Helper", 0) == 0;
        if (dialog || world) kept[path] = look;
    }
    return kept;
}

/// The key the store keeps a purchase under: the save format, spelled out here on its own.
std::string expectedKey(const Purchasable& row, int padId) {
    if (row.kind != PurchaseKind::Pad) return row.storeKey;
    return row.padType == EUpgradeType::AREA ? keys::UnlockAreaKey(padId) : keys::UnlockBedKey(padId);
}

std::string partPaidKeyOf(EUpgradeType type, int padId) {
    return keys::PadPriceLeftKey(type == EUpgradeType::AREA ? "AREA" : "BED", padId);
}

/// Buys, quits and restarts; the restart must show what the purchase showed.
void expectRestoredAsBought(Hospital& bought, const std::string& what, const std::string& key, int want) {
    bought.run(1.0);
    EXPECT_FALSE(bought.nav.dirty()) << what << ": the walkable surface has caught up with the purchase";
    bought.openDialogs();
    const auto atPurchase = lasting(looks(bought.engine));
    EXPECT_EQ(bought.engine.prefs.getInt(key), want) << what << " is stored under " << key;
    Hospital again(bought.engine.prefs.serialise());
    ASSERT_EQ(again.error, "");
    EXPECT_EQ(again.engine.prefs.getInt(key), want) << what;
    again.run(0.5);
    again.openDialogs();
    EXPECT_EQ(again.nav.surface().polyCount(), bought.nav.surface().polyCount())
        << what << ": the restored beds and rooms shape the walkable surface as the bought ones did";
    for (const std::string& d : differences(atPurchase, lasting(looks(again.engine)))) ADD_FAILURE() << what << ": " << d;
}

TEST(PurchaseCatalogue, EveryRowIsBoughtStoredAndRestoredOnTheRealLevel) {
    int walked = 0;
    for (const Purchasable& row : Catalogue()) {
        if (row.kind != PurchaseKind::Pad) {
            SCOPED_TRACE(row.botName);
            Hospital h(storeWith(100000, false));
            ASSERT_EQ(h.error, "");
            const int before = Manager_Game::Instance->Currency;
            const std::string shownName = row.kind == PurchaseKind::Hire ? "/TXT" : "/TXT_Current";
            const GameObject* named = h.engine.scene.find(row.button + shownName);
            ASSERT_TRUE(named && named->getComponent<Label>());
            const std::string& words = named->getComponent<Label>()->text;
            EXPECT_EQ(words.rfind(row.label, 0), 0u) << words << ": the level shows the row's label";
            ASSERT_TRUE(h.press(row.button));
            EXPECT_EQ(before - Manager_Game::Instance->Currency, PriceOf(row, Manager_Game::Instance))
                << "the price the row names is the price taken";
            expectRestoredAsBought(h, row.botName, expectedKey(row, 0), 1);
            ++walked;
            continue;
        }
        // Every pad of the row's type in the level; those in the east wing once the wing is open.
        for (const bool wingOpen : {false, true}) {
            Hospital probe(storeWith(0, wingOpen));
            ASSERT_EQ(probe.error, "");
            for (const Manager_Hotspot* pad : probe.pads(row.padType)) {
                if (!pad->object().activeInHierarchy()) continue;
                if (wingOpen && pad->object().path().rfind("Area_East", 0) != 0) continue;
                const std::string path = pad->object().path();
                const int id = pad->CURENT_ID;
                SCOPED_TRACE(path);
                Hospital h(storeWith(100000, wingOpen));
                ASSERT_EQ(h.error, "");
                GameObject* o = h.engine.scene.find(path);
                ASSERT_NE(o, nullptr);
                const int price = o->getComponent<Manager_Hotspot>()->hotspotPrice;
                const GameObject* sells = h.engine.scene.find(path + "/Sells");
                ASSERT_NE(sells, nullptr);
                EXPECT_EQ(sells->getComponent<Label>()->text, row.label);
                const auto builtBefore = h.nav.surface().generation();
                h.standOn(*o);
                for (int s = 0; s < 120 && h.engine.scene.find(path); ++s) h.run(0.5);
                ASSERT_EQ(h.engine.scene.find(path), nullptr) << "the pad is gone once paid";
                EXPECT_EQ(100000 - Manager_Game::Instance->Currency, price);
                h.run(kFrame);
                EXPECT_GT(h.nav.surface().generation(), builtBefore) << "the purchase rebuilt the walkable surface";
                expectRestoredAsBought(h, path, expectedKey(row, id), 1);
                ++walked;
            }
        }
    }
    EXPECT_GE(walked, 7 + 13) << "the hires, the steps, the level's twelve bed pads and its room";
}

// Money paid into a pad is kept under that pad's own key, whatever it sells: paying part of one
// pad stores its rest and nothing for any other pad, and at the next start that pad alone asks
// for the rest while every other pad asks its whole price.
TEST(PurchaseCatalogue, APadPaidInPartKeepsItsRestUnderItsOwnKey) {
    for (const bool wingOpen : {false, true}) {
        Hospital probe(storeWith(0, wingOpen));
        ASSERT_EQ(probe.error, "");
        std::map<std::string, int> scenePrice;
        std::vector<std::string> padPaths;
        for (const EUpgradeType type : {EUpgradeType::BED, EUpgradeType::AREA})
            for (const Manager_Hotspot* pad : probe.pads(type)) {
                scenePrice[pad->object().path()] = pad->hotspotPrice;
                if (pad->object().activeInHierarchy()) padPaths.push_back(pad->object().path());
            }
        for (const std::string& path : padPaths) {
            SCOPED_TRACE(path);
            constexpr int kPaid = 25;  // less than any pad's price
            Hospital h(storeWith(kPaid, wingOpen));
            ASSERT_EQ(h.error, "");
            GameObject* o = h.engine.scene.find(path);
            ASSERT_NE(o, nullptr);
            const auto* pad = o->getComponent<Manager_Hotspot>();
            const int left = pad->hotspotPrice - kPaid;
            h.standOn(*o);
            h.run(0.3);
            h.run(2.5);
            ASSERT_EQ(pad->hotspotPrice, left);
            const std::string key = partPaidKeyOf(pad->upgradeType, pad->CURENT_ID);
            EXPECT_EQ(h.engine.prefs.getInt(key), left) << key;
            for (const auto& [k, v] : h.engine.prefs.ints())
                if (k.rfind(keys::PadPriceLeft, 0) == 0 && k != key) ADD_FAILURE() << "also stored: " << k << " = " << v;

            Hospital again(h.engine.prefs.serialise());
            ASSERT_EQ(again.error, "");
            for (const std::string& other : padPaths) {
                const GameObject* p = again.engine.scene.find(other);
                ASSERT_NE(p, nullptr) << other;
                const int want = other == path ? left : scenePrice[other];
                EXPECT_EQ(p->getComponent<Manager_Hotspot>()->hotspotPrice, want) << other;
                const Label* label = p->getComponent<Manager_Hotspot>()->UITextHotspotPrice.get();
                if (other == path && label) {
                    EXPECT_EQ(label->text, std::to_string(left)) << other;
                }
            }
        }
    }
}

}  // namespace
}  // namespace wr::game
