/*
 * Registers the plane group, the plane, the surface list, the timer and the hotspot, in that
 * order.
 */
#include "game/hotspots/hotspot_types.h"

#include "game/hotspots/CNavigationBaker.h"
#include "game/hotspots/Controller_Plane.h"
#include "game/hotspots/Manager_Hotspot.h"
#include "game/hotspots/Manager_Planes.h"
#include "game/hotspots/Timer.h"

namespace wr::game {

void registerHotspotTypes(ComponentRegistry& r, UiSystem&) {
    // The string is the registered name and is written separately from the class, so renaming the
    // class alone does not change it.
    addType<Manager_Planes>(r, "Manager_Planes");
    addType<Controller_Plane>(r, "Controller_Plane");
    addType<CNavigationBaker>(r, "CNavigationBaker");
    addType<Timer>(r, "Timer");
    addType<Manager_Hotspot>(r, "Manager_Hotspot");
}

}  // namespace wr::game
