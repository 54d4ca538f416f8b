/*
 * Switches one floor surface between its open and closed look, together with the objects listed
 * for it. At creation it looks for a group on its parent, and at start it takes its first state
 * from that group's isPlanesActive. Later the group opens it through EnablePlane.
 */
#include "game/hotspots/Controller_Plane.h"

#include "game/hotspots/Manager_Planes.h"
#include "game/hotspots/hotspot_types.h"
#include "platform/core/game_object.h"
#include "platform/gfx/mesh_renderer.h"

namespace wr::game {

void Controller_Plane::EnablePlane() {
    setActiveAll(true);
    setMaterial(MVisiblePlane);
}

void Controller_Plane::DisablePlane() {
    setActiveAll(false);
    setMaterial(MInVisiblePlane);
}

void Controller_Plane::setActiveAll(bool active) {
    // Entries that resolve to no object are skipped, so a list with gaps still switches the rest.
    for (const ObjectRef& o : ListHotspots)
        if (GameObject* g = o.get()) g->setActive(active);
}

void Controller_Plane::setMaterial(const std::string& material) {
    if (auto* r = getComponent<MeshRenderer>()) r->material = material;
}

void Controller_Plane::onCreate() {
    // Only the direct parent is searched; a plane nested one level deeper ends up without a group.
    GameObject* parent = object().parent();
    ManagerPlanes = Ref<Manager_Planes>(parent ? parent->getComponent<Manager_Planes>() : nullptr);
}

void Controller_Plane::onStart() {
    // A plane outside any group keeps the state the scene gave it.
    if (!ManagerPlanes) return;
    if (ManagerPlanes->isPlanesActive) EnablePlane();
    else DisablePlane();
}

void describe(TypeBuilder<Controller_Plane>& type) {
    type.field("MVisiblePlane", &Controller_Plane::MVisiblePlane, kFieldMaterial)
        .field("MInVisiblePlane", &Controller_Plane::MInVisiblePlane, kFieldMaterial)
        .field("ListHotspots", &Controller_Plane::ListHotspots)
        .shown<Ref<Manager_Planes>>("ManagerPlanes", [](const Controller_Plane& p) { return p.managerPlanes(); });
}

}  // namespace wr::game
