/*
 * Samples the floor boxes into a flat grid of walkable cells and answers point, line and path
 * queries on it. build() must run first, since it sets the origin, cell size and dimensions that
 * the queries use to turn positions into cells. Heights are not stored in the grid but looked up
 * from the floor boxes. path() tries the straight line first, then searches cell by cell and
 * shortens the result with the same line test.
 */
#include "platform/web/grid_walk.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace wr::web {
namespace {

// Is (x, z) inside the box's footprint grown by `grow` (negative shrinks)?
bool inside(const nav::NavBox& b, float x, float z, float grow) {
    // Turns the point back by the box's yaw so the test is axis-aligned. At yaw 90, an offset of
    // 1.5 along z becomes 1.5 along the box's own x, which is inside a box with half extents 2 by
    // 0.5. If a negative grow exceeds a half extent, no point passes.
    const float a = -b.yawDegrees * kDegToRad;
    const float dx = x - b.center.x, dz = z - b.center.z;
    const float lx = dx * std::cos(a) - dz * std::sin(a);
    const float lz = dx * std::sin(a) + dz * std::cos(a);
    return std::fabs(lx) <= b.halfExtents.x + grow && std::fabs(lz) <= b.halfExtents.z + grow;
}

// Distance from the centre to a footprint corner, which bounds the box at any yaw without rotating
// its corners.
float reach(const nav::NavBox& b) { return std::hypot(b.halfExtents.x, b.halfExtents.z); }

}  // namespace

void WalkGrid::build(const nav::NavBuildInput& input) {
    floors_ = input.floors;
    cells_.clear();
    walkable_ = 0;
    // No floors leaves the cells cleared, so empty() reports true.
    if (floors_.empty()) return;
    const float r = input.settings.agentRadius;
    float maxX = -1e9f, maxZ = -1e9f;
    minX_ = minZ_ = 1e9f;
    for (const nav::NavBox& f : floors_) {
        minX_ = std::min(minX_, f.center.x - reach(f));
        minZ_ = std::min(minZ_, f.center.z - reach(f));
        maxX = std::max(maxX, f.center.x + reach(f));
        maxZ = std::max(maxZ, f.center.z + reach(f));
    }
    // Bounds of 100 by 100 would give 0.2 and are held at 0.25; bounds of 500 by 500 give cells of
    // 1.
    size_ = std::max(0.25f, std::sqrt((maxX - minX_) * (maxZ - minZ_) / 250000.0f));  // at most ~250k cells
    width_ = static_cast<int>(std::ceil((maxX - minX_) / size_)) + 1;
    height_ = static_cast<int>(std::ceil((maxZ - minZ_) / size_)) + 1;
    cells_.assign(static_cast<std::size_t>(width_) * height_, 0);
    for (int iz = 0; iz < height_; ++iz)
        for (int ix = 0; ix < width_; ++ix) {
            const float x = minX_ + (ix + 0.5f) * size_, z = minZ_ + (iz + 0.5f) * size_;
            // The cell's centre decides for the whole cell. It must lie within one floor shrunk by
            // the agent radius, which keeps the agent's body off the edge.
            bool ok = std::any_of(floors_.begin(), floors_.end(), [&](const nav::NavBox& f) { return inside(f, x, z, -r); });
            // Obstacles standing on the floor (not far above the agent's head) block the cell.
            for (const nav::NavBox& o : input.obstacles) {
                if (!ok) break;
                // The obstacle's underside is what counts: above a floor at 0 with agent height 2,
                // a beam whose underside is at 2.25 leaves the cell open.
                if (inside(o, x, z, r) && o.center.y - o.halfExtents.y < floorHeight(x, z) + input.settings.agentHeight)
                    ok = false;
            }
            cells_[index(ix, iz)] = ok ? 1 : 0;
            walkable_ += ok ? 1 : 0;
        }
}

bool WalkGrid::cell(int ix, int iz) const {
    // The bounds are tested before the lookup, so neighbours beyond the border read as blocked.
    return ix >= 0 && iz >= 0 && ix < width_ && iz < height_ && cells_[index(ix, iz)] != 0;
}

float WalkGrid::floorHeight(float x, float z) const {
    // The highest floor top wins where boxes overlap, and 0 is the answer where there is none. The
    // half-unit margin still finds a height just beyond an edge.
    float best = -std::numeric_limits<float>::max();
    for (const nav::NavBox& f : floors_)
        if (inside(f, x, z, 0.5f)) best = std::max(best, f.center.y + f.halfExtents.y);
    return best == -std::numeric_limits<float>::max() ? 0.0f : best;
}

bool WalkGrid::walkable(Vec3 p) const {
    // floor() matters for points before the origin: a plain cast would turn -0.3 into cell 0
    // instead of -1.
    return cell(static_cast<int>(std::floor((p.x - minX_) / size_)), static_cast<int>(std::floor((p.z - minZ_) / size_)));
}

std::optional<Vec3> WalkGrid::nearest(Vec3 p, Vec3 half) const {
    if (empty()) return std::nullopt;
    if (walkable(p)) return Vec3{p.x, floorHeight(p.x, p.z), p.z};
    const int cx = static_cast<int>(std::floor((p.x - minX_) / size_));
    const int cz = static_cast<int>(std::floor((p.z - minZ_) / size_));
    // Rounded up to whole cells, so the window can exceed `half`; the distance test below trims
    // it. The y of `half` is not used.
    const int rx = static_cast<int>(std::ceil(half.x / size_)), rz = static_cast<int>(std::ceil(half.z / size_));
    std::optional<Vec3> best;
    float bestSq = std::numeric_limits<float>::max();
    for (int iz = cz - rz; iz <= cz + rz; ++iz)
        for (int ix = cx - rx; ix <= cx + rx; ++ix) {
            if (!cell(ix, iz)) continue;
            // The closest point of the cell, not its centre: edges stay reachable.
            const float x0 = minX_ + ix * size_, z0 = minZ_ + iz * size_;
            // The small inset keeps the point off the cell border, where rounding could place it
            // in a blocked neighbour.
            const float x = std::clamp(p.x, x0 + 1e-3f, x0 + size_ - 1e-3f);
            const float z = std::clamp(p.z, z0 + 1e-3f, z0 + size_ - 1e-3f);
            const float d = (x - p.x) * (x - p.x) + (z - p.z) * (z - p.z);
            if (d < bestSq && std::fabs(x - p.x) <= half.x && std::fabs(z - p.z) <= half.z) {
                bestSq = d;
                best = Vec3{x, floorHeight(x, z), z};
            }
        }
    return best;
}

bool WalkGrid::clearLine(Vec3 a, Vec3 b) const {
    const float len = std::hypot(b.x - a.x, b.z - a.z);
    // Samples sit at most half a cell apart: a line of length 1 over 0.25 cells takes 8. The start
    // is not tested, and a line of no length is clear.
    const int steps = static_cast<int>(std::ceil(len / (size_ * 0.5f)));
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        if (!walkable(Vec3{a.x + (b.x - a.x) * t, 0.0f, a.z + (b.z - a.z) * t})) return false;
    }
    return true;
}

std::vector<Vec3> WalkGrid::path(Vec3 from, Vec3 to) const {
    if (empty() || !walkable(from) || !walkable(to)) return {};
    if (clearLine(from, to)) return {to};
    const auto cellOf = [&](Vec3 p) {
        return index(static_cast<int>(std::floor((p.x - minX_) / size_)), static_cast<int>(std::floor((p.z - minZ_) / size_)));
    };
    const int start = cellOf(from), goal = cellOf(to);
    std::vector<float> cost(cells_.size(), std::numeric_limits<float>::max());
    std::vector<int> came(cells_.size(), -1);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    // Straight distance in cells, the same unit as the step costs. It does not exceed the real
    // cost, so the search may stop once the goal is taken from the queue.
    const auto guess = [&](int i) { return std::hypot(float(i % width_ - goal % width_), float(i / width_ - goal / width_)); };
    cost[start] = 0.0f;
    open.push({guess(start), start});
    while (!open.empty()) {
        const auto [f, i] = open.top();
        open.pop();
        if (i == goal) break;
        // A cell is queued again when a cheaper way to it is found. Subtracting the guess recovers
        // the cost at queueing time, and an outdated entry is dropped; the tolerance absorbs
        // rounding.
        if (f - guess(i) > cost[i] + 1e-4f) continue;
        const int ix = i % width_, iz = i / width_;
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                if ((dx == 0 && dz == 0) || !cell(ix + dx, iz + dz)) continue;
                if (dx != 0 && dz != 0 && (!cell(ix + dx, iz) || !cell(ix, iz + dz))) continue;  // no corner cutting
                const int j = index(ix + dx, iz + dz);
                const float c = cost[i] + ((dx != 0 && dz != 0) ? 1.41421356f : 1.0f);
                if (c >= cost[j]) continue;
                cost[j] = c;
                came[j] = i;
                open.push({c + guess(j), j});
            }
    }
    // Still -1 if the goal was not reached. Past this point there is at least one step, so back()
    // below is valid.
    if (came[goal] < 0) return {};
    std::vector<Vec3> cells;
    for (int i = goal; i != start; i = came[i])
        cells.push_back(Vec3{minX_ + (i % width_ + 0.5f) * size_, 0.0f, minZ_ + (i / width_ + 0.5f) * size_});
    std::reverse(cells.begin(), cells.end());
    // The last cell's centre gives way to the exact target.
    cells.back() = to;
    // Pull the string: keep only the corners the straight line cannot skip.
    std::vector<Vec3> corners;
    Vec3 at = from;
    std::size_t k = 0;
    while (k < cells.size()) {
        // Tries the farthest cell first and falls back to the next one in line, so every round
        // advances.
        std::size_t far = k;
        for (std::size_t j = cells.size(); j-- > k + 1;)
            if (clearLine(at, cells[j])) { far = j; break; }
        at = cells[far];
        at.y = floorHeight(at.x, at.z);
        corners.push_back(at);
        k = far + 1;
    }
    // Restores the caller's own height, which the loop replaced with the floor's.
    corners.back() = to;
    return corners;
}

float WalkGrid::length(Vec3 from, const std::vector<Vec3>& corners) {
    // No corners gives 0, so callers must tell "no route" from "no distance" themselves.
    float len = 0.0f;
    for (const Vec3& c : corners) {
        len += distance(from, c);
        from = c;
    }
    return len;
}

}  // namespace wr::web
