#pragma once
// Agents walking on a NavSurface with DetourCrowd: paths, steering, avoidance and arrival.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/nav/nav_surface.h"
#include "platform/nav/nav_types.h"

class dtCrowd;
struct dtCrowdAgent;

namespace wr::nav {

/// Agents closer than this to a destination count as there when their stopping distance is 0 (units).
inline constexpr float kArriveEpsilon = 0.05f;

class NavCrowd {
public:
    /// The surface must outlive the crowd; rebuilding it is noticed by the next call.
    explicit NavCrowd(const NavSurface& surface, NavCrowdSettings settings = {});
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    /// New enabled agent at the surface point nearest `position`; invalid id when the crowd is full.
    AgentId addAgent(Vec3 position, const AgentParams& params = {});
    void removeAgent(AgentId id);
    bool contains(AgentId id) const;
    int agentCount() const { return liveCount_; }

    AgentParams params(AgentId id) const;
    void setParams(AgentId id, const AgentParams& params);

    /// Walks toward the surface point nearest `target`; false (path unchanged) when the agent is off or no point is near.
    bool setDestination(AgentId id, Vec3 target);
    /// Stops the agent where it is and forgets its destination.
    void clearDestination(AgentId id);
    bool hasDestination(AgentId id) const;

    /// Off: leaves the crowd where it stands and forgets its destination. On: placed at the surface point nearest `position`.
    void setEnabled(AgentId id, bool enabled, Vec3 position);
    bool isEnabled(AgentId id) const;
    /// Enabled and standing on the surface (an enabled agent far from any surface waits off it).
    bool isOnSurface(AgentId id) const;
    /// Moves an enabled agent to the surface point nearest `position`, keeping its destination; false when none is near
    /// (a switched-off agent just records `position`).
    bool warp(AgentId id, Vec3 position);

    /// Moves every enabled agent by `dt` seconds; call once per frame.
    void update(float dt);

    /// World position: on the surface while enabled, else where it was left (units).
    Vec3 position(AgentId id) const;
    /// Units per second; zero while off or stopped.
    Vec3 velocity(AgentId id) const;
    /// Path length left to the destination, units: above 0 while walking or searching, 0 without a destination;
    /// once stopped, what is really left (0 with stopping distance 0, at most the stopping distance otherwise,
    /// more while others hold it back).
    /// An unreachable destination counts as its best reachable point.
    float remainingDistance(AgentId id) const;
    /// remainingDistance() when that is below `limit`; otherwise some length of at least `limit`, often
    /// the straight line left, which no path is shorter than (so asking costs no path search).
    float remainingDistanceWithin(AgentId id, float limit) const;
    /// Full path searches the crowd made to answer remainingDistance() (not the crowd's own searches).
    long long pathMeasures() const { return pathMeasures_; }
    /// True while a path to the destination is still being searched.
    bool pathPending(AgentId id) const;
    /// True while the agent stands at its current destination or as near as the others let it get; once the way
    /// is free (or it was moved off the spot) it walks on by itself.
    bool hasArrived(AgentId id) const;

private:
    struct Slot {
        std::uint32_t generation = 0;
        bool alive = false;
        bool enabled = true;
        bool hasDestination = false;
        bool arrived = false;  // stopped at its goal, or as near as the others let it get
        bool finalApproach = false;  // close to the goal: no avoidance planning
        int crowdIndex = -1;
        AgentParams params{};
        Vec3 position{};     // world, while not in the crowd
        Vec3 requested{};    // world, the destination as asked for
        float goal[3] = {0, 0, 0};  // mesh, where the path ends
        mutable float standLeft = -1.0f;   // path left from standAt, measured once per place it stands at
        mutable float standAt[3] = {0, 0, 0};
        mutable float pendingLeft = -1.0f;  // path left from pendingAt while the search waits
        mutable float pendingAt[3] = {0, 0, 0};
        mutable bool reachable = false;  // a measure since the last request reached the goal itself, at pendingTo
        mutable float pendingTo[3] = {0, 0, 0};
    };

    Slot* slot(AgentId id);
    const Slot* slot(AgentId id) const;
    const dtCrowdAgent* agent(const Slot& s) const;
    void sync();
    void syncLazily() const;
    void attachToSurface();
    /// Doubles the room for agents; false at maxAgents.
    bool grow();
    /// Takes every agent out of the crowd and puts it back on a crowd made anew.
    void rebuildCrowd();
    bool place(Slot& s);
    void leaveCrowd(Slot& s);
    bool request(Slot& s);
    void applyParams(Slot& s);
    void checkArrival(Slot& s);
    void checkStanding(Slot& s);
    float standingLeft(const Slot& s, const dtCrowdAgent& ag) const;
    float pendingLength(const Slot& s, const dtCrowdAgent& ag) const;
    float straightLineLeft(const Slot& s, const dtCrowdAgent& ag) const;
    void forgetMeasures(Slot& s);
    void arrive(Slot& s, bool snap);
    void halt(Slot& s);
    bool blockedNearGoal(const dtCrowdAgent& ag, const float* goal) const;

    const NavSurface& surface_;
    NavCrowdSettings settings_;
    struct CrowdDeleter { void operator()(dtCrowd* p) const; };
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
    bool crowdReady_ = false;
    std::uint32_t seenGeneration_ = 0;
    int capacity_ = 0;  // agents the Detour crowd has room for
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    int liveCount_ = 0;
    mutable long long pathMeasures_ = 0;
};

/// Gives a Detour crowd the game's obstacle avoidance and the surface's area filter: what every
/// game crowd starts with, and what a bench of plain Detour must use to compare with it.
void applyGameCrowdSettings(dtCrowd& crowd, const NavSurface& surface);

}  // namespace wr::nav
