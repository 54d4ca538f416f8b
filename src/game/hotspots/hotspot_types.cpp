#include "game/hotspots/hotspot_types.h"

#include "game/helper/Controller_AI_Helper.h"
#include "game/hotspots/CNavigationBaker.h"
#include "game/hotspots/Controller_Plane.h"
#include "game/hotspots/Manager_Hotspot.h"
#include "game/hotspots/Manager_Planes.h"
#include "game/hotspots/Timer.h"
#include "game/player/Controller_Player.h"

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

    using H = Manager_Hotspot;
    r.add<H>("Manager_Hotspot")
        .field("Player", &H::Player)
        .field("Helper", &H::Helper)
        .field("currentHotspotType", &H::currentHotspotType)
        .field("treatmentType", &H::treatmentType)
        .field("upgradeType", &H::upgradeType)
        .field("hotspotPrice", &H::hotspotPrice, kFieldNotNegative)
        .field("Timer", &H::Timer)
        .field("UIMoney", &H::UIMoney)
        .field("UILocked", &H::UILocked)
        .field("UIBorders", &H::UIBorders)
        .field("UIHover", &H::UIHover)
        .field("UITextHotspotPrice", &H::UITextHotspotPrice)
        .field("ManagerPlanes", &H::ManagerPlanes)
        .field("CURENT_ID", &H::CURENT_ID)
        .shown<float>("Wait_Time", [](const H& h) { return h.waitTime(); })
        .shown<float>("Last_Check_Timer", [](const H& h) { return static_cast<float>(h.lastCheckTimer()); })
        .shown<float>("VibrateTime", [](const H& h) { return static_cast<float>(h.vibrateTime()); });
}

}  // namespace wr::game
