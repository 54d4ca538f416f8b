/*
 * Mirrors scene colliders into a PhysicsWorld and turns that world's trigger events back into
 * calls on components. attach creates the world entry and records in the Collider what was handed
 * over; syncPoses later compares against those records, so only differences reach the world.
 * Before a physics step just poses are pushed; after it poses, shapes and flags are pushed,
 * triggers are resolved, and the events are copied with their owners before a handler runs.
 * owners_ leads from a world slot back to collider and object, while placed_ lists the same
 * colliders for iteration, each knowing its index through slot_.
 */
#include "platform/physics/scene_physics.h"

#include <typeinfo>

#include "platform/physics/collider.h"

namespace wr {

namespace {

// Exact compare without tolerance, so even the smallest move reaches the world; a negated
// quaternion counts as different although it is the same rotation.
bool samePose(const physics::Pose& a, const physics::Pose& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.position.z == b.position.z &&
           a.rotation.x == b.rotation.x && a.rotation.y == b.rotation.y && a.rotation.z == b.rotation.z &&
           a.rotation.w == b.rotation.w;
}

bool sameShape(const physics::Shape& a, const physics::Shape& b) {
    return a.kind == b.kind && a.center.x == b.center.x && a.center.y == b.center.y &&
           a.center.z == b.center.z && a.radius == b.radius && a.height == b.height &&
           a.halfExtents.x == b.halfExtents.x && a.halfExtents.y == b.halfExtents.y &&
           a.halfExtents.z == b.halfExtents.z;
}

// Layers outside 0..31 fall back to 0 (-1 and 32 both give 0), because setLayer refuses them and
// layerBit would give an empty mask that nobody hears.
int worldLayer(const GameObject& o) {
    return o.layer() >= 0 && o.layer() < physics::kLayerCount ? o.layer() : 0;
}

physics::Pose poseOf(const GameObject& o) { return {o.position(), o.rotation()}; }

}  // namespace

ScenePhysics* scenePhysics(const Engine& engine) {
    // Asked by every query: the exact type is one pointer compare, a cast walks the class tree.
    FrameSystem* p = engine.physics;
    // The null test comes first because typeid on a dereferenced null pointer throws.
    if (p && typeid(*p) == typeid(ScenePhysics)) return static_cast<ScenePhysics*>(p);
    return dynamic_cast<ScenePhysics*>(p);
}

ScenePhysics::ScenePhysics(Engine& engine, physics::WorldSettings settings)
    : engine_(&engine), world_(settings) {
    engine.physics = this;
    for (Component* c : engine.scene.components()) {
        auto* collider = dynamic_cast<Collider*>(c);
        if (collider && collider->isActiveAndEnabled() && !collider->inWorld()) attach(*collider);
    }
}

// Colliders can outlive the system, so their back pointers are cleared; the world entries go with
// world_ itself.
ScenePhysics::~ScenePhysics() {
    for (Collider* c : placed_) {
        c->system_ = nullptr;
        c->id_ = {};
    }
    // Another system may have registered itself since; its pointer stays.
    if (engine_->physics == this) engine_->physics = nullptr;
}

void ScenePhysics::attach(Collider& c) {
    if (c.inWorld()) return;
    GameObject& o = c.object();
    physics::ColliderDesc desc;
    desc.shape = c.worldShape();
    desc.pose = poseOf(o);
    desc.layer = worldLayer(o);
    desc.isTrigger = c.isTrigger;
    desc.hears = o.heardLayers();
    const physics::ColliderId id = world_.create(desc);
    if (!id.valid()) {
        engine_->log.write("physics: the collider of '" + o.path() + "' has an unusable shape or pose; it is left out");
        return;
    }
    // Indexed by world slot, which a new collider may take beyond the end: index 7 grows the list
    // to 8. Growing can move the entries, so no Owner pointer may be held across an attach.
    if (owners_.size() <= id.index) owners_.resize(id.index + 1);
    owners_[id.index] = Owner{id, &c, &o, o.handle()};
    c.system_ = this;
    c.id_ = id;
    // Must be read before the push_back below, while the size still equals the index the collider
    // will get.
    c.slot_ = placed_.size();
    c.syncedPose_ = desc.pose;
    c.syncedShape_ = desc.shape;
    c.posedStamp_ = c.shapedStamp_ = o.worldStamp();
    c.syncedLocal_ = c.localShape();
    c.syncedTrigger_ = desc.isTrigger;
    c.syncedLayer_ = desc.layer;
    c.syncedHears_ = desc.hears;
    placed_.push_back(&c);
}

void ScenePhysics::detach(Collider& c) {
    if (c.system_ != this || !c.id_.valid()) return;
    world_.destroy(c.id_);
    if (c.id_.index < owners_.size()) owners_[c.id_.index] = Owner{};
    // Swap-remove keeps detaching constant-time at any scene size.
    Collider* last = placed_.back();
    // Detaching A from [A, B, C] puts C at index 0, sets its slot_ to 0 and leaves [C, B]. When c
    // is itself the last one, both assignments change nothing.
    placed_[c.slot_] = last;
    last->slot_ = c.slot_;
    placed_.pop_back();
    c.system_ = nullptr;
    c.id_ = {};
}

void ScenePhysics::syncTrigger(Collider& c) {
    if (c.system_ != this) return;
    world_.setTrigger(c.id_, c.isTrigger);
    // Recorded here so that the next full sync sees no difference and does not push the flag
    // again.
    c.syncedTrigger_ = c.isTrigger;
}

// The whole id is compared, not just the index: once a slot is reused under a newer generation,
// the old id yields null.
Collider* ScenePhysics::colliderOf(physics::ColliderId id) const {
    if (id.index >= owners_.size()) return nullptr;
    const Owner& owner = owners_[id.index];
    return owner.collider && owner.id == id ? owner.collider : nullptr;
}

void ScenePhysics::syncPoses(bool posesOnly) {
    for (Collider* c : placed_) {
        const GameObject& o = c->object();
        const std::uint64_t stamp = o.worldStamp();
        if (stamp != c->posedStamp_) {
            const physics::Pose pose = poseOf(o);
            // The stamp moved but the pose did not: noting the stamp lets the next pass stop at
            // one integer compare. If setPose refuses below, neither record changes and the pose
            // is tried again next pass.
            if (samePose(pose, c->syncedPose_)) c->posedStamp_ = stamp;
            else if (world_.setPose(c->id_, pose)) c->syncedPose_ = pose, c->posedStamp_ = stamp;
        }
        if (posesOnly) continue;
        const Collider::LocalShape local = c->localShape();
        // Shapes keep a stamp of their own because a poses-only pass advances posedStamp_ without
        // looking at the shape; with one shared stamp that change would be missed here.
        if (stamp != c->shapedStamp_ || !Collider::sameLocal(local, c->syncedLocal_)) {
            const physics::Shape shape = c->worldShape();
            const bool same = sameShape(shape, c->syncedShape_);
            // A refused shape leaves the records untouched, so the world keeps the previous shape
            // and each full sync tries again.
            if (same || world_.setShape(c->id_, shape)) {
                if (!same) c->syncedShape_ = shape;
                c->shapedStamp_ = stamp;
                c->syncedLocal_ = local;
            }
        }
        const int layer = worldLayer(o);
        if (c->isTrigger != c->syncedTrigger_ || layer != c->syncedLayer_ || o.heardLayers() != c->syncedHears_) {
            world_.setTrigger(c->id_, c->isTrigger);
            world_.setLayer(c->id_, layer);
            world_.setHears(c->id_, o.heardLayers());
            c->syncedTrigger_ = c->isTrigger;
            c->syncedLayer_ = layer;
            c->syncedHears_ = o.heardLayers();
        }
    }
}

// Shapes, layers and trigger flags only matter to trigger resolution, which syncs them itself.
void ScenePhysics::beforePhysicsStep(Engine&) { syncPoses(true); }

void ScenePhysics::afterPhysicsStep(Engine&) {
    syncPoses(false);
    const auto found = world_.resolveTriggers();
    // Both sides are fixed now: a handler that destroys or switches off one must not cut the event off for the rest.
    events_.clear();
    for (const physics::TriggerEvent& e : found) {
        const Owner* a = usable(e.a);
        const Owner* b = usable(e.b);
        // Owners are copied by value, since a handler that attaches a collider may reallocate
        // owners_. Pairs within one object are dropped, as are events with a side no longer
        // usable.
        if (a && b && a->object != b->object) events_.push_back(Resolved{e.phase, *a, *b});
    }
    for (const Resolved& r : events_) {
        deliverTo(r.a, r.b, r.phase);
        deliverTo(r.b, r.a, r.phase);
    }
}

// Stricter than colliderOf: the object must also be active and not waiting for destruction.
const ScenePhysics::Owner* ScenePhysics::usable(physics::ColliderId id) const {
    // Switching off, deactivating and destroying all take the collider out of the world.
    if (id.index >= owners_.size()) return nullptr;
    const Owner& owner = owners_[id.index];
    if (!owner.collider || owner.id != id) return nullptr;
    return owner.object->activeInHierarchy() && !owner.object->isPendingDestroy() ? &owner : nullptr;
}

bool ScenePhysics::allocated(const Owner& owner) const {
    // Only compares the pointer and never follows it, so it works for an object already freed.
    return engine_->scene.resolve(owner.handle) == owner.object;
}

void ScenePhysics::deliverTo(const Owner& self, const Owner& other, physics::TriggerPhase phase) {
    // A crowd of patients brushing past each other, or piles on a desk: nobody here hears them.
    const physics::LayerMask otherLayer = physics::layerBit(worldLayer(*other.object));
    // With the other side on layer 3 the bit is 8; a heard mask of 6 (layers 1 and 2) shares no
    // bit with it, so the component loop is skipped.
    if ((self.object->heardLayers() & otherLayer) == 0) return;
    // Index loop with a fresh check each time: a handler may add components or switch the receiver off.
    for (std::size_t i = 0;; ++i) {
        // Destroyed objects live to the end of the frame, so only a freed one (never mid-frame) is skipped.
        if (!allocated(self) || !allocated(other)) return;
        if (!self.object->activeInHierarchy()) return;  // an inactive object runs no steps
        // Fetched anew each round because a handler may grow the list; a component appended during
        // delivery is still reached by this event.
        const auto& components = self.object->components();
        if (i >= components.size()) return;
        Component* receiver = components[i].get();
        if (!(receiver->steps() & kTriggerEvents)) continue;  // only those that asked
        if ((receiver->heardLayers() & otherLayer) == 0) continue;  // ... for this layer
        switch (phase) {
        case physics::TriggerPhase::Enter: receiver->onTriggerEnter(*other.collider); break;
        case physics::TriggerPhase::Stay: receiver->onTriggerStay(*other.collider); break;
        case physics::TriggerPhase::Exit: receiver->onTriggerExit(*other.collider); break;
        }
    }
}

std::size_t ScenePhysics::overlapSphere(Vec3 center, float radius, std::vector<Collider*>& out,
                                        physics::LayerMask layers) {
    out.clear();
    world_.overlapSphere(center, radius, ids_, layers);
    // Keeps the world's creation order; the count returned is that of the colliders found, not of
    // the ids.
    for (physics::ColliderId id : ids_)
        if (Collider* c = colliderOf(id)) out.push_back(c);
    return out.size();
}

std::span<Collider* const> ScenePhysics::overlapSphere(Vec3 center, float radius, physics::LayerMask layers) {
    overlapSphere(center, radius, found_, layers);
    return found_;
}

physics::MoveResult ScenePhysics::moveCharacter(Collider& c, const physics::CharacterMover& settings,
                                                Vec3 displacement) {
    if (c.system_ != this) return {};
    GameObject& o = c.object();
    // The object may have been placed by hand since the last step; start from where it is.
    const physics::Pose pose = poseOf(o);
    // If the world refuses this pose, the move starts from the last one it accepted.
    if (!samePose(pose, c.syncedPose_) && world_.setPose(c.id_, pose)) c.syncedPose_ = pose;
    physics::CharacterMover mover = settings;
    // The collider id in the caller's settings is ignored; the copy gets the id of `c`.
    mover.collider = c.id_;
    const physics::MoveResult result = world_.moveCharacter(mover, displacement);
    if (result.moved) {
        // Has to precede reading the stamp below: a stamp taken earlier would make the next sync
        // examine this move again.
        o.setPosition(result.position);
        c.syncedPose_.position = result.position;
        c.posedStamp_ = o.worldStamp();  // the world already holds where it moved to
    }
    return result;
}

namespace physics {
std::size_t OverlapSphere(const Engine& engine, Vec3 center, float radius, std::vector<Collider*>& out,
                          LayerMask layers) {
    // Cleared before the lookup, so without a system the caller gets an empty list instead of
    // earlier results.
    out.clear();
    ScenePhysics* system = scenePhysics(engine);
    return system ? system->overlapSphere(center, radius, out, layers) : 0;
}

std::span<Collider* const> OverlapSphere(const Engine& engine, Vec3 center, float radius, LayerMask layers) {
    ScenePhysics* system = scenePhysics(engine);
    return system ? system->overlapSphere(center, radius, layers) : std::span<Collider* const>{};
}
}  // namespace physics

}  // namespace wr
