/*
 * Checks the real hospital level: shown prices against the prices taken, the walkable floor, and
 * the opening of a bought area. The fixture's engine and navigation serve the first three tests
 * inside this process; the last runs the built program headless with a temporary data directory
 * and reads the state it dumps.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/game_types.h"
#include "support/hospital_level.h"
#include "game/core/Manager_Game.h"
#include "game/hotspots/Manager_Hotspot.h"
#include "game/hotspots/Manager_Planes.h"
#include "game/presentation/Misc_Affordable.h"
#include "platform/ui/label.h"
#include "platform/level/level.h"
#include "platform/nav/scene_navigation.h"

namespace wr::game {
namespace {

// Asks the surface as it is at that moment, at height 0, so the answer can change after an area
// opens.
struct HospitalLevel : test::HospitalLevelFixture {
    bool walkable(float x, float z) const { return nav.surface().isWalkable({x, 0, z}); }
};

// Every price the hospital shows, on a pad, a zone or a dialog's button, is the price it takes:
// a pad's, the upgrade steps' one price or the fixed price of a hire.
TEST_F(HospitalLevel, EveryPriceShownIsThePriceTaken) {
    int checked = 0;
    engine.scene.forEachObject([&](GameObject& o) {
        const Misc_Affordable* a = o.getComponent<Misc_Affordable>();
        if (!a || !a->priceLabel.get()) return;
        int taken = a->price;
        // The pad's own price comes first, then the shared upgrade price, then the fixed one; the
        // first that applies decides what the label is compared with.
        if (const Manager_Hotspot* h = a->hotspot.get()) taken = h->hotspotPrice;
        else if (a->priceFromUpgrades) taken = Manager_Game::Instance->Upgrade_price;
        if (taken <= 0) return;  // a zone that sells nothing says something else there
        EXPECT_EQ(a->priceLabel.get()->text, std::to_string(taken)) << o.path();
        ++checked;
    });
    // Without this the test would pass when no label was found at all.
    EXPECT_GT(checked, 10) << "the pads, the zones and the dialogs' buttons";
}

TEST_F(HospitalLevel, FloorDeskAndAreasShapeTheWalkableSurface) {
    struct Case {
        const char* what;
        Vec3 point;
        bool walkable;
    };
    const Case cases[] = {
        {"middle of the ward", {0, 0, 0}, true},
        {"cash desk", {6, 0, -6}, false},
        {"open north area", {0, 0, 16}, true},
        {"closed east area", {19, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(walkable(c.point.x, c.point.z), c.walkable);
    }
    // Two walkable points could still lie on separate islands; a path shows they are joined.
    EXPECT_TRUE(nav.surface().pathLength({0, 0, 0}, {0, 0, 16}).has_value());
}

TEST_F(HospitalLevel, BuyingTheEastAreaMakesItReachable) {
    GameObject* area = engine.scene.find("Area_East");
    ASSERT_TRUE(area);
    area->getComponent<Manager_Planes>()->EnableAllPlanes();
    // Gives navigation a frame to take in the planes just enabled.
    engine.frame(1.0 / 60.0);
    EXPECT_TRUE(walkable(19, 0));
    const auto path = nav.surface().pathLength({0, 0, 0}, {19, 0, 0});
    ASSERT_TRUE(path.has_value());
    // The straight line is 19 long, so a limit of 20 allows hardly any detour.
    EXPECT_LT(*path, 20.0f);
}

TEST(HospitalRun, HeadlessRunOfTheRealLevelEndsCleanlyWithAreasSetUp) {
    std::string pattern = (std::filesystem::temp_directory_path() / "wr_hospital_run_XXXXXX").string();
    // mkdtemp writes over the six X in place, so pattern holds the real directory name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    const std::filesystem::path dump = dir / "dump.json";
    const std::string command = "cd '" + std::string(WR_SOURCE_DIR) + "' && '" + WR_EXECUTABLE +
                                "' --headless --seconds 1 --data-dir '" + dir.string() + "' --dump-state '" +
                                dump.string() + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    std::ifstream in(dump);
    // Parsing without exceptions turns a missing or broken dump into a discarded value, which the
    // next line reports.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(doc.is_discarded());
    auto activeSelf = [&](const std::string& path) {
        for (const auto& o : doc["objects"])
            if (o["path"] == path) return o["activeSelf"].get<bool>();
        // Marks the test failed but goes on, so a missing path does not pass as false.
        ADD_FAILURE() << "no object " << path;
        return false;
    };
    EXPECT_FALSE(activeSelf("Area_East/Plane_1/Floor"));
    EXPECT_TRUE(activeSelf("Hospital/Walls/Wall_East_Gate/Pad"));  // the east wing's mark is its gate's pad
    EXPECT_TRUE(activeSelf("Area_North/Plane_1/Floor"));
    EXPECT_FALSE(activeSelf("Area_North/Purchase_Area"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace wr::game
