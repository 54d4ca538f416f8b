#include "game/hotspots/hotspot_types.h"

#include "game/hotspots/CNavigationBaker.h"
#include "game/hotspots/Controller_Plane.h"
#include "game/hotspots/Manager_Planes.h"
#include "game/hotspots/Timer.h"

namespace wr::game {

void registerHotspotTypes(ComponentRegistry& r, UiSystem&) {
    r.add<Manager_Planes>("Manager_Planes")
        .field("ListPlanes", &Manager_Planes::ListPlanes)
        .field("purchaseArea", &Manager_Planes::purchaseArea)
        .field("isPlanesActive", &Manager_Planes::isPlanesActive);

    r.add<Controller_Plane>("Controller_Plane")
        .field("MVisiblePlane", &Controller_Plane::MVisiblePlane, kFieldMaterial)
        .field("MInVisiblePlane", &Controller_Plane::MInVisiblePlane, kFieldMaterial)
        .field("ListHotspots", &Controller_Plane::ListHotspots)
        .shown<Ref<Manager_Planes>>("ManagerPlanes", [](const Controller_Plane& p) { return p.managerPlanes(); });

    r.add<CNavigationBaker>("CNavigationBaker").field("surfaces", &CNavigationBaker::surfaces);

    r.add<Timer>("Timer")
        .field("duration", &Timer::duration)
        .field("fillImage", &Timer::fillImage, kFieldRequired)
        .field("Back_Image", &Timer::Back_Image)
        .field("timerFinished", &Timer::timerFinished)
        .field("IsTimerRunning", &Timer::IsTimerRunning)
        .shown<float>("time", [](const Timer& t) { return t.remaining(); });
}

}  // namespace wr::game
