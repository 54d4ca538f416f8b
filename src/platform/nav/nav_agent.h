#pragma once
// A component that walks its object over the level's walkable surface; the navigation phase
// of the frame moves it, game code only steers it.
#include <cstddef>

#include "platform/core/component.h"
#include "platform/math/vec3.h"
#include "platform/nav/nav_types.h"

namespace wr {

class SceneNavigation;

class NavAgent : public Component {
public:
    float speed = 3.5f;             ///< top speed, units per second
    float angularSpeed = 120.0f;    ///< turn rate toward the walking direction, degrees per second
    float acceleration = 8.0f;      ///< units per second squared
    float stoppingDistance = 0.0f;  ///< stops this close to the destination, units
    float radius = 0.5f;            ///< body radius kept clear of walls and other agents, units
    /// Height of the pivot above the surface, units: the surface point under the agent is looked
    /// up this far below the pivot. Navigation never changes the object's own y.
    float baseOffset = 0.0f;
    /// World point last asked for; a value given in the level is only shown and starts no walk.
    Vec3 destination{};

    /// Walks toward `target` (world). False while switched off (nothing walks) or while no surface is near
    /// `target` yet (then it is asked for again in each navigation phase until the agent is switched off).
    bool SetDestination(Vec3 target);
    /// Path length left to the destination, units; 0 with no destination, while off, and once arrived with
    /// stopping distance 0 (with a stopping distance it ends at most that far).
    float remainingDistance() const;
    /// remainingDistance() when that is below `limit`, else some length of at least `limit` (found
    /// without a path search when the straight line left already reaches `limit`).
    float remainingDistanceWithin(float limit) const;
    /// World velocity, units per second; zero while off or standing.
    Vec3 velocity() const;
    /// Puts the object at the surface point nearest `position` (keeping `position.y`) and keeps walking
    /// to the destination; false when no surface is near or the agent is off (the object is moved regardless).
    bool Warp(Vec3 position);
    /// Switched on and standing on the walkable surface.
    bool isOnSurface() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class SceneNavigation;
    SceneNavigation* system() const;

    nav::AgentId id_{};
    std::size_t listed_ = kNotListed;  // place in the navigation's list of agents walked
    static constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);
    bool steering_ = false;      // a destination was asked for since the agent was switched on
    Vec3 synced_{};              // world position the crowd and the object last agreed on
    nav::AgentParams pushed_{};  // what the crowd was last told
};

}  // namespace wr
