// The per-frame step of a crowd, arrival, and what the crowd reports about its agents.
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>

#include "platform/nav/nav_crowd.h"
#include "platform/nav/nav_path_length.h"

namespace wr::nav {
namespace {

// This close to the goal (in radii) an agent stops planning avoidance: near a wall it would
// otherwise refuse to step up to a goal on the surface's edge.
constexpr float kFinalApproachRadii = 3.0f;
// Agents pressing against a standing crowd this close to their goal (in radii) stop there.
constexpr float kBlockedReachRadii = 5.0f;
// ... and only when slower than this share of their top speed, so walkers passing by keep going.
constexpr float kBlockedSpeedFraction = 0.5f;
// Bodies this close (in radii, beyond touching) count as pressing on each other.
constexpr float kTouchRadii = 0.1f;
// A standing agent nudged less than this past its stopping distance still counts as on its spot (units).
constexpr float kRewalkMargin = 0.1f;
// A standing agent moved less than this keeps its measured path length (units).
constexpr float kStandMoved = 1e-3f;

bool pending(int targetState) {
    return targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float arriveThreshold(const AgentParams& p) { return std::max(p.stoppingDistance, kArriveEpsilon); }

}  // namespace

void NavCrowd::update(float dt) {
    sync();
    if (!crowdReady_ || !(dt > 0.0f)) return;
    crowd_->update(dt, nullptr);
    for (Slot& s : slots_) {
        if (!s.alive) continue;
        if (s.arrived) checkStanding(s);
        else checkArrival(s);
    }
}

void NavCrowd::checkArrival(Slot& s) {
    const dtCrowdAgent* ag = agent(s);
    if (!ag || !s.hasDestination || s.arrived || ag->targetState != DT_CROWDAGENT_TARGET_VALID) return;
    const float threshold = arriveThreshold(s.params);
    const float reach = threshold + kBlockedReachRadii * ag->params.radius;
    bool exact = false;
    float left = cornerLength(*ag, &exact);
    if (!exact) {
        if (left > reach) return;  // the corners alone are longer than anything that could stop it
        left = corridorLength(*surface_.detourQuery(), *ag);
    }
    if (left <= threshold) {
        arrive(s, s.params.stoppingDistance <= kArriveEpsilon);
    } else if (left <= reach && blockedNearGoal(*ag, ag->corridor.getTarget())) {
        arrive(s, false);
    } else if (left <= kFinalApproachRadii * ag->params.radius && !s.finalApproach) {
        s.finalApproach = true;
        applyParams(s);
    }
}

// Standing is not arriving for good: once off its spot with the way free, the agent walks on.
void NavCrowd::checkStanding(Slot& s) {
    const dtCrowdAgent* ag = agent(s);
    if (!ag || !s.hasDestination) return;
    const float threshold = arriveThreshold(s.params);
    const float off = dtVdist2D(ag->npos, s.goal);
    if (off <= threshold + kRewalkMargin) return;
    const float reach = threshold + kBlockedReachRadii * ag->params.radius;
    if (off <= reach && blockedNearGoal(*ag, s.goal)) return;  // still held: no new path search
    request(s);
}

// Held up near its goal by someone standing nearer to it, or by someone heading for the same spot.
bool NavCrowd::blockedNearGoal(const dtCrowdAgent& ag, const float* goal) const {
    if (dtVlen(ag.vel) > kBlockedSpeedFraction * ag.params.maxSpeed) return false;
    const float ownToGoal = dtVdist2D(ag.npos, goal);
    for (int i = 0; i < ag.nneis; ++i) {
        const dtCrowdAgent* other = crowd_->getAgent(ag.neis[i].idx);
        if (!other) continue;
        const float gap = dtVdist2D(ag.npos, other->npos) - ag.params.radius - other->params.radius;
        if (gap > kTouchRadii * ag.params.radius + 0.05f) continue;
        const bool standing = other->targetState == DT_CROWDAGENT_TARGET_NONE;
        if (standing && dtVdist2D(other->npos, goal) < ownToGoal) return true;
        const bool sameSpot = !standing && dtVdist2D(other->corridor.getTarget(), goal) < ag.params.radius + other->params.radius;
        if (sameSpot) return true;
    }
    return false;
}

void NavCrowd::arrive(Slot& s, bool snap) {
    dtCrowdAgent* ag = crowd_->getEditableAgent(s.crowdIndex);
    dtVcopy(s.goal, ag->corridor.getTarget());
    if (snap) dtVcopy(ag->npos, s.goal);  // the last few centimetres, so it ends exactly there
    s.arrived = true;
    halt(s);
}

void NavCrowd::halt(Slot& s) {
    dtCrowdAgent* ag = crowd_->getEditableAgent(s.crowdIndex);
    crowd_->resetMoveTarget(s.crowdIndex);
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
    applyParams(s);
}

Vec3 NavCrowd::position(AgentId id) const {
    syncLazily();
    const Slot* s = slot(id);
    if (!s) return {};
    const dtCrowdAgent* ag = agent(*s);
    return ag ? Vec3{ag->npos[0], ag->npos[1] - surface_.heightBias(), ag->npos[2]} : s->position;
}

Vec3 NavCrowd::velocity(AgentId id) const {
    syncLazily();
    const Slot* s = slot(id);
    const dtCrowdAgent* ag = s ? agent(*s) : nullptr;
    return ag ? Vec3{ag->vel[0], ag->vel[1], ag->vel[2]} : Vec3{};
}

float NavCrowd::remainingDistance(AgentId id) const {
    syncLazily();
    const Slot* s = slot(id);
    const dtCrowdAgent* ag = s ? agent(*s) : nullptr;
    if (!ag || !s->hasDestination) return 0.0f;
    if (s->arrived) {
        // Nudged by a neighbour after reaching the spot still counts as there.
        const float d = dtVdist(ag->npos, s->goal);
        if (d <= (s->params.stoppingDistance > kArriveEpsilon ? 1e-4f : kArriveEpsilon)) return 0.0f;
        if (d <= arriveThreshold(s->params) + kRewalkMargin) return d;
        return std::max(d, standingLeft(*s, *ag));  // held back or pushed off: the way round counts
    }
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) return corridorLength(*surface_.detourQuery(), *ag);
    if (pending(ag->targetState)) return pendingLength(*s, *ag);
    return 0.0f;
}

float NavCrowd::remainingDistanceWithin(AgentId id, float limit) const {
    syncLazily();
    const Slot* s = slot(id);
    const dtCrowdAgent* ag = s ? agent(*s) : nullptr;
    if (ag && s->hasDestination && !s->arrived) {
        // A margin for rounding: the path's segments summed in floats against one straight line.
        const float line = straightLineLeft(*s, *ag);
        if (line > limit + 1e-4f * limit + 1e-3f) return line;
    }
    return remainingDistance(id);
}

// A lower bound of remainingDistance() for a walking agent, measured between the points its path
// length runs between; negative when there is none without a path search.
float NavCrowd::straightLineLeft(const Slot& s, const dtCrowdAgent& ag) const {
    if (ag.targetState == DT_CROWDAGENT_TARGET_VALID)
        return ag.corridor.getPathCount() > 0 ? dtVdist(ag.npos, ag.corridor.getTarget()) : -1.0f;
    // Only a goal known to be reachable: the way to the best point short of an unreachable one may be shorter.
    if (!pending(ag.targetState) || !s.reachable) return -1.0f;
    // The agent stands on the surface, so its nearest surface point is straight below or above it:
    // the level distance to the goal's surface point is never more than the path measure's line.
    return dtVdist2D(ag.npos, s.pendingTo);
}

float NavCrowd::pendingLength(const Slot& s, const dtCrowdAgent& ag) const {
    // Asked every step while the search waits in the queue; the answer changes only when the agent moves.
    const bool moved = ag.npos[0] != s.pendingAt[0] || ag.npos[1] != s.pendingAt[1] || ag.npos[2] != s.pendingAt[2];
    if (s.pendingLeft < 0.0f || moved) {
        const float ext[3] = {settings_.queryHalfExtents.x, settings_.queryHalfExtents.y, settings_.queryHalfExtents.z};
        const PathMeasure m = measurePath(*surface_.detourQuery(), *crowd_->getFilter(0), ag.npos, s.goal, ext);
        ++pathMeasures_;
        s.pendingLeft = m.found ? m.length : dtVdist(ag.npos, s.goal);
        dtVcopy(s.pendingAt, ag.npos);
        if (m.found && m.complete) {
            s.reachable = true;
            dtVcopy(s.pendingTo, m.to);
        }
    }
    return s.pendingLeft;
}

float NavCrowd::standingLeft(const Slot& s, const dtCrowdAgent& ag) const {
    // Game code asks every step; a standing agent's path only changes when it is moved.
    if (s.standLeft < 0.0f || dtVdist2D(ag.npos, s.standAt) > kStandMoved) {
        const float ext[3] = {settings_.queryHalfExtents.x, settings_.queryHalfExtents.y, settings_.queryHalfExtents.z};
        const PathMeasure m = measurePath(*surface_.detourQuery(), *crowd_->getFilter(0), ag.npos, s.goal, ext);
        ++pathMeasures_;
        s.standLeft = m.found ? m.length : dtVdist(ag.npos, s.goal);
        dtVcopy(s.standAt, ag.npos);
    }
    return s.standLeft;
}

bool NavCrowd::pathPending(AgentId id) const {
    syncLazily();
    const Slot* s = slot(id);
    const dtCrowdAgent* ag = s ? agent(*s) : nullptr;
    return ag && s->hasDestination && !s->arrived && pending(ag->targetState);
}

bool NavCrowd::hasArrived(AgentId id) const {
    syncLazily();
    const Slot* s = slot(id);
    return s && s->arrived;
}

}  // namespace wr::nav
