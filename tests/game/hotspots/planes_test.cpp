/*
 * Loads a small level from JSON text, runs frames, and checks that groups of planes open or close
 * together with their hotspots and walkable ground. A Manager_Planes sets the state of the planes
 * it lists, and each Controller_Plane passes that on to its material and to the objects in its own
 * hotspot list. Opening an area adds floor, so an agent must be able to walk there after the
 * navigation surface catches up. The groups settle during the first frame, so the tests run one
 * frame before they look or act. The last test drives CNavigationBaker by hand and counts surface
 * builds.
 */
#include <gtest/gtest.h>

#include "game/hotspots/CNavigationBaker.h"
#include "game/hotspots/Controller_Plane.h"
#include "game/hotspots/Manager_Planes.h"
#include "game/hotspots/hotspot_types.h"
#include "platform/nav/nav_world.h"
#include "platform/gfx/mesh_renderer.h"

namespace wr::game {
namespace {

using test::flat;
using test::kPivotY;

// A room (x -10..10) with a closed annex east of it (x 10..18) and an open corner west.
constexpr const char* kLevel = R"({
  "materials": { "Open": { "color": [1, 1, 1] }, "Hidden": { "color": [1, 1, 1, 0] }, "Pad": { "color": [0, 1, 0] } },
  "objects": [
    { "name": "Room", "components": { "NavFloor": { "center": [0, -0.1, 0], "size": [20, 0.2, 20] } } },
    { "name": "Annex", "components": { "Manager_Planes": {
        "ListPlanes": ["Annex/Plane_1"], "purchaseArea": "Annex/Buy", "isPlanesActive": false } },
      "children": [
        { "name": "Plane_1", "position": [14, 0.01, 0],
          "components": { "MeshRenderer": { "shape": "Plane", "material": "Open" },
                          "Controller_Plane": { "MVisiblePlane": "Open", "MInVisiblePlane": "Hidden",
                                                "ListHotspots": ["Annex/Plane_1/Floor", "Annex/Shelf"] } },
          "children": [ { "name": "Floor", "components": { "NavFloor": { "center": [-0.5, -0.11, 0], "size": [9, 0.2, 6] } } } ] },
        { "name": "Shelf" },
        { "name": "Buy", "active": false, "components": { "MeshRenderer": { "material": "Pad" } } } ] },
    { "name": "Corner", "components": { "Manager_Planes": {
        "ListPlanes": ["Corner/Plane_1"], "purchaseArea": "Corner/Buy", "isPlanesActive": true } },
      "children": [
        { "name": "Plane_1", "components": { "MeshRenderer": { "material": "Hidden" },
            "Controller_Plane": { "MVisiblePlane": "Open", "MInVisiblePlane": "Hidden", "ListHotspots": ["Corner/Bench"] } } },
        { "name": "Bench", "active": false },
        { "name": "Buy" } ] },
    { "name": "Loose", "children": [
        { "name": "Plane_1", "components": { "MeshRenderer": { "material": "Pad" },
            "Controller_Plane": { "MVisiblePlane": "Open", "MInVisiblePlane": "Hidden", "ListHotspots": ["Loose/Lamp"] } } },
        { "name": "Lamp", "active": false } ] },
    { "name": "Navigation", "components": { "NavMeshSurface": {}, "CNavigationBaker": { "surfaces": ["Navigation"] } } },
    { "name": "Walker", "position": [0, 1.06, 0], "components": { "NavAgent": {} } }
  ] })";

// The component types are registered before the load, because the level refers to them by name. No
// frame has run when a test body begins, so the level is still in its authored state.
struct PlanesFixture : ::testing::Test {
    test::NavWorld w;

    void SetUp() override {
        registerHotspotTypes(w.world.registry, w.world.engine.ui);
        ASSERT_EQ(w.load(kLevel), "");
    }
    GameObject* find(const char* path) const { return w.find(path); }
    // The path must name an object with a MeshRenderer, since neither lookup is checked. The same
    // holds for `group` and its Manager_Planes.
    const std::string& material(const char* plane) const { return find(plane)->getComponent<MeshRenderer>()->material; }
    Manager_Planes& group(const char* path) const { return *find(path)->getComponent<Manager_Planes>(); }
};

TEST_F(PlanesFixture, FirstFrameOpensOpenGroupsClosesClosedOnesAndLeavesLoosePlanes) {
    struct Case {
        const char* plane;
        const char* hotspot;
        const char* purchase;  // null: none
        const char* material;
        bool hotspotActive;
        bool purchaseShown;
    };
    // Both groups are authored in the opposite of the state they should reach: Annex/Plane_1
    // starts as "Open" under a closed group, Corner/Plane_1 as "Hidden" under an open one. A group
    // that did nothing would therefore fail. The loose plane keeps "Pad", which is neither of its
    // two materials, so a change in either direction would show.
    const Case cases[] = {
        {"Annex/Plane_1", "Annex/Plane_1/Floor", "Annex/Buy", "Hidden", false, true},
        {"Corner/Plane_1", "Corner/Bench", "Corner/Buy", "Open", true, false},
        {"Loose/Plane_1", "Loose/Lamp", nullptr, "Pad", false, false},
    };
    w.world.frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plane);
        EXPECT_EQ(material(c.plane), c.material);
        EXPECT_EQ(find(c.hotspot)->activeSelf(), c.hotspotActive);
        if (c.purchase) {
            EXPECT_EQ(find(c.purchase)->activeSelf(), c.purchaseShown);
        }
    }
    // The second hotspot of the same plane, so handling just the first list entry is not enough.
    EXPECT_FALSE(find("Annex/Shelf")->activeSelf());
    // A plane gets its manager from being listed by a group; one that no group lists keeps a null
    // manager.
    EXPECT_EQ(find("Annex/Plane_1")->getComponent<Controller_Plane>()->managerPlanes().get(), &group("Annex"));
    EXPECT_EQ(find("Loose/Plane_1")->getComponent<Controller_Plane>()->managerPlanes().get(), nullptr);
}

struct AnnexLook {
    std::string material;
    bool floor = false;
    bool shelf = false;
    bool purchase = false;
    bool groupOpen = false;
    bool walkable = false;
    bool operator==(const AnnexLook&) const = default;
};

TEST_F(PlanesFixture, BuyingOpensTheAreaOnceAndLeavesThePurchaseAreaShown) {
    w.world.frames(1);
    // A frame runs before the reading, so a surface change requested by the previous call has been
    // applied when `walkable` is asked.
    auto look = [&] {
        w.world.frames(1);
        return AnnexLook{material("Annex/Plane_1"), find("Annex/Plane_1/Floor")->activeSelf(),
                         find("Annex/Shelf")->activeSelf(), find("Annex/Buy")->activeSelf(),
                         group("Annex").isPlanesActive, w.walkable(14, 0)};
    };
    EXPECT_EQ(look(), (AnnexLook{"Hidden", false, false, true, false, false}));
    group("Annex").EnableAllPlanes();
    const AnnexLook once = look();
    // Floor, shelf, material and walkable ground change, while the purchase area stays shown and
    // `isPlanesActive` stays false. That flag therefore can't be used to tell whether an area has
    // been bought.
    EXPECT_EQ(once, (AnnexLook{"Open", true, true, true, false, true}));
    group("Annex").EnableAllPlanes();
    EXPECT_EQ(look(), once);
}

// The annex floor is centred at x 14 - 0.5 = 13.5 and is 9 wide, so it spans x 9 to 18 and
// overlaps the room's edge at x 10. Both floors have their top at height 0. Without that overlap
// and equal height the agent would have no plain way across.
TEST_F(PlanesFixture, AnAgentReachesAPointOfAnAreaOpenedAtRunTime) {
    w.world.frames(1);
    NavAgent* a = w.agent("Walker");
    const Vec3 goal{16, 0, 1};
    // Sent there in the very step the area is bought, before the surface has caught up.
    group("Annex").EnableAllPlanes();
    a->SetDestination(goal);
    w.world.frames(8 * 60);
    EXPECT_LT(flat(a->object().position(), goal), 0.05f);
    EXPECT_FLOAT_EQ(a->object().position().y, kPivotY);
}

TEST_F(PlanesFixture, TheBakerRebuildsItsSurfacesAndNothingWhenItHasNone) {
    w.world.frames(1);
    auto& baker = *find("Navigation")->getComponent<CNavigationBaker>();
    auto* surface = find("Navigation")->getComponent<NavMeshSurface>();
    auto builds = [&] { return w.nav.surface().generation(); };

    // The level gives the baker one surface; it is removed so that both bake calls meet an empty
    // list.
    baker.surfaces.clear();
    const auto before = builds();
    baker.BakeLastSurface();
    EXPECT_EQ(builds(), before);
    baker.BakeAll();
    EXPECT_EQ(builds(), before);

    baker.AddSurface(surface);
    // A duplicate is kept as a second entry. BakeLastSurface then builds once and BakeAll builds
    // once per entry, twice here, which gives 1 + 2 = 3 builds in total.
    baker.AddSurface(surface);
    ASSERT_EQ(baker.surfaces.size(), 2u);
    baker.BakeLastSurface();
    EXPECT_EQ(builds(), before + 1);
    baker.BakeAll();
    EXPECT_EQ(builds(), before + 3);
    EXPECT_GT(surface->polyCount(), 0);
}

}  // namespace
}  // namespace wr::game
