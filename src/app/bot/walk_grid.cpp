/*
 * Flattens the scene's colliders into a grid of free, avoid and solid cells and finds ways over it
 * with an A* search. build() sizes and fills the grid and has to run before any query; what moves
 * afterwards is not seen until the next build. path() moves both ends to open cells, searches,
 * then cuts the chain of cells down to its corners. Avoid cells remember which zone they belong
 * to, so the zone the bot is heading for costs nothing extra while the others are walked around.
 */
#include "app/bot/walk_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

#include "game/core/Upgrade_Trigger_Check.h"
#include "game/hotspots/Manager_Hotspot.h"
#include "platform/math/det_math.h"
#include "platform/nav/nav_geometry.h"
#include "platform/physics/collider.h"

namespace wr::app::bot {

namespace {
constexpr float kBodyRadius = 0.5f;    // the player's capsule and a little room
// Entering an avoid cell straight on costs 13 instead of 1, so a way round is taken unless it is
// longer by more than about twelve cells for each such cell crossed.
constexpr float kAvoidCost = 12.0f;    // extra cost of a step into a zone or pad
constexpr float kLowestTop = 0.15f;    // colliders below this are floor
constexpr float kHighestBottom = 2.0f; // colliders above this are over the player's head
constexpr float kFloorMargin = 1.0f;   // the grid reaches this far past the floors (their walls)
// The grid the bot has always walked: a level whose floors fit in it keeps it cell for cell, so
// its walks (and their ties) stay as they were.
constexpr float kHomeMinX = -16.0f, kHomeMaxX = 24.0f, kHomeMinZ = -13.0f, kHomeMaxZ = 20.0f;
constexpr int kMostCells = 400;        // a side of the grid at most: 200 units

// Transforms the eight corners of the shape's local box and takes their extremes, so a turned
// collider gets an upright box that encloses it, larger than the shape itself.
void worldBounds(const GameObject& o, const Collider& c, Vec3& lo, Vec3& hi) {
    Vec3 half{};
    if (c.shape == ColliderShape::Box) half = {c.size.x * 0.5f, c.size.y * 0.5f, c.size.z * 0.5f};
    else if (c.shape == ColliderShape::Sphere) half = {c.radius, c.radius, c.radius};
    else half = {c.radius, c.height * 0.5f, c.radius};
    lo = {1e9f, 1e9f, 1e9f};
    hi = {-1e9f, -1e9f, -1e9f};
    for (int i = 0; i < 8; ++i) {
        const Vec3 local{c.center.x + ((i & 1) ? half.x : -half.x), c.center.y + ((i & 2) ? half.y : -half.y),
                         c.center.z + ((i & 4) ? half.z : -half.z)};
        const Vec3 w = o.transformPoint(local);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
    }
}

// The added 1 keeps 0 free to mean no owner, since a handle index may itself be 0.
std::uint32_t ownerOf(const GameObject* o) { return o ? o->handle().index + 1 : 0; }
}  // namespace

int WalkGrid::cellOf(Vec3 p) const {
    // Floor, not a plain cast: a point 0.1 left of the grid gives -0.2, which a cast would turn
    // into column 0 instead of outside.
    const int x = static_cast<int>(std::floor((p.x - minX_) / kCell));
    const int z = static_cast<int>(std::floor((p.z - minZ_) / kCell));
    if (x < 0 || z < 0 || x >= w_ || z >= h_) return -1;
    return z * w_ + x;
}

Vec3 WalkGrid::centreOf(int cell) const {
    return {minX_ + (static_cast<float>(cell % w_) + 0.5f) * kCell, 0.0f,
            minZ_ + (static_cast<float>(cell / w_) + 0.5f) * kCell};
}

// The index range is clamped to the grid, and an area wholly outside it gives an empty range and
// marks nothing.
void WalkGrid::mark(Vec3 lo, Vec3 hi, std::uint8_t what, std::uint32_t owner) {
    const int x0 = std::max(0, static_cast<int>(std::floor((lo.x - minX_) / kCell)));
    const int x1 = std::min(w_ - 1, static_cast<int>(std::floor((hi.x - minX_) / kCell)));
    const int z0 = std::max(0, static_cast<int>(std::floor((lo.z - minZ_) / kCell)));
    const int z1 = std::min(h_ - 1, static_cast<int>(std::floor((hi.z - minZ_) / kCell)));
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
            // A cell counts when its centre lies inside the area.
            const Vec3 c = centreOf(z * w_ + x);
            if (c.x < lo.x || c.x > hi.x || c.z < lo.z || c.z > hi.z) continue;
            const auto i = static_cast<std::size_t>(z * w_ + x);
            // The owner is settled before the cell changes below, because the test needs the
            // cell's old kind.
            if (what == kAvoid && cells_[i] == kFree) owners_[i] = owner;
            else if (what == kAvoid && cells_[i] == kAvoid) owners_[i] = 0;  // two zones: free for neither
            // The higher mark stays whatever order the objects come in; this needs solid to rank
            // above avoid, and avoid above free.
            cells_[i] = std::max(cells_[i], what);
        }
}

void WalkGrid::fitTo(const Scene& scene) {
    bool any = false;
    float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    scene.forEachObject([&](const GameObject& o) {
        const auto* floor = o.getComponent<NavFloor>();
        if (!floor || o.isPendingDestroy()) return;
        const nav::NavBox box = floor->worldBox();
        const float r = std::max(box.halfExtents.x, box.halfExtents.z);  // a turned floor: its round reach
        const float hx = box.yawDegrees == 0.0f ? box.halfExtents.x : r, hz = box.yawDegrees == 0.0f ? box.halfExtents.z : r;
        // The first floor seeds the range; starting from the zeros would stretch it to the origin.
        if (!any) minX = maxX = box.center.x, minZ = maxZ = box.center.z;
        minX = std::min(minX, box.center.x - hx), maxX = std::max(maxX, box.center.x + hx);
        minZ = std::min(minZ, box.center.z - hz), maxZ = std::max(maxZ, box.center.z + hz);
        any = true;
    });
    minX_ = kHomeMinX, minZ_ = kHomeMinZ;
    float farX = kHomeMaxX, farZ = kHomeMaxZ;
    if (any) {
        // Whole units keep the cells in line with the home grid. A floor edge at x = -17.3 becomes
        // -18.3 with the margin, then -19.
        minX_ = std::min(minX_, std::floor(minX - kFloorMargin));
        minZ_ = std::min(minZ_, std::floor(minZ - kFloorMargin));
        farX = std::max(farX, std::ceil(maxX + kFloorMargin));
        farZ = std::max(farZ, std::ceil(maxZ + kFloorMargin));
    }
    // The home area alone gives 80 by 66 cells. Past kMostCells the far side is cut off, and
    // points there count as solid.
    w_ = std::clamp(static_cast<int>((farX - minX_) / kCell), 1, kMostCells);
    h_ = std::clamp(static_cast<int>((farZ - minZ_) / kCell), 1, kMostCells);
    // Only the number of cells matters for the storage; build() clears the contents in any case.
    if (cells_.size() == static_cast<std::size_t>(w_ * h_)) return;
    cells_.assign(static_cast<std::size_t>(w_ * h_), kFree);
    owners_.assign(static_cast<std::size_t>(w_ * h_), 0u);
}

void WalkGrid::build(const Scene& scene) {
    fitTo(scene);
    std::fill(cells_.begin(), cells_.end(), kFree);
    std::fill(owners_.begin(), owners_.end(), 0u);
    // Characters move about and the ground is walked on, so colliders on these layers are no
    // obstacles.
    const int bodies[] = {scene.layerFromName("Player"), scene.layerFromName("Customer"),
                          scene.layerFromName("AI_Helper"), scene.layerFromName("Ground")};
    scene.forEachObject([&](GameObject& o) {
        if (!o.activeInHierarchy() || o.isPendingDestroy()) return;
        const Collider* c = o.getComponent<Collider>();
        if (!c || !c->isEnabled() || std::find(std::begin(bodies), std::end(bodies), o.layer()) != std::end(bodies)) return;
        Vec3 lo, hi;
        worldBounds(o, *c, lo, hi);
        if (!c->isTrigger) {
            // A mat whose top is at 0.1 or a lamp whose lowest point is at 2.5 leaves no mark.
            if (hi.y < kLowestTop || lo.y > kHighestBottom) return;
            // Growing obstacles by the body's radius lets the search treat the player as a point.
            mark({lo.x - kBodyRadius, 0, lo.z - kBodyRadius}, {hi.x + kBodyRadius, 0, hi.z + kBodyRadius}, kSolid, 0);
            return;
        }
        const auto* spot = o.getComponent<game::Manager_Hotspot>();
        const bool pad = spot && spot->currentHotspotType == game::EHotspotType::UPGRADE;
        // Other triggers leave no mark, so the bot crosses them freely.
        if (pad || o.getComponent<game::Upgrade_Trigger_Check>())
            mark({lo.x - 0.3f, 0, lo.z - 0.3f}, {hi.x + 0.3f, 0, hi.z + 0.3f}, kAvoid, ownerOf(&o));
    });
}

bool WalkGrid::solid(Vec3 p) const {
    const int c = cellOf(p);
    return c < 0 || cells_[static_cast<std::size_t>(c)] == kSolid;
}

// The margin around obstacles can cover the player or the goal, so the search needs a nearby open
// cell to work from. It looks outwards in square rings up to four cells away and takes the first
// open cell in scan order; -1 means there is none.
int WalkGrid::nearestOpen(int cell) const {
    if (cell < 0) return -1;
    if (cells_[static_cast<std::size_t>(cell)] != kSolid) return cell;
    const int cx = cell % w_, cz = cell / w_;
    for (int r = 1; r <= 4; ++r)
        for (int dz = -r; dz <= r; ++dz)
            for (int dx = -r; dx <= r; ++dx) {
                // Cells inside the ring were tried in earlier rounds.
                if (std::max(std::abs(dx), std::abs(dz)) != r) continue;
                const int x = cx + dx, z = cz + dz;
                if (x < 0 || z < 0 || x >= w_ || z >= h_) continue;
                if (cells_[static_cast<std::size_t>(z * w_ + x)] != kSolid) return z * w_ + x;
            }
    return -1;
}

// Lifts the avoid mark for the goal's own zone only. Cells shared by two zones have owner 0 and
// stay avoided, and solid cells stay solid.
std::uint8_t WalkGrid::kind(int cell, std::uint32_t goalOwner) const {
    const auto i = static_cast<std::size_t>(cell);
    if (cells_[i] == kAvoid && goalOwner != 0 && owners_[i] == goalOwner) return kFree;
    return cells_[i];
}

// Samples the line about every half cell: 3 units give 12 steps and 13 points. Avoid cells block
// it as solid ones do, or the trimming in path() would cut straight through the zones the search
// went around.
bool WalkGrid::clearLine(Vec3 a, Vec3 b, std::uint32_t goalOwner) const {
    const float d = det::hypotf(b.x - a.x, b.z - a.z);
    const int steps = std::max(1, static_cast<int>(d / (kCell * 0.5f)));
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const int c = cellOf({a.x + (b.x - a.x) * t, 0, a.z + (b.z - a.z) * t});
        if (c < 0 || kind(c, goalOwner) != kFree) return false;
    }
    return true;
}

// Returns an empty list when there is no way. Otherwise the last point is exactly to, even if its
// own cell is solid and the search ended at a neighbour.
std::vector<Vec3> WalkGrid::path(Vec3 from, Vec3 to, const GameObject* goalObject) const {
    const std::uint32_t goalOwner = ownerOf(goalObject);
    const int start = nearestOpen(cellOf(from));
    const int goal = nearestOpen(cellOf(to));
    if (start < 0 || goal < 0) return {};
    const std::size_t n = cells_.size();
    std::vector<float> cost(n, std::numeric_limits<float>::max());
    std::vector<int> came(n, -1);
    using Entry = std::pair<float, int>;  // ties break on the cell number: the same walk every run
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    const Vec3 g = centreOf(goal);
    auto estimate = [&](int c) {
        const Vec3 p = centreOf(c);
        // The straight distance is given in cells because the step costs are counted in cells too.
        return det::hypotf(p.x - g.x, p.z - g.z) / kCell;
    };
    cost[static_cast<std::size_t>(start)] = 0.0f;
    open.push({estimate(start), start});
    while (!open.empty()) {
        const auto [f, c] = open.top();
        open.pop();
        if (c == goal) break;
        // A cell is pushed again whenever a cheaper way to it turns up, and this drops the
        // outdated entries. The small allowance absorbs rounding from adding and subtracting the
        // estimate.
        if (f - estimate(c) > cost[static_cast<std::size_t>(c)] + 1e-4f) continue;
        const int cx = c % w_, cz = c / w_;
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                if (!dx && !dz) continue;
                const int x = cx + dx, z = cz + dz;
                if (x < 0 || z < 0 || x >= w_ || z >= h_) continue;
                const int nc = z * w_ + x;
                if (cells_[static_cast<std::size_t>(nc)] == kSolid) continue;
                // No cutting a solid corner on a diagonal.
                if (dx && dz && (cells_[static_cast<std::size_t>(cz * w_ + x)] == kSolid ||
                                 cells_[static_cast<std::size_t>(z * w_ + cx)] == kSolid))
                    continue;
                float step = (dx && dz) ? 1.4142f : 1.0f;
                if (kind(nc, goalOwner) == kAvoid) step += kAvoidCost;
                const float nextCost = cost[static_cast<std::size_t>(c)] + step;
                if (nextCost >= cost[static_cast<std::size_t>(nc)]) continue;
                cost[static_cast<std::size_t>(nc)] = nextCost;
                came[static_cast<std::size_t>(nc)] = c;
                open.push({nextCost + estimate(nc), nc});
            }
    }
    // The goal has no predecessor if it was not reached, but also when it is the start cell, which
    // is a valid short walk.
    if (start != goal && came[static_cast<std::size_t>(goal)] < 0) return {};
    std::vector<Vec3> cellsOnWay;
    // The start cell is left out, so the walk does not begin with a step back to its centre.
    for (int c = goal; c != start; c = came[static_cast<std::size_t>(c)]) cellsOnWay.push_back(centreOf(c));
    std::reverse(cellsOnWay.begin(), cellsOnWay.end());
    cellsOnWay.push_back(to);
    // Keep only the corners: a waypoint is dropped while the line past it stays clear.
    std::vector<Vec3> out;
    Vec3 at = from;
    std::size_t i = 0;
    while (i < cellsOnWay.size()) {
        // Takes the furthest point in an unbroken run of clear lines: if points 0 to 2 are clear
        // and 3 is not, 2 is kept and the next run starts at 3. Point i is accepted without a
        // test, so the loop moves on even when the bot stands in an avoid cell.
        std::size_t j = i;
        while (j + 1 < cellsOnWay.size() && clearLine(at, cellsOnWay[j + 1], goalOwner)) ++j;
        out.push_back(cellsOnWay[j]);
        at = cellsOnWay[j];
        i = j + 1;
    }
    return out;
}

}  // namespace wr::app::bot
