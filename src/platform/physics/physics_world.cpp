/*
 * Keeps colliders in reusable slots, mirrors what the searches read into dense per-slot arrays,
 * and answers sphere queries. A slot's desc is the source: setters look the id up, change desc,
 * then bring the copies into line, through refresh for the placed shape, bounds and grid, or
 * through syncCore for the switches. Changes that can affect trigger pairs also put the slot in
 * changed_, from which syncListened updates listenedGrid_. The per-slot arrays share one index and
 * grow together in create.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>

#include "platform/physics/narrow_phase.h"

namespace wr::physics {

PhysicsWorld::PhysicsWorld(WorldSettings settings)
    : grid_(settings.cellSize),
      listenedGrid_(settings.cellSize),
      cellPairs_(settings.cellSize),
      blockSize_(settings.cellSize * 4.0f) {}

// A reused slot has a newer generation, so an old id gets nullptr instead of the new occupant. The
// pointer is into slots_ and must not be held across create, which may grow the vector.
PhysicsWorld::Slot* PhysicsWorld::find(ColliderId id) {
    if (id.index >= slots_.size()) return nullptr;
    Slot& s = slots_[id.index];
    return s.alive && s.generation == id.generation ? &s : nullptr;
}

const PhysicsWorld::Slot* PhysicsWorld::find(ColliderId id) const {
    return const_cast<PhysicsWorld*>(this)->find(id);
}

bool PhysicsWorld::isAlive(ColliderId id) const { return find(id) != nullptr; }

const ColliderDesc* PhysicsWorld::desc(ColliderId id) const {
    const Slot* s = find(id);
    return s ? &s->desc : nullptr;
}

// The flag keeps each slot in changed_ once, however many setters touch it between resolutions.
void PhysicsWorld::markChanged(std::uint32_t index) {
    if (changedFlags_[index]) return;
    changedFlags_[index] = 1;
    changed_.push_back(index);
}

// The order matters: the shape is placed first, the bounds are taken from it, and the grid is
// given those bounds.
void PhysicsWorld::refresh(std::uint32_t index) {
    markChanged(index);
    Slot& s = slots_[index];
    s.shape = placeShape(s.desc.shape, s.desc.pose);
    syncPlace(index);  // a move leaves the switches as they were
    grid_.place(index, bounds_[index]);
}

void PhysicsWorld::syncPlace(std::uint32_t index) {
    const WorldShape& shape = slots_[index].shape;
    QueryCore& q = cores_[index];
    q.a = shape.a;
    q.b = shape.b;
    q.radius = shape.radius;
    q.isBox = shape.isBox;
    bounds_[index] = boundsOf(shape);
}

// A free or switched-off slot gets layer bit 0, which fails every mask test, so searches can pass
// over it without reading the slot. An enabled collider on layer 3 gets bit 8.
void PhysicsWorld::syncCore(std::uint32_t index) {
    syncPlace(index);
    const Slot& s = slots_[index];
    const LayerMask bit = s.alive && s.desc.enabled ? layerBit(s.desc.layer) : 0;
    QueryCore& q = cores_[index];
    q.serial = s.serial;
    q.layerBit = bit;
    PairCore& p = pairCores_[index];
    p.serial = s.serial;
    p.hears = s.desc.hears;
    p.layerBit = bit;
    p.generation = s.generation;
    p.isTrigger = s.desc.isTrigger;
    p.shapeKind = static_cast<std::uint8_t>(s.desc.shape.kind);
}

void PhysicsWorld::placeListened(std::uint32_t index) {
    const Slot& s = slots_[index];
    if (s.alive && s.desc.hears != 0) listenedGrid_.place(index, boundsAt(index));
    else listenedGrid_.remove(index);
}

// While listenedStale_ is set, changed_ alone does not cover what the grid missed, so every slot
// is placed again; otherwise the changed ones suffice.
void PhysicsWorld::syncListened() {
    if (listenedStale_) {
        for (std::uint32_t i = 0; i < slots_.size(); ++i) placeListened(i);
        listenedStale_ = false;
        return;
    }
    for (std::uint32_t index : changed_) placeListened(index);
}

ColliderId PhysicsWorld::create(const ColliderDesc& desc) {
    if (!isValid(desc)) return ColliderId::invalid();
    std::uint32_t index = 0;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        // At 2^24 slots the highest index, 16777215, still fits the key; one more would spill into
        // the serial bits.
        if (slots_.size() > kSlotMask) return ColliderId::invalid();  // query keys hold 24-bit slots
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
        changedFlags_.push_back(0);
        userData_.push_back(0);
        cores_.push_back({});
        pairCores_.push_back({});
        bounds_.push_back({});
    }
    Slot& s = slots_[index];
    s.desc = desc;
    userData_[index] = desc.userData;
    // Serials are not reused, so creation order holds even when a new collider lands in an old low
    // slot.
    s.serial = nextSerial_++;
    s.alive = true;
    ++aliveCount_;
    refresh(index);
    syncCore(index);
    return idOf(index);
}

// The pairs are ended first, while the id still names a live collider. Raising the generation then
// makes every copy of the id stale before the slot goes to freeSlots_.
bool PhysicsWorld::destroy(ColliderId id) {
    Slot* s = find(id);
    if (!s) return false;
    forgetPairsOf(id);
    grid_.remove(id.index);
    listenedGrid_.remove(id.index);
    s->alive = false;
    s->desc = {};
    // Generation 0 is reserved for the invalid id.
    if (++s->generation == 0) s->generation = 1;
    // Drops the layer bit and copies the new generation, so the dense records agree with the freed
    // slot.
    syncCore(id.index);
    freeSlots_.push_back(id.index);
    --aliveCount_;
    return true;
}

// An equal pose succeeds without marking the slot changed. The comparison is exact, so the
// smallest difference counts as a move.
bool PhysicsWorld::setPose(ColliderId id, const Pose& pose) {
    Slot* s = find(id);
    if (!s || !isValid(pose)) return false;
    const Pose& cur = s->desc.pose;
    // Owners may sync every pose every step; unchanged ones must stay cheap.
    if (cur.position.x == pose.position.x && cur.position.y == pose.position.y &&
        cur.position.z == pose.position.z && cur.rotation.x == pose.rotation.x &&
        cur.rotation.y == pose.rotation.y && cur.rotation.z == pose.rotation.z &&
        cur.rotation.w == pose.rotation.w) {
        return true;
    }
    s->desc.pose = pose;
    refresh(id.index);
    return true;
}

bool PhysicsWorld::setPosition(ColliderId id, Vec3 position) {
    const Slot* s = find(id);
    if (!s) return false;
    return setPose(id, {position, s->desc.pose.rotation});
}

// Unlike setPose, the same value is not filtered out: each successful call places the shape again
// and marks the slot.
bool PhysicsWorld::setShape(ColliderId id, const Shape& shape) {
    Slot* s = find(id);
    if (!s || !isValid(shape)) return false;
    s->desc.shape = shape;
    refresh(id.index);
    // refresh does not touch PairCore, so the kind has to be copied here.
    pairCores_[id.index].shapeKind = static_cast<std::uint8_t>(shape.kind);
    return true;
}

// The collider stays in grid_ while switched off; its zero layer bit is what hides it from sphere
// queries, so switching on needs no new placing.
bool PhysicsWorld::setEnabled(ColliderId id, bool enabled) {
    Slot* s = find(id);
    if (!s) return false;
    if (s->desc.enabled == enabled) return true;
    if (!enabled) forgetPairsOf(id);
    s->desc.enabled = enabled;
    markChanged(id.index);
    syncCore(id.index);
    return true;
}

bool PhysicsWorld::setTrigger(ColliderId id, bool isTrigger) {
    Slot* s = find(id);
    if (!s) return false;
    if (s->desc.isTrigger == isTrigger) return true;
    s->desc.isTrigger = isTrigger;
    markChanged(id.index);
    syncCore(id.index);
    return true;
}

bool PhysicsWorld::setLayer(ColliderId id, int layer) {
    Slot* s = find(id);
    if (!s || layer < 0 || layer >= kLayerCount) return false;
    if (s->desc.layer == layer) return true;
    s->desc.layer = layer;
    markChanged(id.index);  // who hears it may change
    syncCore(id.index);
    return true;
}

bool PhysicsWorld::setHears(ColliderId id, LayerMask layers) {
    Slot* s = find(id);
    if (!s) return false;
    if (s->desc.hears == layers) return true;
    s->desc.hears = layers;
    markChanged(id.index);  // the listened grid follows at the next resolution
    syncCore(id.index);
    return true;
}

// The tag is held in desc and in the dense array, and both must change together. It has no say in
// which pairs form, so the slot is not marked.
bool PhysicsWorld::setUserData(ColliderId id, std::uint64_t userData) {
    Slot* s = find(id);
    if (!s) return false;
    s->desc.userData = userData;
    userData_[id.index] = userData;
    return true;
}

namespace {
// A sphere usually meets a handful of bodies: placing each in turn costs less than a general
// sort there. Crowds take the general sort.
constexpr std::size_t kFewHits = 24;

// Sorts ascending, by insertion for up to 24 keys. The serial fills the high bits, so it decides:
// serial 4 in slot 900 comes before serial 5 in slot 2.
void putInCreationOrder(std::vector<std::uint64_t>& keys) {
    if (keys.size() > kFewHits) {
        std::sort(keys.begin(), keys.end());
        return;
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const std::uint64_t k = keys[i];
        std::size_t j = i;
        for (; j > 0 && keys[j - 1] > k; --j) keys[j] = keys[j - 1];
        keys[j] = k;
    }
}
}  // namespace

// Although const, it uses the shared keyed_ buffer, so calls on one world must not run at the same
// time. A negative or NaN radius or a centre that is not finite gives an empty result; radius 0
// tests a single point.
std::size_t PhysicsWorld::overlapSphere(Vec3 center, float radius, std::vector<ColliderId>& out,
                                        LayerMask layers) const {
    out.clear();
    if (!(radius >= 0.0f) || !isValid(Pose{center, Quat::identity()})) return 0;
    const WorldShape probe = sphereShape(center, radius);
    // Crowded queries meet dozens of capsules: they are tested from a small record each, and
    // the hits sorted by creation serial kept beside them.
    keyed_.clear();
    grid_.query(boundsOf(probe), bounds_, [&](std::uint32_t index) {
        const QueryCore& q = cores_[index];
        if ((q.layerBit & layers) == 0) return;
        // For round shapes, touching counts: a probe of radius 1 meets a capsule of radius 0.5 up
        // to 1.5 units from its core. Boxes need the full placed shape from the slot.
        const float reach = radius + q.radius;
        const bool hit = q.isBox ? wr::physics::shapesOverlap(probe, slots_[index].shape)
                                 : pointSegmentDistanceSq(center, q.a, q.b) <= reach * reach;
        // The shift leaves 40 bits for the serial, so the order holds for serials below 2^40.
        if (hit) keyed_.push_back(q.serial << kSlotBits | index);
    });
    putInCreationOrder(keyed_);
    // The low 24 bits give back the slot, and idOf adds its current generation.
    for (std::uint64_t k : keyed_) out.push_back(idOf(static_cast<std::uint32_t>(k & kSlotMask)));
    return out.size();
}

bool PhysicsWorld::shapesOverlap(ColliderId a, ColliderId b) const {
    const Slot* sa = find(a);
    const Slot* sb = find(b);
    return sa && sb && wr::physics::shapesOverlap(sa->shape, sb->shape);
}

}  // namespace wr::physics
