// NavSurface and NavCrowd for the browser build, where Recast/Detour are not available: agents
// follow grid paths at their speed and stop at their goal; no crowd avoidance between them.
#include <DetourNavMeshQuery.h>  // the filter's type only (never built here)

#include <algorithm>
#include <cmath>

#include "platform/nav/nav_crowd.h"
#include "platform/nav/nav_surface.h"
#include "platform/web/grid_walk.h"

namespace wr::nav {
namespace {

// The surface keeps its grid where the desktop keeps its Detour mesh.
const web::WalkGrid* gridOf(const NavSurface& s) { return reinterpret_cast<const web::WalkGrid*>(s.detourMesh()); }

// A crowd's per-agent paths live where the desktop keeps its dtCrowd.
struct Walks {
    // Both lists run parallel to slots_. The front corner is the one being walked to, and the list
    // means something only while the slot has a destination.
    std::vector<std::vector<Vec3>> corners;
    std::vector<Vec3> velocity;
};

}  // namespace

// The pointer really holds a WalkGrid, so it must be cast back before deletion and never used as a
// Detour mesh.
void NavSurface::MeshDeleter::operator()(dtNavMesh* p) const { delete reinterpret_cast<web::WalkGrid*>(p); }
void NavSurface::QueryDeleter::operator()(dtNavMeshQuery*) const {}

NavSurface::NavSurface() = default;
NavSurface::~NavSurface() = default;

bool NavSurface::build(const NavBuildInput& input, std::string* error) {
    auto grid = std::make_unique<web::WalkGrid>();
    grid->build(input);
    // A failed build returns before touching any member, so the previous surface stays in use.
    if (grid->walkableCount() == 0) {
        if (error) *error = "navigation build: nothing walkable";
        return false;
    }
    // Here the count is of walkable cells, not polygons.
    polyCount_ = grid->walkableCount();
    mesh_.reset(reinterpret_cast<dtNavMesh*>(grid.release()));
    heightBias_ = 0.0f;
    // Crowds compare this number with the one they last saw to notice that their paths are out of
    // date.
    ++generation_;
    return true;
}

void NavSurface::clear() {
    // Clearing an empty surface leaves the generation alone, so crowds do no needless work.
    if (!mesh_) return;
    mesh_.reset();
    polyCount_ = 0;
    ++generation_;
}

std::optional<Vec3> NavSurface::nearestPoint(Vec3 p, Vec3 halfExtents) const {
    return mesh_ ? gridOf(*this)->nearest(p, halfExtents) : std::nullopt;
}

bool NavSurface::isWalkable(Vec3 p, float heightTolerance) const {
    if (!mesh_ || !gridOf(*this)->walkable(p)) return false;
    // The grid test ignores height. For a walkable p this returns the same x and z at floor
    // height: with the floor at 1.0, a p at 1.2 passes a tolerance of 0.3.
    const std::optional<Vec3> q = gridOf(*this)->nearest(p, {0.05f, 0.0f, 0.05f});
    return q && std::fabs(q->y - p.y) <= heightTolerance;
}

std::optional<float> NavSurface::pathLength(Vec3 from, Vec3 to) const {
    if (!mesh_) return std::nullopt;
    // Both ends are snapped to the surface, and the length is measured between the snapped points.
    const auto a = nearestPoint(from), b = nearestPoint(to);
    if (!a || !b) return std::nullopt;
    const std::vector<Vec3> corners = gridOf(*this)->path(*a, *b);
    if (corners.empty()) return approxEqual(*a, *b) ? std::optional<float>(0.0f) : std::nullopt;
    return web::WalkGrid::length(*a, corners);
}

void NavCrowd::CrowdDeleter::operator()(dtCrowd* p) const { delete reinterpret_cast<Walks*>(p); }

NavCrowd::NavCrowd(const NavSurface& surface, NavCrowdSettings settings)
    : surface_(surface), settings_(settings), crowd_(reinterpret_cast<dtCrowd*>(new Walks)) {
    // Must come before grow(), which uses the limit as its upper bound.
    settings_.maxAgents = std::clamp(settings_.maxAgents, 1, kMaxCrowdAgents);
    grow();
    // A number that differs from the current one makes the first sync() run.
    seenGeneration_ = surface_.generation() - 1;
    sync();
}

// Room for the first agents, then twice as much each time it runs out, as on the desktop: every
// update walks all the room there is.
bool NavCrowd::grow() {
    // With 4 initial agents and a limit of 10, the room goes 4, 8, 10, and then growth is refused.
    if (capacity_ >= settings_.maxAgents) return false;
    const std::size_t old = slots_.size();
    capacity_ = capacity_ == 0 ? std::clamp(settings_.initialAgents, 1, settings_.maxAgents)
                               : std::min(capacity_ * 2, settings_.maxAgents);
    // Resizing can move the slots, so a Slot pointer or reference must not be held across this
    // call.
    slots_.resize(static_cast<std::size_t>(capacity_));
    auto* walks = reinterpret_cast<Walks*>(crowd_.get());
    walks->corners.resize(slots_.size());
    walks->velocity.resize(slots_.size());
    // Lowest index handed out first.
    for (std::size_t i = slots_.size(); i > old; --i) freeSlots_.push_back(static_cast<std::uint32_t>(i - 1));
    return true;
}

NavCrowd::~NavCrowd() = default;

NavCrowd::Slot* NavCrowd::slot(AgentId id) {
    if (!id.valid() || id.index >= slots_.size()) return nullptr;
    Slot& s = slots_[id.index];
    // The generation check rejects an id whose slot has since been given to another agent.
    return s.alive && s.generation == id.generation ? &s : nullptr;
}

const NavCrowd::Slot* NavCrowd::slot(AgentId id) const { return const_cast<NavCrowd*>(this)->slot(id); }

// Lets a const query take in a rebuilt surface before it answers.
void NavCrowd::syncLazily() const { const_cast<NavCrowd*>(this)->sync(); }

// crowdIndex 0 marks an agent standing on the surface; -1 one off it.
bool NavCrowd::place(Slot& s) {
    // Set first, so each early return leaves the agent marked as off the surface with its position
    // unchanged.
    s.crowdIndex = -1;
    if (surface_.empty()) return false;
    const std::optional<Vec3> p = surface_.nearestPoint(s.position, settings_.queryHalfExtents);
    if (!p) return false;
    s.position = *p;
    s.crowdIndex = 0;
    return true;
}

bool NavCrowd::request(Slot& s) {
    auto* walks = reinterpret_cast<Walks*>(crowd_.get());
    // Derived from the slot's address, so `s` has to be an element of slots_ and not a copy.
    const auto index = static_cast<std::size_t>(&s - slots_.data());
    const std::optional<Vec3> goal = surface_.nearestPoint(s.requested, settings_.queryHalfExtents);
    // Both failures leave before anything is written, so the current route survives a refused
    // request.
    if (!goal || s.crowdIndex < 0) return false;
    std::vector<Vec3> corners = gridOf(surface_)->path(s.position, *goal);
    if (corners.empty()) corners.push_back(*goal);  // already there, or cut off: walk as far as it goes
    walks->corners[index] = std::move(corners);
    // The snapped goal is kept apart from `requested`, which holds the caller's point so it can be
    // snapped afresh after a rebuild.
    s.goal[0] = goal->x;
    s.goal[1] = goal->y;
    s.goal[2] = goal->z;
    s.arrived = false;
    return true;
}

void NavCrowd::sync() {
    if (seenGeneration_ == surface_.generation()) return;
    seenGeneration_ = surface_.generation();
    for (Slot& s : slots_) {
        // An agent that finds no ground keeps its destination, and a later rebuild that gives it
        // ground resumes the walk.
        if (!s.alive || !s.enabled || !place(s)) continue;
        if (s.hasDestination && !s.arrived && !request(s)) s.hasDestination = false;
    }
}

AgentId NavCrowd::addAgent(Vec3 position, const AgentParams& params) {
    sync();
    if (freeSlots_.empty() && !grow()) return {};
    const std::uint32_t index = freeSlots_.back();
    freeSlots_.pop_back();
    Slot& s = slots_[index];
    // Read before the slot is reset below, and 0 is skipped on wrap-around.
    const std::uint32_t generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
    s = Slot{};
    s.generation = generation;
    s.alive = true;
    s.params = params;
    s.position = position;
    // Clears the previous occupant's velocity. Its old corners may remain, since they are not read
    // until a new request replaces them.
    reinterpret_cast<Walks*>(crowd_.get())->velocity[index] = {};
    // The result is ignored: an agent off the surface still gets a valid id, and a rebuild tries
    // to place it again.
    place(s);
    ++liveCount_;
    return {index, generation};
}

void NavCrowd::removeAgent(AgentId id) {
    Slot* s = slot(id);
    if (!s) return;
    s->alive = false;
    // Free slots are taken from the back, so this index is the next one reused. A second removal
    // with the same id finds no live slot and does nothing.
    freeSlots_.push_back(id.index);
    --liveCount_;
}

bool NavCrowd::contains(AgentId id) const { return slot(id) != nullptr; }

AgentParams NavCrowd::params(AgentId id) const {
    const Slot* s = slot(id);
    return s ? s->params : AgentParams{};
}

void NavCrowd::setParams(AgentId id, const AgentParams& params) {
    // update() reads these on each step, so a new speed applies to the walk in progress without a
    // new path.
    if (Slot* s = slot(id)) s->params = params;
}

bool NavCrowd::setDestination(AgentId id, Vec3 target) {
    sync();
    Slot* s = slot(id);
    if (!s || s->crowdIndex < 0) return false;
    // Repeating the same target costs no search and does not restart an agent that has already
    // arrived.
    if (s->hasDestination && approxEqual(s->requested, target)) return true;
    // request() reads the target from the slot, so the old one is put back if the new one is
    // refused.
    const Vec3 previous = s->requested;
    s->requested = target;
    if (request(*s)) {
        s->hasDestination = true;
        return true;
    }
    s->requested = previous;
    return false;
}

void NavCrowd::clearDestination(AgentId id) {
    Slot* s = slot(id);
    if (!s) return;
    s->hasDestination = false;
    s->arrived = false;
    reinterpret_cast<Walks*>(crowd_.get())->velocity[id.index] = {};
}

bool NavCrowd::hasDestination(AgentId id) const {
    const Slot* s = slot(id);
    return s && s->hasDestination;
}

void NavCrowd::setEnabled(AgentId id, bool enabled, Vec3 position) {
    sync();
    Slot* s = slot(id);
    // Without a change of state the call does nothing, and `position` is ignored too; use warp()
    // to move an enabled agent.
    if (!s || s->enabled == enabled) return;
    s->enabled = enabled;
    s->hasDestination = false;
    s->arrived = false;
    reinterpret_cast<Walks*>(crowd_.get())->velocity[id.index] = {};
    if (!enabled) {
        // Off the surface, the agent is passed over by update() and refuses destinations.
        s->crowdIndex = -1;
        return;
    }
    s->position = position;
    place(*s);
}

bool NavCrowd::isEnabled(AgentId id) const {
    const Slot* s = slot(id);
    return s && s->enabled;
}

bool NavCrowd::isOnSurface(AgentId id) const {
    syncLazily();
    const Slot* s = slot(id);
    return s && s->crowdIndex >= 0;
}

bool NavCrowd::warp(AgentId id, Vec3 position) {
    sync();
    Slot* s = slot(id);
    if (!s) return false;
    // The position is stored even when the call then returns false for a disabled agent or a spot
    // with no surface nearby.
    s->position = position;
    if (!s->enabled) return false;
    if (!place(*s)) return false;
    // A walk in progress continues from the new place over a new path.
    if (s->hasDestination && !s->arrived && !request(*s)) s->hasDestination = false;
    return true;
}

void NavCrowd::update(float dt) {
    sync();
    // Written this way to turn away NaN as well as zero and negative times; dt is a divisor below.
    if (!(dt > 0.0f)) return;
    auto* walks = reinterpret_cast<Walks*>(crowd_.get());
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        Vec3& vel = walks->velocity[i];
        if (!s.alive || s.crowdIndex < 0 || !s.hasDestination || s.arrived) {
            vel = {};
            continue;
        }
        std::vector<Vec3>& corners = walks->corners[i];
        const Vec3 goal{s.goal[0], s.goal[1], s.goal[2]};
        const float stop = std::max(s.params.stoppingDistance, kArriveEpsilon);
        float step = std::max(s.params.speed, 0.0f) * dt;
        const Vec3 before = s.position;
        // One step can pass several corners: at speed 3 and dt 0.5 there is 1.5 to spend, so a
        // corner 1.0 away is passed and 0.5 goes toward the next.
        while (step > 0.0f && !corners.empty()) {
            const float d = distance(s.position, corners.front());
            const bool last = corners.size() == 1;
            // Only the final corner respects the stopping distance: 2.0 away with a stopping
            // distance of 0.5 leaves 1.5 to walk.
            const float want = last ? std::max(d - s.params.stoppingDistance, 0.0f) : d;
            if (want > step) {
                s.position = moveTowards(s.position, corners.front(), step);
                step = 0.0f;
            } else {
                s.position = moveTowards(s.position, corners.front(), want);
                step -= want;
                // The final corner stays in the list for remainingDistance(). The break is needed
                // because nothing would shrink any more and the loop would not end.
                if (!last) corners.erase(corners.begin());
                else break;
            }
        }
        // Taken from the distance actually covered, so it drops when the last step is cut short.
        vel = (s.position - before) / dt;
        // The margin absorbs rounding for an agent halted exactly at its stopping distance.
        if (distance(s.position, goal) <= stop + 1e-4f) {
            s.arrived = true;
            vel = {};
        }
    }
}

Vec3 NavCrowd::position(AgentId id) const {
    const Slot* s = slot(id);
    return s ? s->position : Vec3{};
}

Vec3 NavCrowd::velocity(AgentId id) const {
    const Slot* s = slot(id);
    return s ? reinterpret_cast<const Walks*>(crowd_.get())->velocity[id.index] : Vec3{};
}

float NavCrowd::remainingDistance(AgentId id) const {
    const Slot* s = slot(id);
    if (!s || !s->hasDestination || s->crowdIndex < 0) return 0.0f;
    const Vec3 goal{s->goal[0], s->goal[1], s->goal[2]};
    // After arrival this is the straight gap to the goal, so an agent that stops 0.5 short reports
    // about 0.5. While walking it is the sum along the remaining corners.
    if (s->arrived) return distance(s->position, goal) <= kArriveEpsilon ? 0.0f : distance(s->position, goal);
    return web::WalkGrid::length(s->position, reinterpret_cast<const Walks*>(crowd_.get())->corners[id.index]);
}

// Paths are computed inside the call that asks for them, so none is ever waiting.
bool NavCrowd::pathPending(AgentId) const { return false; }

bool NavCrowd::hasArrived(AgentId id) const {
    const Slot* s = slot(id);
    return s && s->arrived;
}

}  // namespace wr::nav
