#pragma once
// The floor as the bot sees it: a grid of cells a player-sized body can stand in, built from
// the solid colliders in view, and shortest walks across it. Zones and pads the walk should not
// cross by chance cost extra.
#include <cstdint>
#include <vector>

#include "platform/core/scene.h"
#include "platform/math/vec3.h"

namespace wr::app::bot {

class WalkGrid {
public:
    static constexpr float kCell = 0.5f;

    /// Reads the solid colliders (walls, beds, desk, cabinets) and the zones to stay off, over
    /// the level's floors (every room, bought or not) and a little round them.
    void build(const Scene& scene);
    /// Waypoints from `from` to `to` (the last one is `to` itself), crossing the zone of `goal`
    /// freely; empty when no walk exists.
    std::vector<Vec3> path(Vec3 from, Vec3 to, const GameObject* goal = nullptr) const;
    bool solid(Vec3 p) const;

private:
    enum : std::uint8_t { kFree = 0, kAvoid = 1, kSolid = 2 };

    int cellOf(Vec3 p) const;
    Vec3 centreOf(int cell) const;
    void mark(Vec3 lo, Vec3 hi, std::uint8_t what, std::uint32_t owner);
    int nearestOpen(int cell) const;
    /// What the cell is for a walk toward the zone `goalOwner` (which counts as free).
    std::uint8_t kind(int cell, std::uint32_t goalOwner) const;
    bool clearLine(Vec3 a, Vec3 b, std::uint32_t goalOwner) const;

    /// Sizes the grid to the floors of `scene`; the first hospital's bounds when it has none.
    void fitTo(const Scene& scene);

    float minX_ = -16.0f, minZ_ = -13.0f;
    int w_ = 80, h_ = 66;
    std::vector<std::uint8_t> cells_ = std::vector<std::uint8_t>(static_cast<std::size_t>(w_ * h_), kFree);
    std::vector<std::uint32_t> owners_ = std::vector<std::uint32_t>(static_cast<std::size_t>(w_ * h_), 0);  // zone object's handle index + 1
};

}  // namespace wr::app::bot
