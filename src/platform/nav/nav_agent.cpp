/*
 * Ties a scene object's agent component to the SceneNavigation of its engine, which owns the crowd
 * that does the walking. system() looks the navigation up afresh on each call, so no pointer to it
 * is held here. Enabling attaches the agent, disabling detaches it and destruction removes it; in
 * between, the queries read the crowd by id_ and answer zero or false when there is no navigation
 * or the agent is off.
 */
#include "platform/nav/nav_agent.h"

#include "platform/engine/engine.h"
#include "platform/core/game_object.h"
#include "platform/nav/nav_registry.h"
#include "platform/nav/scene_navigation.h"

namespace wr {

SceneNavigation* NavAgent::system() const { return SceneNavigation::of(engine()); }

bool NavAgent::SetDestination(Vec3 target) {
    // Stored before the checks, so the field shows the last request even when it is refused.
    destination = target;
    SceneNavigation* nav = system();
    if (!nav || !isActiveAndEnabled()) return false;
    // Set whether or not steer() succeeds, so a failed first try still counts as a wish to walk.
    steering_ = true;
    return nav->steer(*this);
}

float NavAgent::remainingDistance() const {
    const SceneNavigation* nav = system();
    return nav && isActiveAndEnabled() ? nav->crowd().remainingDistance(id_) : 0.0f;
}

float NavAgent::remainingDistanceWithin(float limit) const {
    const SceneNavigation* nav = system();
    return nav && isActiveAndEnabled() ? nav->crowd().remainingDistanceWithin(id_, limit) : 0.0f;
}

Vec3 NavAgent::velocity() const {
    const SceneNavigation* nav = system();
    return nav && isActiveAndEnabled() ? nav->crowd().velocity(id_) : Vec3{};
}

bool NavAgent::Warp(Vec3 position) {
    // The object moves first because warp() is handed only the agent, not the position.
    object().setPosition(position);
    SceneNavigation* nav = system();
    return nav && isActiveAndEnabled() && nav->warp(*this);
}

bool NavAgent::isOnSurface() const {
    const SceneNavigation* nav = system();
    return nav && isActiveAndEnabled() && nav->crowd().isOnSurface(id_);
}

void NavAgent::onEnable() {
    if (SceneNavigation* nav = system()) nav->attach(*this);
}

void NavAgent::onDisable() {
    if (SceneNavigation* nav = system()) nav->detach(*this);
}

void NavAgent::onDestroy() {
    if (SceneNavigation* nav = system()) nav->remove(*this);
}

void describe(TypeBuilder<NavAgent>& type) {
    type.enabledField()
        .field("speed", &NavAgent::speed, kFieldNotNegative)
        .field("angularSpeed", &NavAgent::angularSpeed, kFieldNotNegative)
        .field("acceleration", &NavAgent::acceleration, kFieldNotNegative)
        .field("stoppingDistance", &NavAgent::stoppingDistance, kFieldNotNegative)
        .field("radius", &NavAgent::radius, kFieldPositive)
        .field("baseOffset", &NavAgent::baseOffset)
        .field("destination", &NavAgent::destination)
        .shown<float>("remainingDistance", [](const NavAgent& a) { return a.remainingDistance(); });
}

}  // namespace wr
