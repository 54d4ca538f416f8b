#pragma once
// Plain data that describes what to build a walkable surface from and how agents move on it.
#include <cstdint>
#include <vector>

#include "platform/math/vec3.h"

namespace wr::nav {

/// A box turned about the vertical axis: centre and half extents in units, yaw in degrees.
struct NavBox {
    Vec3 center{};
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};
    float yawDegrees = 0.0f;
};

/// Voxel and agent sizes the surface is built for (units, degrees).
struct NavBuildSettings {
    float cellSize = 0.3f;            ///< horizontal voxel size, units
    float cellHeight = 0.2f;          ///< vertical voxel size, units
    float agentRadius = 0.5f;         ///< clearance kept from edges and obstacles, units
    float agentHeight = 2.0f;         ///< head room needed, units
    float agentMaxClimb = 0.4f;       ///< highest step an agent walks up, units
    float agentMaxSlopeDegrees = 45.0f;
    float regionMinSize = 8.0f;       ///< islands smaller than this many cells across are dropped
    float regionMergeSize = 20.0f;    ///< regions smaller than this many cells across are merged
    float edgeMaxLength = 12.0f;      ///< longest polygon edge along a border, units
    float edgeMaxError = 1.3f;        ///< how far a simplified border may stray, cells
    int vertsPerPoly = 6;
    float detailSampleDistance = 6.0f;  ///< cells; below 0.9 no height detail is sampled
    float detailSampleMaxError = 1.0f;  ///< cell heights
};

/// Everything a surface is built from: walkable floors (their top faces) minus obstacles.
struct NavBuildInput {
    std::vector<NavBox> floors;
    std::vector<NavBox> obstacles;
    NavBuildSettings settings{};
};

/// Names one agent of a crowd; a removed agent's id never matches a later agent.
struct AgentId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  ///< 0 means no agent

    bool valid() const { return generation != 0; }
    friend bool operator==(AgentId a, AgentId b) {
        return a.index == b.index && a.generation == b.generation;
    }
};

/// How one agent moves.
struct AgentParams {
    float radius = 0.5f;             ///< units
    float height = 2.0f;             ///< units
    float speed = 3.5f;              ///< top speed, units per second
    float acceleration = 8.0f;       ///< units per second squared
    float angularSpeed = 120.0f;     ///< degrees per second, used by turnTowardVelocity
    float stoppingDistance = 0.0f;   ///< the agent stops this close to its destination, units
};

/// Most agents one crowd can hold: Detour's neighbour grid numbers its entries in 16 bits and
/// gives each agent up to four (an agent spans at most 2 x 2 of its cells), so more would wrap it.
inline constexpr int kMaxCrowdAgents = 65535 / 4;

/// Crowd-wide limits.
struct NavCrowdSettings {
    int maxAgents = kMaxCrowdAgents;  ///< a stress ward walks 5,000 patients; larger asks are cut to the limit
    /// Room made at first; the crowd doubles it as agents come, up to maxAgents (every update
    /// walks all the room there is, so a small ward keeps a small crowd).
    int initialAgents = 32;
    float maxAgentRadius = 1.0f;                 ///< units; larger agent radii are clamped to it
    Vec3 queryHalfExtents{2.0f, 4.0f, 2.0f};     ///< search box for placing agents and targets, units
};

}  // namespace wr::nav
