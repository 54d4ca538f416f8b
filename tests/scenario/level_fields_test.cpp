// The real level keeps the references the game cannot run without: an edit that drops one
// would otherwise load cleanly and only show as a patient that never pays or a helper that
// never fetches.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "app/game_types.h"
#include "support/hospital_level.h"
#include "game/hotspots/Manager_Hotspot.h"
#include "game/presentation/Misc_Affordable.h"
#include "platform/engine/engine.h"
#include "platform/level/level.h"
#include "platform/nav/scene_navigation.h"
#include "platform/physics/collider.h"

namespace wr {
namespace {

// Looks fields up by name through the component registry, so the tests can list what they need as
// plain text rows. The engine with the loaded hospital and the registry come from the base
// fixture.
struct RealLevel : test::HospitalLevelFixture {

    /// The field as the dump shows it, or a text saying why it cannot be read.
    std::pair<OrderedJson, std::string> field(const char* path, const char* type, const char* name) const {
        // The text is empty on success, and only then does the value mean anything: a null value
        // with an empty text is a field that exists but was left unset. Callers must check the
        // text first.
        const GameObject* o = engine.scene.find(path);
        if (!o) return {nullptr, "no object"};
        const Component* c = o->componentByType(type);
        const ComponentType* t = registry.find(type);
        if (!c || !t) return {nullptr, "no component"};
        const FieldDesc* f = t->field(name);
        if (!f) return {nullptr, "no such field"};
        return {f->dump(*c), ""};
    }
};

TEST_F(RealLevel, ReferencesTheGameCannotRunWithoutAreSet) {
    struct Ref {
        const char* path;
        const char* type;
        const char* field;
    };
    // Rows name an object's path, a component type and a field, spelled as the level and the
    // registry have them: the helper's field is Animator, the player's animator. Bed_1 and
    // Patient_1 are the only bed and patient checked here.
    const Ref refs[] = {
        {"GameManager", "Manager_Game", "PF_Money"},
        {"GameManager", "Manager_Game", "Player"},
        {"GameManager", "Manager_Game", "ExitDoor"},
        {"GameManager", "Manager_Game", "Upgrade_Dialog"},
        {"GameManager", "Manager_Game", "HireMe_Dialog"},
        {"GameManager", "Manager_Game", "Not_Enough_Dialog"},
        {"GameManager", "Manager_Game", "BUY_WAX_Dialog"},
        {"GameManager", "Manager_Game", "Lock_Wax_Obj"},
        {"GameManager", "Manager_Game", "Unlock_Wax_Trigger_Obj"},
        {"GameManager", "Manager_Game", "cashier_Char_Obj"},
        {"GameManager", "Manager_Game", "Hireme_Trigger_Obj"},
        {"GameManager", "Manager_Game", "Helper_AI_Obj"},
        {"GameManager", "Manager_Game", "_Treatment_POS_1"},
        {"GameManager", "Manager_Game", "_Treatment_POS_2"},
        {"GameManager", "Manager_Game", "BTN_Remove_ITEM"},
        {"GameManager", "Manager_Upgrades", "PrefabHospitalBed"},
        {"GameManager", "Manager_Upgrades", "BedParent"},
        {"GameManager", "Manager_Treatments", "PrefabPill"},
        {"GameManager", "Manager_Treatments", "PrefabSyrup"},
        {"GameManager", "Manager_Customers", "PrefabCustomer"},
        {"GameManager", "Manager_Customers", "CustomersParent"},
        {"GameManager", "Manager_Customers", "CustomerWaitPlace"},
        {"GameManager", "Manager_Customers", "CustomerCASHPlace"},
        {"Player", "Controller_Player", "carryParent"},
        {"Player", "Controller_Player", "CustomerDropPosition"},
        {"Player", "Controller_Player", "animator"},
        {"Main Camera", "Camera_Follow", "Player_Target"},
        {"Main Camera", "Camera_Follow", "All_Tutorial_Obj"},
        {"Hospital/CashDesk", "CASH_Bundle_POS", "All_CASH_Obj"},
        {"Hospital/CashDesk", "CASH_Bundle_POS", "All_Image_Anim_Obj"},
        {"Hotspot_Pill", "Manager_Hotspot", "Timer"},
        {"Hotspot_Syrup", "Manager_Hotspot", "Timer"},
        {"Hotspot_Pill", "Timer", "fillImage"},
        {"Hotspot_Syrup", "Timer", "fillImage"},
        {"Hospital/Walls/Wall_East_Gate", "Manager_Hotspot", "ManagerPlanes"},
        {"Area_East", "Manager_Planes", "ListPlanes"},
        {"Hospital/Beds/Bed_1", "Controller_HospitalBed", "customerSleepParent"},
        {"Hospital/Beds/Bed_1", "Controller_HospitalBed", "ImageTreatment"},
        {"Hospital/Beds/Bed_1", "Controller_HospitalBed", "ImageTreatmentPill"},
        {"Hospital/Beds/Bed_1", "Controller_HospitalBed", "ImageTreatmentSyrup"},
        {"Hospital/Customers/Patient_1", "Controller_Customer", "timer"},
        {"Hospital/Customers/Patient_1", "Controller_Customer", "animator"},
        {"Hospital/Customers/Patient_1", "Controller_Customer", "VIP_Script"},
        {"Hospital/Customers/Patient_1", "Controller_Customer", "Vip_Obj"},
        {"Hospital/Customers/Patient_1", "Random_Customer", "All_Cust_Obj"},
        {"Hospital/Helper_AI", "Controller_AI_Helper", "carryParent"},
        {"Hospital/Helper_AI", "Controller_AI_Helper", "Animator"},
    };
    for (const Ref& r : refs) {
        SCOPED_TRACE(testing::Message() << r.path << " " << r.type << "." << r.field);
        const auto [value, problem] = field(r.path, r.type, r.field);
        // A row that cannot be read ends the test here, while an empty reference is noted and the
        // loop goes on, so one run can list several empty ones.
        ASSERT_EQ(problem, "");
        EXPECT_FALSE(value.is_null()) << "left empty";
        // A single reference is done at this point. A list needs two more checks, as [] is not
        // null and neither is a list with a null in it.
        if (!value.is_array()) continue;
        EXPECT_FALSE(value.empty()) << "an empty list";
        for (const OrderedJson& entry : value) EXPECT_FALSE(entry.is_null()) << "a missing entry";
    }
    EXPECT_GE(field("Main Camera", "Camera_Follow", "All_Tutorial_Obj").first.size(), 4u) << "one marker a step";
    // Adding 1 on the left instead of taking 1 off the right keeps the unsigned sizes from
    // wrapping when a list is empty. Five cash slots need at least four flashes: 4 + 1 >= 5.
    EXPECT_GE(field("Hospital/CashDesk", "CASH_Bundle_POS", "All_Image_Anim_Obj").first.size() + 1,
              field("Hospital/CashDesk", "CASH_Bundle_POS", "All_CASH_Obj").first.size())
        << "a flash for every slot a pile leaves but the first";
}

// The helper stands on these spots to be served: outside a dispenser's volume it waits forever.
TEST_F(RealLevel, HelperFetchingSpotsLieInsideTheirDispensers) {
    const std::pair<const char*, const char*> spots[] = {{"Hospital/Treatment_POS_1", "Hotspot_Pill"},
                                                         {"Hospital/Treatment_POS_2", "Hotspot_Syrup"}};
    for (const auto& [spot, dispenser] : spots) {
        SCOPED_TRACE(spot);
        const GameObject* s = engine.scene.find(spot);
        const GameObject* d = engine.scene.find(dispenser);
        ASSERT_TRUE(s && d);
        const Collider* volume = d->getComponent<Collider>();
        // The half sizes compared below describe the volume only if it is a box.
        ASSERT_TRUE(volume && volume->isTrigger && volume->shape == ColliderShape::Box);
        // The collider's centre is an offset from its object, so both are added before the spot is
        // measured from there. The sum uses world axes and so takes the dispenser as not turned.
        const Vec3 local = s->position() - (d->position() + volume->center);
        // With a width of 2, local.x must lie strictly between -1 and 1. Height is not compared.
        EXPECT_LT(std::fabs(local.x), volume->size.x * 0.5f);
        EXPECT_LT(std::fabs(local.z), volume->size.z * 0.5f);
    }
}

// A pad's number names its stored purchase: two pads of one kind sharing it would restore each
// other at the next start.
TEST_F(RealLevel, PurchasePadsOfOneKindHaveTheirOwnNumbers) {
    // Keyed by kind and number together, so pads of two different kinds may both be number 1.
    // Inserting a pair already there gives false in `second`.
    std::set<std::pair<int, int>> seen;
    int pads = 0;
    engine.scene.forEachObject([&](const GameObject& o) {
        const auto* pad = o.getComponent<game::Manager_Hotspot>();
        if (!pad || pad->currentHotspotType != game::EHotspotType::UPGRADE) return;
        ++pads;
        EXPECT_TRUE(seen.insert({static_cast<int>(pad->upgradeType), pad->CURENT_ID}).second)
            << o.path() << " repeats number " << pad->CURENT_ID;
    });
    // Guards the check above as well: with no pads found, the loop would pass without testing
    // anything. Adding or removing a pad means changing this count.
    EXPECT_EQ(pads, 13) << "twelve bed pads and the east wing";
}

// Every pad shows whether the money covers it and says what it sells: a pad added without them
// looks bought (bright, its price white) to a player with no money.
TEST_F(RealLevel, EveryPurchasePadShowsItsAffordabilityAndWhatItSells) {
    // The checks inside are EXPECTs, as an ASSERT would only leave the lambda for that one object,
    // not the test.
    engine.scene.forEachObject([&](const GameObject& o) {
        const auto* pad = o.getComponent<game::Manager_Hotspot>();
        if (!pad || pad->currentHotspotType != game::EHotspotType::UPGRADE) return;
        const auto* look = o.getComponent<game::Misc_Affordable>();
        // The component must point at the pad on its own object; one copied from another pad and
        // still tied to it fails.
        EXPECT_TRUE(look && look->hotspot.get() == pad) << o.path();
        EXPECT_NE(engine.scene.find(o.path() + "/Sells"), nullptr) << o.path();
    });
}

// Every component of the level, and every patient that comes in during the first ten seconds,
// finds the references it cannot work without: none writes the line a missing one writes.
TEST_F(RealLevel, NoComponentSaysARequiredReferenceIsMissing) {
    for (int i = 0; i < 600; ++i) engine.frame(1.0 / 60.0);
    for (const std::string& line : engine.log.lines())
        EXPECT_EQ(line.find(" is not set"), std::string::npos) << line;
}

}  // namespace
}  // namespace wr
