#pragma once
// The scene's physics: keeps a collider in the world for every enabled Collider on an active
// object, follows their objects after each physics step, resolves triggers and hands each event
// to every component of both objects that asked for trigger events (kTriggerEvents) and hears
// the other side's layer (Component::heardLayers). Game code queries it through OverlapSphere.
#include <cstddef>
#include <span>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/physics/physics_world.h"

namespace wr {

class Collider;

class ScenePhysics final : public FrameSystem {
public:
    /// Becomes `engine.physics` and takes in the colliders already enabled in its scene.
    explicit ScenePhysics(Engine& engine, physics::WorldSettings settings = {});
    ScenePhysics(const ScenePhysics&) = delete;
    ScenePhysics& operator=(const ScenePhysics&) = delete;
    /// Lets go of every collider and leaves `engine.physics` empty.
    ~ScenePhysics() override;

    /// Syncs the poses of objects moved since the last step (by navigation or game code).
    void beforePhysicsStep(Engine& engine) override;
    /// Syncs poses again, resolves triggers and delivers their events (once per 0.02 s step).
    void afterPhysicsStep(Engine& engine) override;

    /// Fills `out` with every switched-on collider on `layers` within the sphere (triggers
    /// included), in creation order; returns the count. World units.
    std::size_t overlapSphere(Vec3 center, float radius, std::vector<Collider*>& out,
                              physics::LayerMask layers = physics::kAllLayers);
    /// The same query into the system's own list, refilled by the next such query: one list for every caller.
    std::span<Collider* const> overlapSphere(Vec3 center, float radius, physics::LayerMask layers = physics::kAllLayers);
    /// Moves the mover collider `c` by `displacement`, writing the result to its object.
    physics::MoveResult moveCharacter(Collider& c, const physics::CharacterMover& settings,
                                      Vec3 displacement);
    /// The collider behind a world id, or null when stale.
    Collider* colliderOf(physics::ColliderId id) const;

    physics::PhysicsWorld& world() { return world_; }
    const physics::PhysicsWorld& world() const { return world_; }
    /// Colliders taking part now.
    std::size_t colliderCount() const { return placed_.size(); }

    // Used by Collider as it is switched on and off.
    void attach(Collider& c);
    void detach(Collider& c);
    void syncTrigger(Collider& c);

private:
    // Who holds a world slot, kept dense so delivering thousands of events stays in cache.
    struct Owner {
        physics::ColliderId id{};
        Collider* collider = nullptr;
        GameObject* object = nullptr;
        ObjectHandle handle{};  // tells whether `object` is still allocated
    };
    // An event with both sides as they stood when the step resolved it.
    struct Resolved {
        physics::TriggerPhase phase{};
        Owner a;
        Owner b;
    };

    void syncPoses(bool posesOnly);
    void deliverTo(const Owner& self, const Owner& other, physics::TriggerPhase phase);
    bool allocated(const Owner& owner) const;
    /// The owner of `id` while its collider is in the world and its object in play, else null.
    const Owner* usable(physics::ColliderId id) const;

    Engine* engine_;
    physics::PhysicsWorld world_;
    std::vector<Collider*> placed_;  // every collider in the world, any order
    std::vector<Owner> owners_;      // by world slot index
    std::vector<Resolved> events_;  // this step's events, copied before delivery
    std::vector<physics::ColliderId> ids_;       // query scratch
    std::vector<Collider*> found_;               // query results for callers that keep none
};

/// The engine's physics system, or null when it has none.
ScenePhysics* scenePhysics(const Engine& engine);

namespace physics {
/// Sphere query for game code: every switched-on collider on `layers` within the sphere,
/// triggers included, in creation order; none without a physics system. World units.
std::size_t OverlapSphere(const Engine& engine, Vec3 center, float radius, std::vector<Collider*>& out,
                          LayerMask layers = kAllLayers);
/// The same query without a list of the caller's own: the results stay valid until the next query.
std::span<Collider* const> OverlapSphere(const Engine& engine, Vec3 center, float radius, LayerMask layers = kAllLayers);
}  // namespace physics

}  // namespace wr
