#pragma once
// The browser build's walkable surface without Recast/Detour: a grid of walkable cells over the
// floor boxes, obstacles cut out by the agent radius, A* paths pulled straight where the line is clear.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/nav/nav_types.h"

namespace wr::web {

class WalkGrid {
public:
    void build(const nav::NavBuildInput& input);
    bool empty() const { return cells_.empty(); }
    int walkableCount() const { return walkable_; }

    /// Closest walkable point within `half` (x/z) of p, at floor height.
    std::optional<Vec3> nearest(Vec3 p, Vec3 half) const;
    bool walkable(Vec3 p) const;
    /// Corner points from `from` to `to` (both walkable), excluding `from`; empty when unreachable.
    std::vector<Vec3> path(Vec3 from, Vec3 to) const;
    static float length(Vec3 from, const std::vector<Vec3>& corners);

private:
    bool cell(int ix, int iz) const;
    int index(int ix, int iz) const { return iz * width_ + ix; }
    bool clearLine(Vec3 a, Vec3 b) const;
    float floorHeight(float x, float z) const;

    std::vector<nav::NavBox> floors_;
    std::vector<std::uint8_t> cells_;
    float minX_ = 0, minZ_ = 0, size_ = 0.25f;
    int width_ = 0, height_ = 0, walkable_ = 0;
};

}  // namespace wr::web
