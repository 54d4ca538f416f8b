#pragma once
// Scene markers the walkable surface is built from: floor boxes whose top faces are walkable,
// and obstacle boxes cut out of them. Each counts only while its object is active.
#include "platform/core/component.h"
#include "platform/math/vec3.h"
#include "platform/nav/nav_types.h"

namespace wr {

/// A box in its object's local space; switching it on or off asks for a rebuild of the surface.
class NavBoxMarker : public Component {
public:
    Vec3 center{};                ///< local, units
    Vec3 size{1.0f, 1.0f, 1.0f};  ///< local, units, before the object's scale

    /// The box in world space: the object's position, scale and turn about the vertical axis applied.
    nav::NavBox worldBox() const;

    void onEnable() override;
    void onDisable() override;
};

/// Its box's top face is walkable.
class NavFloor final : public NavBoxMarker {};

/// Its box is cut out of the walkable surface (with the agents' clearance around it).
class NavObstacle final : public NavBoxMarker {};

}  // namespace wr
