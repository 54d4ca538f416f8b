/*
 * Turns a marker's local box into the world box the walkable surface is built from, asks for a
 * rebuild when a marker is switched on or off, and describes the fields that floors and obstacles
 * share.
 */
#include "platform/nav/nav_geometry.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/core/game_object.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/nav/nav_registry.h"
#include "platform/nav/scene_navigation.h"

namespace wr {

nav::NavBox NavBoxMarker::worldBox() const {
    const GameObject& o = object();
    const Vec3 scale = o.lossyScale();
    nav::NavBox box;
    box.center = o.transformPoint(center);
    // A mirrored object has a negative scale, which fabs undoes: size 4 at scale -0.5 gives half
    // extent 1.
    box.halfExtents = {std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f,
                       std::fabs(size.z * scale.z) * 0.5f};
    // Pitch and roll are dropped, so a tilted object still yields an upright box.
    box.yawDegrees = o.eulerAngles().y;
    return box;
}

// A rebuild takes a few milliseconds, so the surface is rebuilt once in the next navigation phase.
void NavBoxMarker::onEnable() { RequestWalkableRebuild(engine()); }

void NavBoxMarker::onDisable() { RequestWalkableRebuild(engine()); }

namespace {

template <class M>
void boxFields(TypeBuilder<M>& type) {
    type.enabledField().field("center", &NavBoxMarker::center).field("size", &NavBoxMarker::size, kFieldNotNegative);
}

}  // namespace

void describe(TypeBuilder<NavFloor>& type) { boxFields(type); }
void describe(TypeBuilder<NavObstacle>& type) { boxFields(type); }

}  // namespace wr
