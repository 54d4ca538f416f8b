/*
 * Runs agents on a Detour crowd that may have to be set up again when the surface changes or the
 * crowd fills. Slots are the lasting record of parameters, position and requested goal, while the
 * crowd index in a slot is reissued by each rebuildCrowd(). Calls that change agents start with
 * sync(), which rebuilds when the surface generation has moved on. A rebuild sends agents through
 * place(), which snaps them to the surface, and request(), which snaps and submits the goal. Slot
 * positions leave out the surface's height bias: it is added on the way into Detour and taken off
 * on the way out.
 */
#include "platform/nav/nav_crowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>

#include "platform/nav/nav_path_length.h"

namespace wr::nav {
namespace {

// No separation steering: near a goal its push from standing neighbours cancels the slowed
// pull toward the goal and the agent freezes short of it. Avoidance and collisions keep bodies apart.
constexpr unsigned char kWalkingFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS |
                                        DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE;
// Standing agents plan no avoidance, so they never drift away from where they stopped.
constexpr unsigned char kStandingFlags = 0;
// Walking without steering around others; applyParams() picks it once finalApproach is set.
constexpr unsigned char kApproachFlags = kWalkingFlags & ~DT_CROWD_OBSTACLE_AVOIDANCE;

}  // namespace

void NavCrowd::CrowdDeleter::operator()(dtCrowd* p) const { dtFreeCrowd(p); }

NavCrowd::NavCrowd(const NavSurface& surface, NavCrowdSettings settings)
    : surface_(surface), settings_(settings), crowd_(dtAllocCrowd()) {
    // The maximum is settled first because it is the upper bound of the next clamp, which needs it
    // to be at least 1.
    settings_.maxAgents = std::clamp(settings_.maxAgents, 1, kMaxCrowdAgents);
    capacity_ = std::clamp(settings_.initialAgents, 1, settings_.maxAgents);
    slots_.resize(static_cast<std::size_t>(capacity_));
    // Filled from high to low so that pop_back() hands out the lowest index: a capacity of 4 gives
    // 3, 2, 1, 0 and slot 0 goes first.
    for (std::size_t i = slots_.size(); i > 0; --i) freeSlots_.push_back(static_cast<std::uint32_t>(i - 1));
    seenGeneration_ = surface_.generation() - 1;  // attach on first use
    sync();
}

// Doubles the capacity up to the maximum, for example 16, 32, then 40 when the maximum is 40.
// Detour fixes its agent count at init, so the whole crowd is rebuilt. The resize can move the
// slots, so Slot pointers taken earlier must not be used afterwards.
bool NavCrowd::grow() {
    if (capacity_ >= settings_.maxAgents) return false;
    const std::size_t old = slots_.size();
    capacity_ = std::min(capacity_ * 2, settings_.maxAgents);
    slots_.resize(static_cast<std::size_t>(capacity_));
    // Lowest index handed out first, as at the start.
    for (std::size_t i = slots_.size(); i > old; --i) freeSlots_.push_back(static_cast<std::uint32_t>(i - 1));
    rebuildCrowd();
    return true;
}

NavCrowd::~NavCrowd() = default;

// Null for an id whose slot was freed, or freed and reused: reuse raises the generation, so old
// ids stop matching.
NavCrowd::Slot* NavCrowd::slot(AgentId id) {
    if (!id.valid() || id.index >= slots_.size()) return nullptr;
    Slot& s = slots_[id.index];
    return s.alive && s.generation == id.generation ? &s : nullptr;
}

const NavCrowd::Slot* NavCrowd::slot(AgentId id) const { return const_cast<NavCrowd*>(this)->slot(id); }

// Null while the slot has no place in a ready crowd; callers use this as the test for being on the
// surface.
const dtCrowdAgent* NavCrowd::agent(const Slot& s) const {
    return crowdReady_ && s.crowdIndex >= 0 ? crowd_->getAgent(s.crowdIndex) : nullptr;
}

// Readers may be the first to see a rebuilt surface; catching up is invisible to callers.
void NavCrowd::syncLazily() const { const_cast<NavCrowd*>(this)->sync(); }

void NavCrowd::sync() {
    if (seenGeneration_ == surface_.generation()) return;
    seenGeneration_ = surface_.generation();
    for (Slot& s : slots_) forgetMeasures(s);  // lengths on the old surface
    rebuildCrowd();
}

// Saves live positions into the slots, re-initialises Detour, then places the enabled agents
// again. The order matters, because init discards the old agents and their indices.
void NavCrowd::rebuildCrowd() {
    // Only plain agent data of the old crowd is read here; its mesh may already be gone.
    for (Slot& s : slots_) {
        if (!s.alive || s.crowdIndex < 0 || !crowdReady_) continue;
        const float* p = crowd_->getAgent(s.crowdIndex)->npos;
        s.position = {p[0], p[1] - surface_.heightBias(), p[2]};
        s.crowdIndex = -1;
    }
    attachToSurface();
    for (Slot& s : slots_) {
        // An agent that finds no surface here keeps its destination, so a later rebuild can place
        // it and resume the walk.
        if (!s.alive || !s.enabled || !place(s)) continue;
        if (s.hasDestination && !s.arrived && !request(s)) s.hasDestination = false;
    }
}

void NavCrowd::attachToSurface() {
    // Cleared first so that an early return leaves agent() giving null instead of reaching into an
    // unusable crowd.
    crowdReady_ = false;
    if (!crowd_ || surface_.empty()) return;
    if (!crowd_->init(capacity_, settings_.maxAgentRadius, surface_.detourMesh())) return;
    applyGameCrowdSettings(*crowd_, surface_);
    crowdReady_ = true;
}

// Needed after each init, which resets the avoidance presets to Detour's defaults. Preset 0 and
// filter 0 are the ones applyParams() assigns to agents.
void applyGameCrowdSettings(dtCrowd& crowd, const NavSurface& surface) {
    dtObstacleAvoidanceParams oa = *crowd.getObstacleAvoidanceParams(0);
    oa.velBias = 0.5f;
    oa.adaptiveDivs = 7;
    oa.adaptiveRings = 2;
    oa.adaptiveDepth = 3;
    crowd.setObstacleAvoidanceParams(0, &oa);
    *crowd.getEditableFilter(0) = surface.filter();
}

bool NavCrowd::place(Slot& s) {
    if (!crowdReady_) return false;
    const std::optional<Vec3> p = surface_.nearestPoint(s.position, settings_.queryHalfExtents);
    if (!p) return false;
    const float pos[3] = {p->x, p->y + surface_.heightBias(), p->z};
    dtCrowdAgentParams ap{};
    // Provisional sizes to get the agent added; applyParams() replaces them below.
    ap.radius = 0.5f;
    ap.height = 2.0f;
    s.crowdIndex = crowd_->addAgent(pos, &ap);
    if (s.crowdIndex < 0) return false;
    s.position = *p;
    applyParams(s);
    return true;
}

// Copies the last position back to the slot before removal, so the agent can be placed again from
// where it stood.
void NavCrowd::leaveCrowd(Slot& s) {
    if (s.crowdIndex < 0) return;
    if (const dtCrowdAgent* ag = agent(s)) {
        s.position = {ag->npos[0], ag->npos[1] - surface_.heightBias(), ag->npos[2]};
        crowd_->removeAgent(s.crowdIndex);
    }
    s.crowdIndex = -1;
}

void NavCrowd::applyParams(Slot& s) {
    if (!agent(s)) return;
    const AgentParams& p = s.params;
    dtCrowdAgentParams ap{};
    // The crowd was initialised with maxAgentRadius as its largest body, so no agent may exceed
    // it. A radius of 0.5 gives a neighbour query range of 6 units and a path optimisation range
    // of 15.
    ap.radius = std::clamp(p.radius, 0.01f, settings_.maxAgentRadius);
    ap.height = std::max(p.height, 0.01f);
    ap.maxAcceleration = std::max(p.acceleration, 0.0f);
    ap.maxSpeed = std::max(p.speed, 0.0f);
    ap.collisionQueryRange = ap.radius * 12.0f;
    ap.pathOptimizationRange = ap.radius * 30.0f;
    ap.separationWeight = 2.0f;
    const bool walking = s.hasDestination && !s.arrived;
    ap.updateFlags = !walking ? kStandingFlags : s.finalApproach ? kApproachFlags : kWalkingFlags;
    ap.obstacleAvoidanceType = 0;
    ap.queryFilterType = 0;
    crowd_->updateAgentParameters(s.crowdIndex, &ap);
}

// Snaps the requested point to the nearest polygon within the query extents. When none is found it
// returns before touching the crowd or the slot, so an earlier walk carries on.
bool NavCrowd::request(Slot& s) {
    const float p[3] = {s.requested.x, s.requested.y + surface_.heightBias(), s.requested.z};
    const float ext[3] = {settings_.queryHalfExtents.x, settings_.queryHalfExtents.y, settings_.queryHalfExtents.z};
    dtPolyRef ref = 0;
    float pt[3] = {0, 0, 0};
    surface_.detourQuery()->findNearestPoly(p, ext, crowd_->getFilter(0), &ref, pt);
    if (ref == 0 || !crowd_->requestMoveTarget(s.crowdIndex, ref, pt)) return false;
    dtVcopy(s.goal, pt);
    forgetMeasures(s);
    s.arrived = false;
    s.finalApproach = false;
    applyParams(s);
    return true;
}

void NavCrowd::forgetMeasures(Slot& s) {
    // A real length is never negative, so -1 cannot be taken for one.
    s.standLeft = -1.0f;
    s.pendingLeft = -1.0f;
    s.reachable = false;
}

AgentId NavCrowd::addAgent(Vec3 position, const AgentParams& params) {
    sync();
    if (freeSlots_.empty() && !grow()) return {};
    const std::uint32_t index = freeSlots_.back();
    freeSlots_.pop_back();
    // Taken only after grow(), which may have moved the slots.
    Slot& s = slots_[index];
    // Skips 0 when the counter wraps, and is read before the slot is reset, which would lose it.
    const std::uint32_t generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
    s = Slot{};
    s.generation = generation;
    s.alive = true;
    s.params = params;
    s.position = position;
    // The result is ignored on purpose: with no surface nearby the agent still gets a valid id,
    // and a later rebuild tries again.
    place(s);
    ++liveCount_;
    return {index, generation};
}

void NavCrowd::removeAgent(AgentId id) {
    sync();
    Slot* s = slot(id);
    if (!s) return;
    leaveCrowd(*s);
    s->alive = false;
    freeSlots_.push_back(id.index);
    --liveCount_;
}

bool NavCrowd::contains(AgentId id) const { return slot(id) != nullptr; }

AgentParams NavCrowd::params(AgentId id) const {
    const Slot* s = slot(id);
    return s ? s->params : AgentParams{};
}

void NavCrowd::setParams(AgentId id, const AgentParams& params) {
    sync();
    if (Slot* s = slot(id)) {
        s->params = params;
        applyParams(*s);
    }
}

bool NavCrowd::setDestination(AgentId id, Vec3 target) {
    sync();
    Slot* s = slot(id);
    if (!s || !agent(*s)) return false;
    // Asking again for the same place must not restart the search (callers repeat it every step).
    const bool failed = crowd_->getAgent(s->crowdIndex)->targetState == DT_CROWDAGENT_TARGET_FAILED;
    // Also true after arrival, so repeating a reached goal leaves the agent standing. A failed
    // search is let through and asked for again.
    if (s->hasDestination && !failed && approxEqual(s->requested, target)) return true;
    const Vec3 previous = s->requested;
    s->requested = target;
    if (request(*s)) {
        s->hasDestination = true;
        return true;
    }
    // Puts the old goal back, so a later rebuild or warp resumes the walk that is still under way.
    s->requested = previous;
    return false;
}

void NavCrowd::clearDestination(AgentId id) {
    sync();
    Slot* s = slot(id);
    if (!s) return;
    s->hasDestination = false;
    s->arrived = false;
    if (agent(*s)) halt(*s);
}

bool NavCrowd::hasDestination(AgentId id) const {
    const Slot* s = slot(id);
    return s && s->hasDestination;
}

// Switching either way drops the destination, so an agent comes back standing. Asking for the
// current state does nothing, and `position` is then ignored.
void NavCrowd::setEnabled(AgentId id, bool enabled, Vec3 position) {
    sync();
    Slot* s = slot(id);
    if (!s || s->enabled == enabled) return;
    s->enabled = enabled;
    s->hasDestination = false;
    s->arrived = false;
    if (!enabled) {
        leaveCrowd(*s);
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
    return s && agent(*s) != nullptr;
}

// Leaves and rejoins the crowd at the new spot. For a disabled agent only the position is stored.
bool NavCrowd::warp(AgentId id, Vec3 position) {
    sync();
    Slot* s = slot(id);
    if (!s) return false;
    if (!s->enabled) {
        s->position = position;
        return false;
    }
    leaveCrowd(*s);
    // Must follow leaveCrowd(), which overwrites the slot's position with the old one.
    s->position = position;
    if (!place(*s)) return false;
    // Rejoining lost Detour's move target, so an unfinished walk is requested again; an agent that
    // had arrived stays arrived.
    if (s->hasDestination && !s->arrived && !request(*s)) s->hasDestination = false;
    return true;
}

}  // namespace wr::nav
