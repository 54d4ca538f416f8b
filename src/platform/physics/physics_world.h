#pragma once
// Colliders behind generational ids, trigger pairs, sphere queries and the mover; no dynamics.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/broad_grid.h"
#include "platform/physics/cell_pairs.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/collider_desc.h"
#include "platform/physics/collider_id.h"
#include "platform/physics/pair_sort.h"
#include "platform/physics/spatial_order.h"
#include "platform/physics/trigger_event.h"
#include "platform/physics/world_shape.h"

namespace wr::physics {

struct WorldSettings {
    float cellSize = 4.0f;  ///< broad-phase cell edge, units
};

class PhysicsWorld {
public:
    explicit PhysicsWorld(WorldSettings settings = {});

    /// New collider; invalid id when `desc` fails isValid().
    ColliderId create(const ColliderDesc& desc);
    /// Removes the collider; its trigger pairs end silently (no exit event). False when stale.
    bool destroy(ColliderId id);
    /// True while `id` names a collider that has not been destroyed.
    bool isAlive(ColliderId id) const;
    /// Current description, or nullptr when stale; valid until the next create().
    const ColliderDesc* desc(ColliderId id) const;
    /// Colliders alive now.
    std::size_t colliderCount() const { return aliveCount_; }

    /// Places the collider; setting the pose it already has costs nothing at the next step.
    bool setPose(ColliderId id, const Pose& pose);
    /// Moves the collider, keeping its rotation; world units.
    bool setPosition(ColliderId id, Vec3 position);
    /// Replaces the shape; false when stale or when the shape fails isValid().
    bool setShape(ColliderId id, const Shape& shape);
    /// Switching off ends its trigger pairs silently; switching on again enters anew.
    bool setEnabled(ColliderId id, bool enabled);
    /// Pairs that stop qualifying get an exit at the next resolution.
    bool setTrigger(ColliderId id, bool isTrigger);
    /// False for a layer outside 0..31.
    bool setLayer(ColliderId id, int layer);
    /// The layers whose colliders its listeners hear (ColliderDesc::hears); a pair is looked
    /// for only while one side hears the other's layer.
    bool setHears(ColliderId id, LayerMask layers);
    /// Owner's tag handed back in later events.
    bool setUserData(ColliderId id, std::uint64_t userData);

    /// Once per physics step: finds trigger pairs and returns this step's events, ordered by
    /// the creation order of (a, b). The span lives until the next resolveTriggers().
    std::span<const TriggerEvent> resolveTriggers();
    /// Ends every pair of `id` without exit events; still-overlapping pairs enter again next step.
    void forgetPairsOf(ColliderId id);
    /// Pairs found by the last resolution still standing.
    std::span<const TriggerPair> pairs() const { return pairs_; }

    /// What the last resolution did, for tests and benches.
    struct ResolveStats {
        std::size_t looked = 0;      ///< colliders that looked for their pairs (changed ones)
        std::size_t shapeTests = 0;  ///< exact shape tests run
        std::size_t kept = 0;        ///< pairs of two unchanged colliders kept without a test
        bool batched = false;        ///< the whole world was searched in one pass
    };
    const ResolveStats& lastResolve() const { return stats_; }

    /// Fills `out` with every switched-on collider on `layers` that meets the sphere (triggers
    /// included), in creation order; returns the count. Centre and radius in world units.
    std::size_t overlapSphere(Vec3 center, float radius, std::vector<ColliderId>& out,
                              LayerMask layers = kAllLayers) const;
    /// True when both are alive and their shapes meet (switches ignored).
    bool shapesOverlap(ColliderId a, ColliderId b) const;

    /// Moves the mover's collider by `displacement` (world units), sliding along switched-on
    /// solid colliders of its blocking layers; robust for steps up to 32 radii. Its own switches
    /// (enabled, trigger) do not matter here.
    MoveResult moveCharacter(const CharacterMover& mover, Vec3 displacement);

private:
    // What the owner set and the placed shape: read when a pair is tested or the owner asks,
    // not by the per-step scans (those read the dense cores below).
    struct Slot {
        ColliderDesc desc{};
        WorldShape shape{};
        std::uint64_t serial = 0;
        std::uint32_t generation = 1;
        bool alive = false;
    };

    Slot* find(ColliderId id);
    const Slot* find(ColliderId id) const;
    ColliderId idOf(std::uint32_t index) const { return {index, slots_[index].generation}; }
    const Aabb& boundsAt(std::uint32_t index) const { return bounds_[index]; }
    void refresh(std::uint32_t index);
    void placeListened(std::uint32_t index);
    void syncListened();
    void syncCore(std::uint32_t index);
    void syncPlace(std::uint32_t index);
    void markChanged(std::uint32_t index);
    // What the pair searches judge a collider by: hearing, its layer, whether it is a trigger.
    PairMarks marksOf(std::uint32_t index) const;
    void findPairsOf(std::uint32_t index);
    void findAllPairs();
    std::span<const CellPairs::Pair> groupByKinds(std::span<const CellPairs::Pair> pairs);
    void addPair(std::uint32_t i, std::uint32_t j);
    void addPair(std::uint32_t i, std::uint32_t j, std::uint64_t serialI, std::uint64_t serialJ,
                 std::uint32_t generationI, std::uint32_t generationJ);
    void mergeKeptAndFound();
    void emitEvents();

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::size_t aliveCount_ = 0;
    std::uint64_t nextSerial_ = 1;
    BroadGrid grid_;
    // Only colliders someone listens to: what an unheard mover can pair with. Only the search
    // collider by collider reads it, so it is brought up to date there, from changed_ (or whole
    // after a one-pass search, which left it alone): a walking crowd keeps one grid, not two.
    BroadGrid listenedGrid_;
    bool listenedStale_ = false;
    CellPairs cellPairs_;     // the one-pass search when most colliders changed
    // Per slot, read for every standing pair each step, so kept dense beside the slots: moved or
    // switched since the last resolution, and the owner's tag.
    std::vector<std::uint8_t> changedFlags_;
    std::vector<std::uint64_t> userData_;
    bool changed(std::uint32_t index) const { return changedFlags_[index] != 0; }
    std::vector<std::uint32_t> changed_;   // slots marked changed, in marking order
    // From this many changed colliders on, their pairs are looked for in spatial order.
    static constexpr std::size_t kSpatialOrderFrom = 256;
    float blockSize_ = 16.0f;              // units per block of that order: a few grid cells
    SpatialOrder spatialOrder_;
    std::vector<std::uint32_t> ordered_;   // changed_ in spatial order
    // Per slot, each collider's bounds, as the grids and the pair searches read them.
    std::vector<Aabb> bounds_;
    // What the pair searches read of a collider besides, packed densely by slot index.
    struct PairCore {
        std::uint64_t serial = 0;
        LayerMask hears = 0;
        LayerMask layerBit = 0;  // 0 while switched off or free
        std::uint32_t generation = 0;
        bool isTrigger = false;
        std::uint8_t shapeKind = 0;  // ShapeKind, to test pairs of alike shapes together
    };
    std::vector<PairCore> pairCores_;
    // The one-pass search's view of every switched-on collider, dense in spatial order.
    std::vector<std::uint32_t> allSlots_;
    std::vector<Aabb> allBounds_;
    std::vector<PairMarks> allMarks_;
    struct Identity {
        std::uint64_t serial = 0;
        std::uint32_t generation = 0;
    };
    std::vector<Identity> allIds_;
    std::vector<CellPairs::Pair> byKinds_;  // the pairs found, grouped by their two shapes' kinds
    PairSorter pairSorter_;
    ResolveStats stats_;
    std::vector<TriggerPair> pairs_;       // standing pairs, sorted by pairBefore
    std::vector<TriggerPair> foundPairs_;  // pairs of changed colliders found this resolution
    std::vector<TriggerPair> nextPairs_;   // unchanged pairs plus found ones, sorted
    std::vector<TriggerEvent> events_;
    mutable std::vector<std::uint32_t> scratch_;  // broad-phase candidates
    // Query hits as one sortable number: creation serial above, slot index below.
    static constexpr int kSlotBits = 24;
    static constexpr std::uint64_t kSlotMask = (std::uint64_t{1} << kSlotBits) - 1;
    mutable std::vector<std::uint64_t> keyed_;
    // What a sphere query reads of a collider, packed densely by slot index.
    struct QueryCore {
        Vec3 a{};
        Vec3 b{};
        float radius = 0.0f;
        std::uint32_t layerBit = 0;  // 0 while switched off or free
        std::uint64_t serial = 0;
        bool isBox = false;
    };
    std::vector<QueryCore> cores_;
};

}  // namespace wr::physics
