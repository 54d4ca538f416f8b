/*
 * Works out once, at start, how much ground to lay round the building and hands the plan to the
 * layout functions. The floors give the building's rectangle; the camera's possible stations give
 * how far it sees; the ground is both together, grown by the margin and then cut back to a limit.
 * The street and the pieces are derived from the finished plan, so building, ground, entrance and
 * theme have to be set first.
 */
#include "game/presentation/Misc_Surroundings.h"

#include <algorithm>

#include "game/presentation/Camera_Follow.h"
#include "game/presentation/presentation_types.h"
#include "game/presentation/surroundings_layout.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/gfx/camera.h"
#include "platform/nav/nav_geometry.h"

namespace wr::game {

namespace {

constexpr float kWallAllowance = 0.6f;  // walls stand just outside the walkable floors
constexpr float kMostGroundBeyondBuilding = 300.0f;

// Every floor of the level, bought or not.
bool buildingOf(const Scene& scene, GroundRect* building) {
    bool any = false;
    scene.forEachObject([&](const GameObject& o) {
        const auto* floor = o.getComponent<NavFloor>();
        if (!floor) return;
        const nav::NavBox box = floor->worldBox();
        const float r = std::max(box.halfExtents.x, box.halfExtents.z) * (box.yawDegrees == 0.0f ? 0.0f : 1.0f);
        const Vec3 half{std::max(box.halfExtents.x, r), 0, std::max(box.halfExtents.z, r)};
        // The rectangle starts at the first floor's centre, not at the origin, which would
        // otherwise be pulled into the building.
        if (!any) *building = GroundRect::around(box.center);
        building->add(box.center - half);
        building->add(box.center + half);
        any = true;
    });
    if (any) *building = building->grown(kWallAllowance);
    return any;
}

// Where the camera can be: over any point of the building at its follow offset, and at the
// tutorial's openings and markers.
std::vector<Vec3> cameraStations(const Camera_Follow& cam, const GroundRect& building) {
    std::vector<Vec3> at;
    const GameObject* player = cam.Player_Target.get();
    const float standY = player ? player->position().y : 0.0f;
    // The four corners stand for every point between, each with two camera offsets: eight stations
    // before the tutorial's markers are added.
    for (const float x : {building.minX, building.maxX})
        for (const float z : {building.minZ, building.maxZ}) {
            const Vec3 p{x, standY, z};
            at.push_back(p + cam.offset);
            at.push_back(p + Camera_Follow::kPlayerStartOffset);
        }
    for (const ObjectRef& m : cam.All_Tutorial_Obj)
        if (const GameObject* marker = m.get()) at.push_back(marker->position() + cam.offset);
    if (!cam.All_Tutorial_Obj.empty())
        if (const GameObject* first = cam.All_Tutorial_Obj.front().get())
            at.push_back(first->position() + Camera_Follow::kMarkerStartOffset);
    return at;
}

}  // namespace

void Misc_Surroundings::onStart() {
    SurroundingsPlan plan;
    // A level with no floors still gets a plan: a rectangle reaching 10 units each way from this
    // object.
    if (!buildingOf(scene(), &plan.building)) plan.building = GroundRect::around(object().position()).grown(10.0f);
    plan.ground = plan.building;
    const Camera_Follow* follow = Camera_Follow::instance;
    if (follow && follow->isEnabled()) {
        const GameObject& camera = follow->object();
        const auto* lens = camera.getComponent<Camera>();
        GroundRect reach;
        // When no reach is found the ground stays the building alone, plus the margin. Without a
        // Camera component a field of view of 60 is assumed.
        if (viewReach(cameraStations(*follow, plan.building), camera.rotation(), lens ? lens->fieldOfView : 60.0f, &reach))
            plan.ground.add(reach);
    }
    plan.ground = plan.ground.grown(margin);
    // The pieces grow with the ground's area: no farther out than any camera sees it.
    const GroundRect most = plan.building.grown(kMostGroundBeyondBuilding);
    // Each side is clamped on its own: with the building's minX at -20 the ground stops at -320,
    // however far the view runs.
    plan.ground = {std::max(plan.ground.minX, most.minX), std::min(plan.ground.maxX, most.maxX),
                   std::max(plan.ground.minZ, most.minZ), std::min(plan.ground.maxZ, most.maxZ)};
    const GameObject* door = entrance.get();
    plan.entrance = door ? door->position() : Vec3{0, 0, plan.building.minZ};
    plan.theme = theme;
    street_ = streetOf(plan);
    setPieces(layOutSurroundings(plan), plan.ground);
}

void describe(TypeBuilder<Misc_Surroundings>& type) {
    type.field("entrance", &Misc_Surroundings::entrance).field("margin", &Misc_Surroundings::margin, kFieldNotNegative)
        .field("theme", &Misc_Surroundings::theme, kFieldLookOnly);
}

}  // namespace wr::game
