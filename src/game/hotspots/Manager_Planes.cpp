/*
 * Opens the planes of an area and shows or hides the object tied to its purchase. At start that
 * object is visible exactly when isPlanesActive is false, and the planes read the same flag in
 * their own onStart.
 */
#include "game/hotspots/Manager_Planes.h"

#include "game/hotspots/hotspot_types.h"
#include "platform/core/game_object.h"

namespace wr::game {

void Manager_Planes::EnableAllPlanes() {
    // Empty entries are skipped. Opening an already open plane applies the same state once more.
    for (const Ref<Controller_Plane>& plane : ListPlanes)
        if (plane) plane->EnablePlane();
}

void Manager_Planes::EnablePurchaseArea() {
    if (GameObject* o = purchaseArea.get()) o->setActive(true);
}

void Manager_Planes::DisablePurchaseArea() {
    if (GameObject* o = purchaseArea.get()) o->setActive(false);
}

void Manager_Planes::onStart() {
    if (isPlanesActive) DisablePurchaseArea();
    else EnablePurchaseArea();
}

void describe(TypeBuilder<Manager_Planes>& type) {
    type.field("ListPlanes", &Manager_Planes::ListPlanes)
        .field("purchaseArea", &Manager_Planes::purchaseArea)
        .field("isPlanesActive", &Manager_Planes::isPlanesActive);
}

}  // namespace wr::game
