/*
 * Looks up the way-on pad through the scene's Campaign_NextHospital component and turns it into a
 * goal; the lookup gives null while the pad is hidden, so it must be tested before the goal is
 * made.
 */
#include "app/bot/next_hospital.h"

#include "game/campaign/Campaign_NextHospital.h"

namespace wr::app::bot {

const GameObject* shownNextHospitalPad(const Engine& engine) {
    const auto* way = engine.scene.findComponent<game::Campaign_NextHospital>();
    const GameObject* pad = way ? way->Pad.get() : nullptr;
    return pad && pad->activeInHierarchy() ? pad : nullptr;
}

Goal nextHospitalGoal(const GameObject& pad) {
    Goal g;
    g.kind = Goal::Kind::Wander;
    g.key = kNextHospitalKey;
    g.subject = ObjectRef(const_cast<GameObject*>(&pad));
    g.spot = pad.position();
    g.radius = 0.5f;
    return g;
}

}  // namespace wr::app::bot
